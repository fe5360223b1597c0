#include "table/pile_layout.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/graphics/sprite_renderer.h"

namespace Tovrin::Klondike {
namespace {

constexpr int kColumns = kTablePiles.size();
constexpr int kMiddleColumn = kColumns / 2;
const Vec2 kOffTheTable{1000, 0};

float Units(float pixels) {
    return pixels / kPixelsPerUnit;
}

}  // namespace

PileLayout::PileLayout(const KlondikeLayoutConfig& config, Vec2 tableSize, bool leftHand) : config_(config) {
    const float columnStep = Units(config.CardSize.x + config.DealSpace);
    if (tableSize.x <= kColumns * columnStep - Units(config.DealSpace)) Log::Error("超出屏幕了！！！");
    const float topRow = tableSize.y / 2 - Units(config.CardSize.y / 2 + config.UpDis);
    const float columnTop = topRow - Units(config.CardSize.y + config.UpAndDownDis);

    for (int i = 0; i < kColumns; ++i) {
        At(kTablePiles[i]) = {columnStep * (leftHand ? kMiddleColumn - i : i - kMiddleColumn), columnTop};
    }
    for (std::size_t i = 0; i < kFoundationPiles.size(); ++i)
        At(kFoundationPiles[i]) = {Base(kTablePiles[i]).x, topRow};
    At(PilesType::Stock) = {Base(PilesType::Table7).x, topRow};
    // The fan opens to the right for both hands, so for the left hand its newest card lies a whole fan further right.
    const float fanWidth = Units(config.CardHSpace) * (kShownWasteCards - 1);
    At(PilesType::Waste) = {Base(PilesType::Table6).x + (leftHand ? fanWidth : 0), topRow};
}

Vec2 PileLayout::GetTargetPos(PilesType pile, int upCount, int downCount, bool revealed) const {
    if (!IsTable(pile)) return Base(pile);
    const float downStep = revealed ? FaceUpStep() : Units(config_.CardVSpace);
    return Base(pile) - Vec2{0, downStep * downCount + FaceUpStep() * upCount};
}

Vec2 PileLayout::GetWasteUpPos(int index, int total) const {
    const int cardsAbove = std::min(total, kShownWasteCards) - 1 - std::min(index, kShownWasteCards - 1);
    if (cardsAbove < 0) Log::Error("index error!");
    return Base(PilesType::Waste) - Vec2{Units(config_.CardHSpace) * cardsAbove, 0};
}

Vec2 PileLayout::GetColumnSignPos(PilesType column) const {
    if (!IsTable(column)) return kOffTheTable;
    return Base(column) + Vec2{0, Units(config_.CardSize.y + config_.UpAndDownDis) / 2};
}

float PileLayout::FaceUpStep() const {
    return Units(config_.CardVSpaceFaceUp);
}

}  // namespace Tovrin::Klondike
