#include "table/solution_utility.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "framework/utils/log_utils.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Klondike {
namespace {

/// A repeat letter stands for its place in the alphabet.
constexpr char kRepeatBase = 'a' - 1;
constexpr std::size_t kPrefixWithRepeat = 3;
constexpr std::size_t kPilesLength = 2;
/// No pile holds a hundred cards.
constexpr std::size_t kMaxCountDigits = 2;
/// A repeat letter, two piles and the count.
constexpr std::size_t kLongestStep = kPrefixWithRepeat + kMaxCountDigits;

bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

SolutionPilesType ReadPile(char letter) {
    const auto pile = ParseEnum<SolutionPilesType>(std::string(1, letter));
    if (!pile) throw std::invalid_argument(std::string("no pile is called ") + letter);
    return *pile;
}

int ReadCount(std::string_view digits) {
    if (digits.size() > kMaxCountDigits) throw std::invalid_argument("the count has too many digits");
    int count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size()) throw std::invalid_argument("bad count");
    if (count < 1) throw std::invalid_argument("a step moves at least one card");
    return count;
}

SolutionCommand Read(std::string_view command) {
    const std::size_t countStart = std::ranges::find_if(command, IsDigit) - command.begin();
    if (countStart == command.size()) throw std::invalid_argument("the step has no count");
    const std::string_view prefix = command.substr(0, countStart);
    const std::string_view rest = command.substr(countStart);
    const std::string_view digits = rest.substr(0, std::ranges::find_if_not(rest, IsDigit) - rest.begin());
    SolutionCommand step;
    std::size_t piles = 0;
    if (prefix.size() == kPrefixWithRepeat) {
        if (prefix[0] <= kRepeatBase || prefix[0] > 'z') throw std::invalid_argument("bad repeat letter");
        step.Repeat = prefix[0] - kRepeatBase;
        piles = 1;
    }
    if (prefix.size() != piles + kPilesLength) throw std::invalid_argument("the step names no two piles");
    step.From = ReadPile(prefix[piles]);
    step.To = ReadPile(prefix[piles + 1]);
    step.Count = ReadCount(digits);
    return step;
}

}  // namespace

std::vector<std::string> SolutionUtility::CommandsSplit(const std::string& target) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (std::size_t at = 0; at < target.size();) {
        if (!IsDigit(target[at])) {
            ++at;
            continue;
        }
        const std::size_t runStart = at;
        while (at < target.size() && IsDigit(target[at])) ++at;
        if (runStart != start) steps.push_back(target.substr(start, at - start));
        start = at;
    }
    if (start < target.size()) steps.push_back(target.substr(start));
    return steps;
}

SolutionCommand SolutionUtility::CommandSplit(const std::string& command) {
    try {
        return Read(command);
    } catch (const std::exception& error) {
        LogUtils::Log(std::string(error.what()) + ":" + Excerpt(command));
        throw;
    }
}

std::optional<std::vector<SolutionCommand>> SolutionUtility::Parse(const std::string& solution) {
    if (solution.size() > kMaxSolutionSteps * kLongestStep) return std::nullopt;
    const std::vector<std::string> texts = CommandsSplit(solution);
    if (texts.empty() || texts.size() > kMaxSolutionSteps) return std::nullopt;
    std::vector<SolutionCommand> steps;
    try {
        for (const std::string& text : texts) steps.push_back(CommandSplit(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return steps;
}

}  // namespace Tovrin::Klondike
