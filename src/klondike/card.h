#pragma once

#include <optional>
#include <string_view>

#include "app/namespaces.h"

/// Card identity: a card is an id from 0 to 51, suit * 13 + value.
namespace Tovrin::Klondike {

enum class CardValue { Unknow = -1, Ace, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King };
enum class CardSuit { Unknow = -1, Club, Heart, Spade, Diamond };
enum class CardColor { Unknow = -1, Black, Red };

inline constexpr int kSuitSize = 4;
inline constexpr int kRankSize = 13;
inline constexpr int kDeckSize = kSuitSize * kRankSize;

/// A character's place in this alphabet is the id of the card that it stands for in a deal string.
inline constexpr std::string_view kDealAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

constexpr int SuitOf(int cardId) {
    return cardId / kRankSize;
}
constexpr int ValueOf(int cardId) {
    return cardId % kRankSize;
}
constexpr int ColorOf(int cardId) {
    return SuitOf(cardId) % 2;
}
constexpr int CardIdOf(int suit, int value) {
    return suit * kRankSize + value;
}
constexpr bool IsCardId(int cardId) {
    return cardId >= 0 && cardId < kDeckSize;
}

constexpr std::optional<int> CardIdOfChar(char c) {
    const auto place = kDealAlphabet.find(c);
    return place == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(place));
}

/// True when the text names each of the 52 cards exactly once.
constexpr bool IsDealString(std::string_view deal) {
    if (deal.size() != kDeckSize) return false;
    for (const char card : kDealAlphabet.substr(0, kDeckSize)) {
        if (deal.find(card) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace Tovrin::Klondike
