/*
 * Checks the deal tools end to end: dealt games are replayed move by move on a Table until won, a
 * blocked deal must yield no solution, and long runs of draws must be written in pieces.
 * SortedDeck supplies a known permutation, so the tests can work with exact cards and positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "deals/dealer.h"
#include "deals/solution_string.h"
#include "deals/solver.h"

namespace deals {
namespace {

Deal SortedDeck() {
    Deal deal;
    std::iota(deal.begin(), deal.end(), 0);
    return deal;
}

TEST(Dealer, HandsOutTheSameWinnableDealsWhateverTheThreads) {
    const std::vector<EaseRange> ranges = {{0, 10}, {40, 100}, {40, 100}};
    for (const int drawCount : {1, 3}) {
        const auto alone = Dealer(7, 1).Take(drawCount, ranges);
        const auto together = Dealer(7, 3).Take(drawCount, ranges);
        // Ranges 1 and 2 are equal, so a dealer that hands the same deal to both slots is caught
        // here.
        EXPECT_NE(alone[1].deal, alone[2].deal);
        for (size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(alone[i].deal, together[i].deal);
            EXPECT_GE(alone[i].ease, ranges[i].min);
            EXPECT_LE(alone[i].ease, ranges[i].max);
            Table table(alone[i].deal, drawCount);
            for (const Play& play : alone[i].solution) table.Apply(play);
            EXPECT_TRUE(table.IsWon());
        }
    }
}

TEST(Solver, FindsNoLineWhenNoCardCanMove) {
    // Twos, black eights and black jacks show; the aces, red sevens and red tens that would fit them are buried.
    Deal deal = SortedDeck();
    const std::pair<int, Card> placed[] = {{1, 0}, {2, 13}, {3, 26},  {4, 39},  {5, 19}, {6, 45},  {8, 22}, {9, 48},
                                           {0, 7}, {7, 33}, {13, 10}, {18, 36}, {22, 1}, {25, 14}, {27, 27}};
    // A swap keeps the deck a permutation: the first pair turns positions 0 and 1 from 0, 1 into
    // 1, 0. Later swaps leave placed cards alone, since no position or card repeats in the list.
    for (const auto& [position, card] : placed) std::swap(deal[position], *std::ranges::find(deal, card));
    EXPECT_FALSE(Solve(Table(deal, 1)));
}

TEST(SolutionString, SplitsRepeatsThatNoLetterCanCount) {
    const Line line = {{.card = 39, .from = kTalon, .index = 11, .to = kHome, .draws = 37}};
    // The 37 draws are split into z for 26 and k for 11.
    EXPECT_EQ(SolutionString(Table(SortedDeck(), 1), line), "zSW1kSW1WH1");
    // A limit of 27 leaves room for 26 + 1 draws; the single draw needs no letter, and the move to
    // kHome is cut off.
    EXPECT_EQ(SolutionString(Table(SortedDeck(), 1), line, 27), "zSW1SW1");
}

}  // namespace
}  // namespace deals
