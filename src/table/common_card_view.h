#pragma once

#include "engine/graphics/sprite_renderer.h"
#include "framework/architecture/capabilities.h"
#include "klondike/card.h"

namespace Tovrin::Klondike {

/// The pictures of a card. Flips and shakes move this node, so the card's own node and its collider stay put.
class CommonCardView final : public Component, public ICanGetModel, public ICanGetUtility {
public:
    static void Describe(Fields& fields);

    void UpdateFaceUp(bool faceUp);
    void SetCardMaskVisible(bool visible);
    void ChangeNumShowState(bool larger);
    /// Draws the paper, the value and the suit marks of the current card face.
    void UpdateCardFace(CardSuit suit, CardValue value);
    void UpdateCardBack(int backId);
    void UpdateCardFlag(bool needShow);
    /// A token above 0 takes the place of the large suit mark.
    void UpdateCardToken(int token);

    Handle<SpriteRenderer> Back, Face, Value, LargerValue, Suit, BigSuit, Mask, TopFlag, Token;

private:
    /// Counts the changes of the back, so that a slow download cannot replace a newer choice.
    int backRequest_ = 0;
    std::string JourneyPhotoBack() const;
};

}  // namespace Tovrin::Klondike
