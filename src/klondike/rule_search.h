#pragma once

#include <optional>
#include <vector>

#include "klondike/rule_utility.h"

/// The searches that the move rules, the hints and the assists share.
namespace Tovrin::Klondike::Search {

/// The piles that a card can be played from, in the order they are searched.
inline constexpr std::array kSources{PilesType::Waste,  PilesType::Table1, PilesType::Table2, PilesType::Table3,
                                     PilesType::Table4, PilesType::Table5, PilesType::Table6, PilesType::Table7};

bool FoundationTakes(const CardIdsData& foundation, int card);
/// The card fits on the column's face-up top card.
bool TopTakes(const CardIdsData& column, int card);
/// As `TopTakes`, or the card is a King and the column is empty.
bool ColumnTakes(const CardIdsData& column, int card);

std::optional<PilesType> FoundationFor(const GameCards& cards, int card);
std::optional<PilesType> FoundationForTopOf(const GameCards& cards, PilesType source);
/// A foundation whose top card, put back on `target`, would give `head` a place.
std::optional<PilesType> BridgeFor(const GameCards& cards, PilesType target, int head);
/// The move that takes a whole column without face-down cards onto another card.
std::optional<HintData> EmptyingMove(const GameCards& cards, PilesType source);
/// The move that uncovers the card that a foundation needs next, when it lies inside a face-up run.
std::optional<HintData> UncoveringMove(const GameCards& cards, PilesType foundation);

}  // namespace Tovrin::Klondike::Search
