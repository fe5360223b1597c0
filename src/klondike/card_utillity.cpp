/*
 * Builds sprite tags for captions by adding a card's suit or value to the first glyph of the
 * matching run.
 */
#include "klondike/card_utillity.h"

#include <fmt/core.h>

namespace Tovrin::Klondike {
namespace {

// Where each run of glyphs begins in the card-symbol sprite sheet.
constexpr int kLightValues = 0;
constexpr int kBlackValues = 13;
constexpr int kRedValues = 26;
constexpr int kSuits = 39;

std::string SpriteTag(int firstGlyph, int index, int count) {
    return index >= 0 && index < count ? fmt::format("<sprite={}>", firstGlyph + index) : std::string();
}

}  // namespace

std::string CardUtillity::GetCardSuitTMP(int suit) {
    return SpriteTag(kSuits, suit, kSuitSize);
}

std::string CardUtillity::GetCardValueTMP(int value, bool isBlack) {
    return SpriteTag(isBlack ? kBlackValues : kRedValues, value - 1, kRankSize);
}

std::string CardUtillity::GetLightCardValueTMP(int value) {
    return SpriteTag(kLightValues, value - 1, kRankSize);
}

std::string CardUtillity::GetCardSuitAndValueTMP(int cardId) {
    const bool isBlack = ColorOf(cardId) == static_cast<int>(CardColor::Black);
    // ValueOf counts from 0 and the value tags from 1, hence the added 1. Card 19, the Seven of
    // hearts, gives sprite 40 for its suit and 26 + 6 = 32 for its red value.
    return GetCardSuitTMP(SuitOf(cardId)) + GetCardValueTMP(ValueOf(cardId) + 1, isBlack);
}

}  // namespace Tovrin::Klondike
