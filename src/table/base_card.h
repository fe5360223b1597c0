#pragma once

#include "framework/architecture/pool.h"
#include "table/common_card_view.h"
#include "table/pile_member.h"
#include "table/touch.h"

namespace Tovrin::Klondike {

/// The scale of a card on the table.
inline constexpr float kCardDefaultScale = 0.655f;
/// In place of a theme id: keep what there is.
inline constexpr int kUnchanged = -1;

/// What a card shows.
struct BaseCardData {
    Klondike::CardSuit CardSuit = CardSuit::Unknow;
    Klondike::CardValue CardValue = CardValue::Unknow;
    int BackId = 1;
    int FaceId = 1;
    bool HasFlag = false;  ///< A target of the journey level.
    int CardTokenType = kNoToken;
    int cardId = -1;

    int GetCardId() const { return cardId; }
    void SetCardID(int id);
};

/// A pooled card: its record, its pictures, its place in the drawing order and its collider.
class BaseCard : public Component, public IPoolable, public ICanTouch, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// Makes the record the card's own and draws all of it.
    void UpdateView(const BaseCardData& data);
    /// A change of theme.
    void UpdateView(int backId, int faceId);
    void RefreshCardBack() { CardView->UpdateCardBack(CardData.BackId); }
    void UpdateCardNumSize();
    void UpdateCardToken(int token) { CardView->UpdateCardToken(token); }
    /// Without animation.
    void UpdateFaceUp(bool faceUp);

    /// The looks alone: no id, flag or token.
    BaseCardData GetCardDataClone() const;

    float Alpha() const { return alpha_; }
    /// Turns every picture white with this opacity, at once or over some seconds.
    void SetAlpha(float alpha, float time = 0);
    int SortingOrder() const;
    void SetSortingOrder(int order);
    void SetColliderEnable(bool enable);

    /// Parks the card in a clean state. Running it twice does no harm.
    void OnRecycled() override;

    /// The suit and the value, for the log: "Heart Ace".
    std::string ToString() const;

    BaseCardData CardData;
    Handle<CommonCardView> CardView;
    /// Holds the new state already while a flip plays.
    bool FaceUp = false;

private:
    float alpha_ = 1;
};

}  // namespace Tovrin::Klondike
