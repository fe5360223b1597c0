#pragma once

#include <optional>

#include "deals/casual_player.h"
#include "journey/level_kinds.h"

namespace deals {

/// The kinds of a journey level, as the game has them.
using TargetKind = Tovrin::Common::PushMapTaskTargetType;

/// All that targets ask of a position, as sets of cards and sets of columns.
struct Snapshot {
    uint64_t home = 0;
    uint64_t faceUp = 0;
    uint64_t emptyColumns = 0;
    uint64_t openColumns = 0;
};

/// A snapshot of the deal, and one after each move of the line.
using History = std::vector<Snapshot>;
History Record(Table table, const Line& line);

/// A journey target: at least `count` members of `wanted` are in one of a snapshot's sets.
struct Target {
    uint64_t Snapshot::*set;
    uint64_t wanted;
    int count;
    std::vector<int> parameters;  ///< As the level file has them after the limit amount.

    /// The moves after which it is first met.
    std::optional<int> MetAfter(const History& history) const;
};

Target RandomTarget(TargetKind kind, Random& random);

}  // namespace deals
