/*
 * Checks the rules for moves, hints, dead ends, auto-collect, quick play and the wand on tables
 * written as text, without an engine or models. In the notation the last card of a pile is its
 * top, and the cards left of a bar are face down. The rule functions work out their answer from
 * the table they are given, so a test reaches its next position by changing its own table. Hints
 * are compared as whole lists: an extra hint or another order fails too.
 */
#include "klondike/rule_utility.h"

#include <gtest/gtest.h>

#include "table_notation.h"

namespace Tovrin::Klondike::Testing {
namespace {

using enum PilesType;
using Hints = std::vector<HintData>;

HintData Move(PilesType from, PilesType to, int count = 1) {
    return {HintType::Move, from, to, count};
}

TEST(Rules, EveryPairOfCardsStacksByColourAndSuit) {
    for (int top = 0; top < kDeckSize; ++top) {
        auto cards = Table({});
        // The same card tops a column and a foundation, so one table answers both questions below.
        cards.Ensure(Table1).Up = cards.Ensure(Foundation1).Up = {{top}};
        for (int card = 0; card < kDeckSize; ++card) {
            EXPECT_EQ(RuleUtility::CanMoveCards(cards, Waste, Table1, card, 1),
                      ColorOf(card) != ColorOf(top) && ValueOf(card) + 1 == ValueOf(top));
            // Ids run through one suit before the next, so the id after a king is an ace of
            // another suit. The suit check keeps that ace off the king.
            EXPECT_EQ(RuleUtility::CanMoveCards(cards, Waste, Foundation1, card, 1),
                      card == top + 1 && SuitOf(card) == SuitOf(top));
        }
    }
}

TEST(Rules, EmptyCoveredAndSpecialPiles) {
    // This column has no open card to build on but is not empty either, so it refuses even a king.
    const auto cards = Table({{Table2, "5c |"}});
    const struct {
        PilesType from, to;
        const char* head;
        int length;
        bool allowed;
    } cases[] = {
        {Table3, Table1, "Kh", 3, true},       {Table3, Table1, "Qh", 1, false},
        {Table3, Table2, "Kh", 1, false},      {Table3, Foundation2, "Ah", 1, true},
        {Table3, Foundation2, "Ah", 2, false}, {Table3, Foundation2, "2h", 1, false},
        {Stock, Waste, "9h", 1, true},         {Waste, Stock, "9h", 1, false},
        {Table3, Waste, "9h", 1, false},       {Table1, Table1, "Kh", 1, false},
        {Table3, Table1, "Kh", 0, false},
    };
    for (const auto& c : cases) {
        // The pointer difference names the failing row, counted from 0.
        EXPECT_EQ(RuleUtility::CanMoveCards(cards, c.from, c.to, Card(c.head), c.length), c.allowed) << &c - cases;
    }
    EXPECT_FALSE(RuleUtility::CanMoveCards({}, Waste, Table1, Card("Kh"), 1));
}

TEST(Rules, TapPrefersAFoundationForTheTopCardOnly) {
    const auto cards =
        Table({{Foundation3, "4h"}, {Table1, "6c"}, {Table2, "7d 6s 5h"}, {Table3, "8c"}, {Table4, "Ad"}});
    // The 5h fits both the 4h and the 6c; the foundation comes first.
    EXPECT_EQ(RuleUtility::EasyClickHint(cards, Table2, 2), Move(Table2, Foundation3));
    // The 7d takes the two cards on it along, so a run of 3 goes to the 8c.
    EXPECT_EQ(RuleUtility::EasyClickHint(cards, Table2, 0), Move(Table2, Table3, 3));
    EXPECT_EQ(RuleUtility::EasyClickHint(cards, Table4, 0), Move(Table4, Foundation1));
    // Index 1 is the 6s, which finds no red seven. Index 3 below is one past the last card and
    // gives no hint.
    EXPECT_FALSE(RuleUtility::EasyClickHint(cards, Table2, 1));
    EXPECT_FALSE(RuleUtility::EasyClickHint(cards, Table2, 3));
}

TEST(Rules, HintsComeTurningEmptyingFoundationWasteThenBuried) {
    const auto cards = Table({{Foundation1, "8c"},
                              {Waste, "Qd"},
                              {Table1, "Ah"},
                              {Table2, "4d"},
                              {Table3, "Js | 5c"},
                              {Table4, "Qs | 6h"},
                              {Table5, "Jc | 9c 8d"},
                              {Table6, "Jh | 9s"},
                              {Table7, "Kc"}});
    // In order: the 5c goes on the 6h and turns the Js, the 4d goes on the 5c and empties its
    // column, the Ah starts a foundation, and the Qd leaves the waste for the Kc. Last, the 8d
    // goes on the 9s, which frees the buried 9c for the 8c on its foundation.
    EXPECT_EQ(RuleUtility::MultistepHint(cards),
              (Hints{Move(Table3, Table4), Move(Table2, Table3), Move(Table1, Foundation2), Move(Waste, Table7),
                     Move(Table5, Table6)}));
}

TEST(Rules, ABridgeHintCutsLaterSearchesShort) {
    auto cards = Table({{Foundation1, "5c"}, {Waste, "9d"}, {Table1, "Js | 4h"}, {Table2, "6d"}, {Table3, "Ts"}});
    // The 5c comes down onto the 6d to make a place for the 4h, which covers the Js. With this
    // bridge found, the 9d that fits the Ts is not hinted.
    EXPECT_EQ(RuleUtility::MultistepHint(cards), Hints{Move(Foundation1, Table2)});
    cards.Ensure(Foundation1) = {};
    EXPECT_EQ(RuleUtility::MultistepHint(cards), Hints{Move(Waste, Table3)});
}

TEST(Rules, DrawIsHintedOnlyWhenNothingElseIs) {
    EXPECT_EQ(RuleUtility::MultistepHint(Table({{Table1, "5c"}, {Stock, "9d |"}})), Hints{{HintType::Draw}});
    EXPECT_EQ(RuleUtility::MultistepHint(Table({{Table1, "5c"}})), Hints{});
    // The 2h fits the 3c as well, but just the foundation is hinted.
    EXPECT_EQ(RuleUtility::MultistepHint(Table({{Table1, "3c"}, {Foundation2, "Ah"}, {Waste, "2h"}})),
              Hints{Move(Waste, Foundation2)});
}

TEST(Rules, DeadEndsCountOnlyCardsThatADrawCanReach) {
    const struct {
        const char *stock, *waste;
        bool drawOne, drawThree;
    } cases[] = {
        {"9c 9d Ah 9h 9s |", "", true, true}, {"9c 9d 9h Ah 9s |", "", true, false},
        {"Ah 9c 9d 9h 9s |", "", true, true}, {"9c 9d 9h Ah |", "9s 8s", true, true},
        {"9c 9d |", "9h Ah 9s", true, false}, {"9c 9d |", "9h 9s", false, false},
    };
    // Stock is drawn from its right end. In row 0 the ace is the third card and tops a draw of
    // three; in row 1 it is the second and stays covered. In row 3 it comes up after a refill: the
    // waste turns over as 9s 8s Ah, so the ace is third.
    for (const auto& c : cases) {
        const auto cards = Table({{Stock, c.stock}, {Waste, c.waste}});
        EXPECT_EQ(RuleUtility::HasValidStep(cards, false), c.drawOne) << &c - cases;
        EXPECT_EQ(RuleUtility::HasValidStep(cards, true), c.drawThree) << &c - cases;
    }
}

TEST(Rules, OnlyMovesThatMakeProgressAvertADeadEnd) {
    // The king could just change one empty column for another. Below, its move turns up the 2d and
    // so counts.
    EXPECT_FALSE(RuleUtility::HasValidStep(Table({{Table1, "Kc"}}), false));
    EXPECT_TRUE(RuleUtility::HasValidStep(Table({{Table1, "2d | Kc"}}), false));
    EXPECT_TRUE(RuleUtility::HasValidStep(Table({{Table1, "8d"}, {Table2, "9s"}}), false));
    // Moving the 8d between two black nines gains nothing by itself. In the next line it frees the
    // 9c for the 8c on the foundation.
    EXPECT_FALSE(RuleUtility::HasValidStep(Table({{Table1, "9c 8d"}, {Table2, "9s"}}), false));
    EXPECT_TRUE(RuleUtility::HasValidStep(Table({{Table1, "9c 8d"}, {Table2, "9s"}, {Foundation4, "8c"}}), false));
    // The 5c can come back from the foundation onto the 6d, which gives the 4h a place.
    EXPECT_TRUE(RuleUtility::HasValidStep(Table({{Waste, "4h"}, {Table2, "6d"}, {Foundation1, "5c"}}), false));
}

TEST(Rules, AutoCollectInDrawThreeNeedsAlmostNoStock) {
    EXPECT_TRUE(RuleUtility::CanAutoCollection(Table({{Stock, "2c |"}, {Waste, "3c"}}), false));
    // The same two cards pass when drawing one; drawing three, the stock card rules it out.
    EXPECT_FALSE(RuleUtility::CanAutoCollection(Table({{Stock, "2c |"}, {Waste, "3c"}}), true));
    EXPECT_TRUE(RuleUtility::CanAutoCollection(Table({{Waste, "3c"}}), true));
    EXPECT_FALSE(RuleUtility::CanAutoCollection(Table({{Table7, "2c | 3c"}}), false));
}

TEST(Rules, QuickPlayTakesOnlyCardsThatAreSafeOrUncoverOne) {
    auto cards = Table({{Foundation1, "Ac 2c"}, {Foundation2, "Ah"}, {Table2, "3c"}});
    const QuickPlayMove three{Table2, Foundation1, Card("3c")};
    // The 3c fits its foundation, but no diamond is up yet, so a red two may still need it in the
    // columns.
    EXPECT_FALSE(RuleUtility::CanQuickPlay(cards));
    // Now the move turns up the 9d, which is reason enough. With the open 4h in between, as below,
    // it turns nothing.
    cards.Ensure(Table2) = Pile("9d | 3c");
    EXPECT_EQ(RuleUtility::CanQuickPlay(cards), three);
    cards.Ensure(Table2) = Pile("9d | 4h 3c");
    EXPECT_FALSE(RuleUtility::CanQuickPlay(cards));
    // With both red aces up, a red two can go to its foundation and no longer needs the 3c.
    cards.Ensure(Foundation4) = Pile("Ad");
    EXPECT_EQ(RuleUtility::CanQuickPlay(cards), three);
    cards.Ensure(Waste) = Pile("2d");
    EXPECT_EQ(RuleUtility::CanQuickPlay(cards), (QuickPlayMove{Waste, Foundation4, Card("2d")}));
}

TEST(Rules, WandServesTheDeepestColumnThenTheFoundations) {
    const auto deep =
        Table({{Table1, "2c | 5c"}, {Table2, "2d 2s | 9h"}, {Table3, "7s"}, {Table4, "Jd"}, {Stock, "6d Ts Tc |"}});
    // Table2 hides two cards, more than Table1. Its 9h needs a black ten, so the Tc at index 2 of
    // the stock goes onto the Jd.
    EXPECT_EQ(RuleUtility::UseMagicWand(deep), (MagicWandMove{Stock, Table4, false, 2}));

    const auto ace = Table({{Foundation2, "Ac"}, {Foundation4, "Ah"}, {Waste, "As Ad 4c"}});
    // Two aces are still missing. The Ad at index 1 is taken from under the 4c and goes to
    // Foundation3, although Foundation1 is empty too.
    EXPECT_EQ(RuleUtility::UseMagicWand(ace), (MagicWandMove{Waste, Foundation3, true, 1}));

    auto lowest = Table({{Foundation1, "2c"}, {Foundation2, "5h"}, {Foundation3, "2s"}, {Foundation4, "3d"}});
    EXPECT_FALSE(RuleUtility::UseMagicWand(lowest));
    lowest.Ensure(Table5) = Pile("4h 3s 2d");
    // The clubs and the spades are lowest, both at two. The 3s is at hand and is pulled out from
    // under the 2d.
    EXPECT_EQ(RuleUtility::UseMagicWand(lowest), (MagicWandMove{Table5, Foundation3, true, 1}));
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
