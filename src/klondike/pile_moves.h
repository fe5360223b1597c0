#pragma once

#include "klondike/game_cards.h"

/// The ways cards travel between and within piles, shared by the actions, their inverses and the wand.
namespace Tovrin::Klondike {

/// Moves the last `count` cards of one list to the end of another, keeping their order.
void MoveRun(std::vector<CardItemData>& from, std::vector<CardItemData>& to, int count);
/// As `MoveRun`, but card by card, which reverses their order.
void MoveOneByOne(std::vector<CardItemData>& from, std::vector<CardItemData>& to, int count);
/// Pushes the oldest shown cards under until the waste shows three at most. Returns how many.
int PushWasteUnder(CardIdsData& waste);
/// Brings cards up from under until the waste shows three, `limit` cards at most. Returns how many.
int BringWasteUp(CardIdsData& waste, int limit);

}  // namespace Tovrin::Klondike
