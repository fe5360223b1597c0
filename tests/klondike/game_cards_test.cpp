/*
 * Checks GameCards by itself, without the game around it: how a deal fills the piles, how a table
 * turns into JSON and back, and which texts or decks it refuses.
 */
#include "klondike/game_cards.h"

#include <gtest/gtest.h>

#include "table_notation.h"

namespace Tovrin::Klondike::Testing {
namespace {

using enum PilesType;

GameCards Dealt() {
    GameCards cards;
    cards.AddEmptyPiles();
    cards.Deal(kOrderedDeal);
    return cards;
}

TEST(GameCards, DealsRowByRowAndDrawsTheFirstStockCharacterFirst) {
    const auto cards = Dealt();
    std::vector<int> faceUp;
    for (const auto column : kTablePiles) faceUp.push_back(cards[column].GetUpLast());
    // The first row gives ids 0 to 6 to seven columns and each later row starts one column further
    // right, so its first card ends face up: 0, 7, 7 + 6 = 13, 13 + 5 = 18 and so on. The 28 cards
    // dealt leave 28 to 51 for the stock.
    EXPECT_EQ(faceUp, (std::vector{0, 7, 13, 18, 22, 25, 27}));
    EXPECT_EQ(cards[Table7].Down, (std::vector<CardItemData>{{6}, {12}, {17}, {21}, {24}, {26}}));
    EXPECT_EQ(cards[Stock].Down.back().Id, 28);
    EXPECT_EQ(cards[Stock].Down.front().Id, 51);
    EXPECT_TRUE(cards.IsComplete());
}

TEST(GameCards, JsonKeepsPileOrderAndTokens) {
    GameCards cards;
    cards.Ensure(Stock).Down = {{40, 3}};
    cards.Ensure(Waste);
    // Reading an absent pile gives kNoCard without creating it, so the JSON below has no Table1.
    // Ensure() does create one, even if empty.
    EXPECT_EQ(cards[Table1].GetUpLast(), kNoCard);
    EXPECT_EQ(cards.ToJson(), R"({"Stock":{"Up":[],"Down":[{"Id":40,"Token":3}]},"Waste":{"Up":[],"Down":[]}})");
    EXPECT_EQ(GameCards::FromJson(cards.ToJson()), cards);
    EXPECT_EQ(GameCards::FromJson(Dealt().ToJson()), Dealt());
}

TEST(GameCards, RejectsTextThatIsNoTable) {
    for (const auto* text : {"{", "[]", "null", R"({"Attic":{"Up":[],"Down":[]}})", R"({"Stock":{"Up":[]}})",
                             R"({"Stock":{"Up":7,"Down":[]}})", R"({"Stock":{"Up":["x"],"Down":[]}})"}) {
        EXPECT_FALSE(GameCards::FromJson(text)) << text;
    }
}

TEST(GameCards, IsIncompleteWithACardLostDoubledOrUnknown) {
    for (const int id : {0, 52, -1}) {
        auto cards = Dealt();
        // Replaces id 28: 0 is then doubled, while 52 and -1 lie just outside the deck.
        cards.Ensure(Stock).Down.back().Id = id;
        EXPECT_FALSE(cards.IsComplete()) << id;
    }
    auto cards = Dealt();
    cards.Ensure(Table7).TryRemoveById(12);
    EXPECT_FALSE(cards.IsComplete());
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
