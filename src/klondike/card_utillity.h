#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/architecture/roles.h"
#include "framework/utils/json_fields.h"
#include "klondike/card.h"

namespace engine {
class Bundle;
class Sprite;
}  // namespace engine

namespace Tovrin::Klondike {

class CardsNumTip;
class CommonCard;
class PlaceholderCard;
class RecoverCardAction;
enum class PlaceholderType;

/// The sprite names of one card in a card face. In the common row they are patterns.
struct CardRes {
    std::string Num;
    std::string BigSuit;
    std::string SmallSuit;
    JSON_FIELDS(Num, BigSuit, SmallSuit)
};

/// Turns card ids into suits, values and colours and back, and writes cards as inline sprite tags for captions.
/// It also makes the table's views; that half is in "table/card_factory.cpp".
class CardUtillity : public IUtility {
public:
    static constexpr int SuitSize = kSuitSize;
    static constexpr int RankSize = kRankSize;
    static constexpr int DeckSize = kDeckSize;
    /// The key of the common row of `CardResCfg`.
    static constexpr int CommonKey = 999;

    /// Sets up the pools of cards and of foundation bursts.
    CardUtillity();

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

    /// Makes a card-face bundle the current one. False, with the old face kept, when it has no usable "config.json".
    bool UseCardFace(std::shared_ptr<Bundle> face);

    /// Sprites of the current card face; null before one is loaded.
    std::shared_ptr<Sprite> GetSuitSprite(CardSuit suit, CardValue value) const;
    std::shared_ptr<Sprite> GetBigSuitSprite(CardSuit suit, CardValue value) const;
    std::shared_ptr<Sprite> GetValueSprite(CardValue value, CardSuit suit) const;
    std::shared_ptr<Sprite> GetFaceSprite() const { return FaceSprite("card_face.png"); }
    std::shared_ptr<Sprite> GetMaskSprite() const { return FaceSprite("cardMask.png"); }
    static std::shared_ptr<Sprite> GetCardFlagSprite();

    static PlaceholderCard& GetPlaceholderCards(PlaceholderType curType);
    static CardsNumTip& GetCardsNumObject();
    static CommonCard& CreateCard();
    static RecoverCardAction& GetRecoverAction();

    /// The current card face's rows, by card id.
    std::map<int, CardRes> CardResCfg;

private:
    std::shared_ptr<Sprite> FaceSprite(const std::string& name) const;

    std::shared_ptr<Bundle> cardFace_;
};

}  // namespace Tovrin::Klondike
