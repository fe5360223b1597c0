#pragma once

#include <string>

#include "framework/architecture/roles.h"
#include "klondike/card.h"

namespace Tovrin::Klondike {

/// Turns card ids into suits, values and colours and back, and writes cards as inline sprite tags for captions.
class CardUtillity : public IUtility {
public:
    static constexpr int SuitSize = kSuitSize;
    static constexpr int RankSize = kRankSize;
    static constexpr int DeckSize = kDeckSize;

    static int GetCardIdBySuitAndValue(int suit, int value) { return CardIdOf(suit, value); }
    static int GetCardSuit(int cardId) { return SuitOf(cardId); }
    static int GetCardValue(int cardId) { return ValueOf(cardId); }
    static int GetCardColor(int suit) { return suit % 2; }
    /// Throws for a character outside the deal alphabet.
    static int GetCardIdByChar(char c) { return CardIdOfChar(c).value(); }
    static bool IsCardIdVaild(int cardId) { return IsCardId(cardId); }

    /// The tags are empty for an argument out of range. Here a value counts from 1, the Ace, to 13, the King.
    static std::string GetCardSuitTMP(int suit);
    static std::string GetCardValueTMP(int value, bool isBlack);
    static std::string GetLightCardValueTMP(int value);
    static std::string GetCardSuitAndValueTMP(int cardId);
};

}  // namespace Tovrin::Klondike
