#pragma once

#include "klondike/game_cards.h"

namespace Tovrin::Klondike {

inline constexpr auto kNoPile = static_cast<PilesType>(-1);

/// A card or a marker: something that stands for a pile when cards are dropped on it.
struct IGetExtra {
    PilesType Extra = kNoPile;
};

}  // namespace Tovrin::Klondike
