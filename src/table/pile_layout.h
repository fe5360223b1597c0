#pragma once

#include <array>

#include "engine/core/math.h"
#include "klondike/game_cards.h"

namespace Tovrin::Klondike {

/// The sizes of the table, in design pixels.
struct KlondikeLayoutConfig {
    float DealSpace = 3;          ///< Between two columns.
    float CardHSpace = 44;        ///< The step of the waste's fan.
    float CardVSpace = 20;        ///< The step of face-down cards in a column.
    float CardVSpaceFaceUp = 46;  ///< The step of face-up cards.
    float UpAndDownDis = 22;      ///< Between the top row and the columns.
    float UpDis = 125;            ///< Above the top row.
    Vec2 CardSize{98, 145};
};

/// Where every card stands, in world units from the centre of the table's rectangle. A place follows from the pile
/// and the cards beneath, and is never stored.
class PileLayout {
public:
    PileLayout() = default;
    PileLayout(const KlondikeLayoutConfig& config, Vec2 tableSize, bool leftHand);

    Vec2 Base(PilesType pile) const { return bases_.at(static_cast<std::size_t>(pile)); }
    /// The place of a card with so many cards beneath it. `revealed` spreads the face-down ones like the others.
    Vec2 GetTargetPos(PilesType pile, int upCount, int downCount, bool revealed) const;
    /// Card `index` of a fan of `total`; the newest lies on the waste's base.
    Vec2 GetWasteUpPos(int index, int total) const;
    /// Where the waste's older cards lie: under the first card of a full fan.
    Vec2 GetWasteDownPos() const { return GetWasteUpPos(0, kShownWasteCards); }
    /// The middle of the gap above a column.
    Vec2 GetColumnSignPos(PilesType column) const;
    float FaceUpStep() const;

private:
    Vec2& At(PilesType pile) { return bases_.at(static_cast<std::size_t>(pile)); }

    KlondikeLayoutConfig config_;
    std::array<Vec2, kPileCount> bases_{};
};

}  // namespace Tovrin::Klondike
