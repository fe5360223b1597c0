#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "klondike/pile_moves.h"
#include "klondike/rule_utility.h"
#include "table/solution_utility.h"

namespace Tovrin::Klondike::Testing {

/// The solution lines that ship with the server, by deal, from one of its lists: "draw1.txt", "draw3.txt",
/// "journey.txt" or "other.txt".
inline std::map<std::string, std::string> ShippedLines(const std::string& list) {
    std::ifstream file(std::string(KLONDIKE_DATA_DIR "/server/solutions/") + list);
    std::map<std::string, std::string> solutions;
    for (std::string deal, line; file >> deal >> line;) solutions[deal] = line;
    return solutions;
}

/// The deal that stands first in one of those lists, and its line.
struct SolvedDeal {
    std::string Deal;
    std::string Solution;
};
inline SolvedDeal FirstShippedLine(const std::string& list) {
    std::ifstream file(std::string(KLONDIKE_DATA_DIR "/server/solutions/") + list);
    SolvedDeal first;
    file >> first.Deal >> first.Solution;
    return first;
}

/// The steps of a solution line as the game reads it, each repeat spelled out; a step from the stock is a draw. Fails
/// the test, and gives no steps, when the line cannot be read.
inline std::vector<HintData> SolutionSteps(const std::string& line) {
    const auto commands = SolutionUtility::Parse(line);
    if (!commands) {
        ADD_FAILURE() << "an unreadable solution line: " << line;
        return {};
    }
    std::vector<HintData> steps;
    for (const SolutionCommand& command : *commands) {
        const auto from = static_cast<PilesType>(command.From);
        const HintData step{from == PilesType::Stock ? HintType::Draw : HintType::Move, from,
                            static_cast<PilesType>(command.To), command.Count};
        steps.insert(steps.end(), command.Repeat, step);
    }
    return steps;
}

/// One step on a bare table, judged by the rules but without the commands' storing, which would be slow for thousands
/// of games. False when the rules refuse it: a draw must go to the waste and take no more than `drawCount` cards.
inline bool ApplyStep(GameCards& cards, const HintData& step, int drawCount) {
    auto& from = cards.Ensure(step.From);
    auto& to = cards.Ensure(step.To);
    if (step.Type == HintType::Draw) {
        if (step.To != PilesType::Waste || step.Count > drawCount) return false;
        if (from.Down.empty()) {
            from.Down = RuleUtility::MakeNewStock(cards);
            to = {};
        } else {
            MoveOneByOne(from.Down, to.Up, std::min(drawCount, from.GetDownCount()));
        }
        return true;
    }
    if (step.Count > (IsTable(step.From) ? from.GetUpCount() : std::min(from.GetUpCount(), 1))) return false;
    const int head = from.Up[from.Up.size() - step.Count].Id;
    if (!RuleUtility::CanMoveCards(cards, step.From, step.To, head, step.Count)) return false;
    MoveRun(from.Up, to.Up, step.Count);
    if (RuleUtility::CanFlipTopCard(cards, step.From)) MoveRun(from.Down, from.Up, 1);
    return true;
}

/// The table as this deal lays it out.
inline GameCards Dealt(const std::string& deal) {
    GameCards cards;
    cards.AddEmptyPiles();
    cards.Deal(deal);
    return cards;
}

/// The table after these steps from the deal, or nothing when the rules refuse one of them.
inline std::optional<GameCards> Replay(const std::string& deal, const std::vector<HintData>& steps, int drawCount) {
    GameCards cards = Dealt(deal);
    for (const auto& step : steps) {
        if (!ApplyStep(cards, step, drawCount)) return std::nullopt;
    }
    return cards;
}

}  // namespace Tovrin::Klondike::Testing
