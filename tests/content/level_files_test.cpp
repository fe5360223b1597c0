/*
 * Goes through the shipped level files and measures or replays the recorded solutions of their
 * deals. ReadConfig loads a file, ShippedLines gives the solution for a deal string, and
 * SolutionSteps turns it into moves. Two tests deal a table and apply the moves in order, stopping
 * at the first that fails. The journey test also asks MeetsTarget before the first move and after
 * the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "klondike/rule_utility.h"
#include "klondike/solution_lines.h"

namespace Tovrin::Klondike {
namespace {

using Json = nlohmann::json;
using Testing::ApplyStep;
using Testing::Dealt;
using Testing::ShippedLines;
using Testing::SolutionSteps;

// The parser throws on a file that is absent or malformed, which fails the calling test.
Json ReadConfig(const std::string& name) {
    return Json::parse(std::ifstream(KLONDIKE_SOURCE_DIR "/content/config/" + name + ".json"));
}

/// `p` is the level's `param` entry.
bool MeetsTarget(const GameCards& table, int target, const std::vector<int>& p) {
    // These targets count face-up cards in every pile; the others that go through has count
    // foundation cards only.
    const bool flips = target == 4 || target == 5 || target == 6 || target == 11;
    const auto has = [&](int wanted, const std::function<bool(int)>& counts) {
        for (const auto& [type, pile] : table) {
            if (!flips && !IsFoundation(type)) continue;
            // Of the waste, only the last kShownWasteCards face-up cards count. With two more than
            // that in the pile, counting starts at index 2.
            const int hidden = type == PilesType::Waste ? std::max(0, pile.GetUpCount() - kShownWasteCards) : 0;
            // The predicate's bool is subtracted as 0 or 1, so wanted reaches zero once enough
            // cards match.
            for (int i = hidden; i < pile.GetUpCount(); ++i) wanted -= counts(pile.Up[i].Id);
        }
        return wanted <= 0;
    };
    // clang-format off
    switch (target) {
        case 0: return RuleUtility::CanAutoCollection(table, false);
        // ValueOf starts at 0 and the file's ranks at 1, hence the + 1. The first entry of p is
        // not read in this function, because it holds the level's limit.
        case 1: case 4: return has(p.at(1), [&](int id) { return ValueOf(id) + 1 == p.at(2); });
        case 2: case 5: return has(1, [&](int id) { return id == p.at(1); });
        case 3: case 6: return has(p.at(1), [&](int id) { return ColorOf(id) == p.at(2) && ValueOf(id) + 1 == p.at(3); });
        case 7: return has(2, [&](int id) { return id == p.at(1) || id == p.at(2); });
        case 8: return has(p.at(1), [](int) { return true; });
        case 9: return has(p.at(1), [&](int id) { return ColorOf(id) == p.at(2); });
        // The file numbers table piles from 1, so pile 1 is index 0.
        case 10: return table[kTablePiles.at(p.at(1) - 1)].GetTotalCount() == 0;
        case 11: return has(p.at(1), [&](int id) { return SuitOf(id) == p.at(2); });
        default: return false;
    }
    // clang-format on
}

TEST(LevelFiles, HoldDistinctDealsThatEachHaveAShortLine) {
    const std::tuple<std::string, size_t, std::string> files[] = {
        {"fixedLevels", 5, "draw1"},         {"guideLevels", 20, "draw1"},         {"randomLevels", 1000, "draw1"},
        {"newDealLevels2", 1000, "draw1"},   {"newDealLevels3", 1000, "draw1"},    {"dailyLevels", 366, "draw1"},
        {"draw3RandomLevels", 500, "draw3"}, {"draw3NewDealLevels", 500, "draw3"}, {"draw3DailyLevels", 366, "draw3"},
        {"protectLevels", 20, "other"},      {"stripLevels", 20, "other"},         {"journeyMaps1", 414, "journey"},
        {"journeyMaps1b", 48, "journey"}};
    const Json versions = ReadConfig("configVersion").at("klondikeLevels");
    std::set<std::string> seen;
    for (const auto& [name, count, solutionsName] : files) {
        SCOPED_TRACE(name);
        const Json file = ReadConfig(name);
        const auto solutions = ShippedLines(solutionsName + ".txt");
        EXPECT_EQ(file.at("version"), versions.at(name));
        ASSERT_EQ(file.at("data").size(), count);
        std::vector<size_t> lengths;
        for (const std::string deal : file.at("data")) {
            // The set spans all the files, so a deal repeated in another file fails as well.
            ASSERT_TRUE(IsDealString(deal) && seen.insert(deal).second && solutions.contains(deal)) << deal;
            lengths.push_back(SolutionSteps(solutions.at(deal)).size());
        }
        std::ranges::sort(lengths);
        // This bounds the middle length, not each one: of 5 sorted lengths it reads index 2, of
        // 1000 index 500. The size check above keeps the index in range.
        EXPECT_LE(lengths[count / 2], 160u);
    }
}

TEST(LevelFiles, ProtectAndStripDealsCanBeWon) {
    for (const auto& [deal, solution] : ShippedLines("other.txt")) {
        GameCards table = Dealt(deal);
        for (const HintData& move : SolutionSteps(solution)) ASSERT_TRUE(ApplyStep(table, move, 1)) << deal;
        EXPECT_TRUE(RuleUtility::IsGameVictory(table)) << deal;
    }
}

TEST(LevelFiles, JourneyLinesReachTheirTargetsWithSlack) {
    constexpr double kSlack = 1.3;
    constexpr int kSecondsPerMove = 2;
    const auto lines = ShippedLines("journey.txt");
    for (const std::string name : {"journeyMaps1", "journeyMaps1b"}) {
        const Json file = ReadConfig(name);
        std::set<int> limits, targets, signs;
        for (size_t level = 0; level < file.at("data").size(); ++level) {
            SCOPED_TRACE(name + " level " + std::to_string(level));
            const auto [limit, target] = file.at("type").at(level).get<std::pair<int, int>>();
            const std::vector<int> param = file.at("param").at(level);
            const auto moves = SolutionSteps(lines.at(file["data"][level]));
            GameCards table = Dealt(file["data"][level]);
            // A target already met by the fresh deal would leave the player nothing to do.
            ASSERT_FALSE(MeetsTarget(table, target, param));
            for (const HintData& move : moves) ASSERT_TRUE(ApplyStep(table, move, 1));
            ASSERT_TRUE(MeetsTarget(table, target, param));
            // The limit type picks the entry: a solution of 100 moves needs 0, 130 moves or 260
            // seconds, and the level's first param must allow at least that.
            const double needed[] = {0, moves.size() * kSlack, moves.size() * kSlack * kSecondsPerMove};
            ASSERT_TRUE(limit >= 0 && limit < std::ssize(needed));
            EXPECT_GE(param.at(0), needed[limit]);
            limits.insert(limit);
            targets.insert(target);
            signs.insert(file.at("sign").at(level).get<int>());
        }
        EXPECT_EQ(limits.size(), 3u);
        // MeetsTarget returns false outside 0 to 11, so twelve different targets mean that each of
        // its cases occurs in each file.
        EXPECT_EQ(targets.size(), 12u);
        EXPECT_EQ(signs, (std::set{0, 1, 2}));
    }
}

}  // namespace
}  // namespace Tovrin::Klondike
