/*
 * Finds places for cards and builds moves from them without changing the table. Small tests ask
 * whether one pile takes one card, and the searches run them over the piles in a fixed order,
 * returning the first match or nothing. The last face-up card is a pile's top, and an index counts
 * from the lowest face-up card.
 */
#include "klondike/rule_search.h"

namespace Tovrin::Klondike::Search {
namespace {

/// Moves the face-up cards from `index` up onto the first other column whose top card takes them.
std::optional<HintData> MoveOntoCard(const GameCards& cards, PilesType source, int index) {
    const auto& pile = cards[source];
    for (const auto target : kTablePiles) {
        // `TopTakes` needs a face-up card, so an empty column is not a target here, even for a
        // King.
        if (target != source && TopTakes(cards[target], pile.Up[index].Id)) {
            return HintData{HintType::Move, source, target, pile.GetUpCount() - index};
        }
    }
    return std::nullopt;
}

}  // namespace

bool FoundationTakes(const CardIdsData& foundation, int card) {
    return foundation.Up.empty() ? RuleUtility::IsAce(card)
                                 : RuleUtility::IsSameSuitIncrease(foundation.GetUpLast(), card);
}

bool TopTakes(const CardIdsData& column, int card) {
    return !column.Up.empty() && RuleUtility::IsDiffColorDecrease(column.GetUpLast(), card);
}

bool ColumnTakes(const CardIdsData& column, int card) {
    // The total includes face-down cards, so a column with nothing face up but cards beneath
    // refuses a King too.
    return column.GetTotalCount() == 0 ? RuleUtility::IsKing(card) : TopTakes(column, card);
}

std::optional<PilesType> FoundationFor(const GameCards& cards, int card) {
    for (const auto foundation : kFoundationPiles) {
        // An Ace goes to the first empty foundation in this order.
        if (FoundationTakes(cards[foundation], card)) return foundation;
    }
    return std::nullopt;
}

std::optional<PilesType> FoundationForTopOf(const GameCards& cards, PilesType source) {
    return cards[source].Up.empty() ? std::nullopt : FoundationFor(cards, cards[source].GetUpLast());
}

std::optional<PilesType> BridgeFor(const GameCards& cards, PilesType target, int head) {
    for (const auto foundation : kFoundationPiles) {
        const auto& pile = cards[foundation];
        // With a black 5 as `head`, a red 6 on the foundation and a black 7 on `target`, the 6 can
        // come down onto the 7 and then take the 5.
        if (TopTakes(pile, head) && TopTakes(cards[target], pile.GetUpLast())) return foundation;
    }
    return std::nullopt;
}

std::optional<HintData> EmptyingMove(const GameCards& cards, PilesType source) {
    const auto& pile = cards[source];
    if (!IsTable(source) || !pile.Down.empty() || pile.Up.empty()) return std::nullopt;
    return MoveOntoCard(cards, source, 0);
}

std::optional<HintData> UncoveringMove(const GameCards& cards, PilesType foundation) {
    const int top = cards[foundation].GetUpLast();
    // An empty foundation has no card to build on and a King completes its suit. Stopping at the
    // King also matters because `top + 1` would no longer be a card of that suit.
    if (top == kNoCard || RuleUtility::IsKing(top)) return std::nullopt;
    for (const auto source : kTablePiles) {
        const auto wanted = cards[source].GetUpHaveThisId(top + 1);
        // If the wanted card is at index 1 of four, the two cards from index 2 are to move. A card
        // already on top needs no uncovering. Once the covered card is found the search ends, even
        // if no column takes the run above it.
        if (wanted && *wanted + 1 < cards[source].GetUpCount()) return MoveOntoCard(cards, source, *wanted + 1);
    }
    return std::nullopt;
}

}  // namespace Tovrin::Klondike::Search
