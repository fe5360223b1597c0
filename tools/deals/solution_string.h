#pragma once

#include <limits>

#include "deals/table.h"

namespace deals {

/// The first `maxMoves` moves of a line in the game's notation: "cSW1WH1" is three draws, then waste to foundation.
std::string SolutionString(Table table, const Line& line, size_t maxMoves = std::numeric_limits<size_t>::max());

}  // namespace deals
