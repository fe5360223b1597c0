#include "table/solution_utility.h"

#include <charconv>
#include <regex>
#include <stdexcept>

#include "framework/utils/log_utils.h"

namespace Tovrin::Klondike {
namespace {

/// A repeat letter stands for its place in the alphabet.
constexpr char kRepeatBase = 'a' - 1;
constexpr std::size_t kPrefixWithRepeat = 3;
constexpr std::size_t kPilesLength = 2;

SolutionPilesType ReadPile(char letter) {
    const auto pile = ParseEnum<SolutionPilesType>(std::string(1, letter));
    if (!pile) throw std::invalid_argument(std::string("no pile is called ") + letter);
    return *pile;
}

int ReadCount(const std::string& digits) {
    int count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size()) throw std::invalid_argument("bad count");
    if (count < 1) throw std::invalid_argument("a step moves at least one card");
    return count;
}

SolutionCommand Read(const std::string& command) {
    static const std::regex digits("\\d+");
    std::smatch count;
    if (!std::regex_search(command, count, digits)) throw std::invalid_argument("the step has no count");
    const std::string prefix = count.prefix().str();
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
    step.Count = ReadCount(count.str());
    return step;
}

}  // namespace

std::vector<std::string> SolutionUtility::CommandsSplit(const std::string& target) {
    static const std::regex digits("\\d+");
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (std::sregex_iterator run(target.begin(), target.end(), digits), end; run != end; ++run) {
        const auto runStart = static_cast<std::size_t>(run->position());
        const std::size_t runEnd = runStart + static_cast<std::size_t>(run->length());
        if (runStart != start) steps.push_back(target.substr(start, runEnd - start));
        start = runEnd;
    }
    if (start < target.size()) steps.push_back(target.substr(start));
    return steps;
}

SolutionCommand SolutionUtility::CommandSplit(const std::string& command) {
    try {
        return Read(command);
    } catch (const std::exception& error) {
        LogUtils::Log(std::string(error.what()) + ":" + command);
        throw;
    }
}

std::optional<std::vector<SolutionCommand>> SolutionUtility::Parse(const std::string& solution) {
    std::vector<SolutionCommand> steps;
    try {
        for (const std::string& text : CommandsSplit(solution)) steps.push_back(CommandSplit(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return steps;
}

}  // namespace Tovrin::Klondike
