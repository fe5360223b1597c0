#pragma once

#include <optional>

#include "deals/table.h"

namespace deals {

/// Looks for a short winning line with a beam search that sees the face-down cards. None means that it found none,
/// not that there is none.
std::optional<Line> Solve(const Table& start);

}  // namespace deals
