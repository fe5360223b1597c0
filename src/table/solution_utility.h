#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"
#include "framework/utils/json_fields.h"

namespace Tovrin::Klondike {

/// The pile letters of a solution string; each stands for the pile of the same number.
enum class SolutionPilesType { W, A, B, C, D, E, F, G, S, H, I, J, K };
ENUM_NAMES(SolutionPilesType, W, A, B, C, D, E, F, G, S, H, I, J, K)

/// One step of a solution: `Repeat` times, `Count` cards from one pile to another (a draw when from S to W).
struct SolutionCommand {
    SolutionPilesType From{};
    SolutionPilesType To{};
    int Count = 0;
    int Repeat = 1;
};

/// The most steps that a solution may have: a few times the longest that the game ships.
inline constexpr std::size_t kMaxSolutionSteps = 500;

/// Reads the server's solution strings, such as "SW3bAH1": a draw of three, then twice one card from the first column
/// to the first foundation.
class SolutionUtility final : public IUtility {
public:
    /// Cuts the string after each run of digits. Leading digits are dropped; trailing letters form a last step.
    static std::vector<std::string> CommandsSplit(const std::string& target);
    /// Throws, after logging the step, when the step cannot be read.
    static SolutionCommand CommandSplit(const std::string& command);
    /// Every step of the string, or nothing when one of them cannot be read, when there is none, or when there are more
    /// than kMaxSolutionSteps.
    static std::optional<std::vector<SolutionCommand>> Parse(const std::string& solution);
};

}  // namespace Tovrin::Klondike
