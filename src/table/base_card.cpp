/*
 * Draws a card from its record and resets it for the pool. The record, CardData, is the source for
 * later partial redraws, so the methods that change looks store the new value before they pass it
 * to CardView. Turning the card and fading it are kept outside the record, in FaceUp and alpha_.
 * OnRecycled clears all of these, and a reused card needs UpdateView before its pictures match a
 * record again.
 */
#include "table/base_card.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/collider.h"
#include "ui/settings/setting_commands.h"

namespace Tovrin::Klondike {
namespace {

/// By suit and by value, each from the unknown one at -1.
constexpr std::array<std::string_view, kSuitSize + 1> kSuitNames{"Unknow", "Club", "Heart", "Spade", "Diamond"};
constexpr std::array<std::string_view, kRankSize + 1> kValueNames{
    "Unknow", "Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"};

}  // namespace

// Sets the id together with the suit and value derived from it, so the three cannot disagree.
void BaseCardData::SetCardID(int id) {
    cardId = id;
    CardSuit = static_cast<Klondike::CardSuit>(SuitOf(id));
    CardValue = static_cast<Klondike::CardValue>(ValueOf(id));
}

void BaseCard::Describe(Fields& fields) {
    fields.Required("CardView", &BaseCard::CardView);
}

void BaseCard::UpdateView(const BaseCardData& data) {
    CardData = data;
    CardView->UpdateCardFace(data.CardSuit, data.CardValue);
    CardView->UpdateCardBack(data.BackId);
    CardView->UpdateCardFlag(data.HasFlag);
    CardView->UpdateCardToken(data.CardTokenType);
    UpdateCardNumSize();
}

// The two ids are handled separately: (3, kUnchanged) redraws the back alone. The face is drawn
// from suit and value without the new FaceId, which is merely recorded here.
void BaseCard::UpdateView(int backId, int faceId) {
    if (faceId != kUnchanged) {
        CardData.FaceId = faceId;
        CardView->UpdateCardFace(CardData.CardSuit, CardData.CardValue);
        UpdateCardNumSize();
    }
    if (backId != kUnchanged) {
        CardData.BackId = backId;
        RefreshCardBack();
    }
}

void BaseCard::UpdateCardNumSize() {
    CardView->ChangeNumShowState(SendQuery<CheckCardLargeNumQuery>());
}

void BaseCard::UpdateFaceUp(bool faceUp) {
    FaceUp = faceUp;
    CardView->UpdateFaceUp(faceUp);
    // An immediate turn also ends a reveal, so the mask cannot stay on a card that was showing its
    // masked face.
    CardView->SetCardMaskVisible(false);
}

BaseCardData BaseCard::GetCardDataClone() const {
    // Filled by position. BackId and FaceId are both int, so swapping their declarations would
    // exchange them here without an error.
    return {CardData.CardSuit, CardData.CardValue, CardData.BackId, CardData.FaceId};
}

void BaseCard::SetAlpha(float alpha, float time) {
    // Holds the final value from the start, even while a timed fade is still running.
    alpha_ = alpha;
    const Color color{1, 1, 1, alpha};
    for (SpriteRenderer* sprite : CardView->GetNode().GetAllInChildren<SpriteRenderer>()) {
        if (time == 0) {
            sprite->Tint = color;
        } else {
            // A new fade replaces the one still running on this sprite, so two tweens never
            // compete for its tint.
            tween::Kill(*sprite);
            tween::Tint(*sprite, color, time);
        }
    }
}

int BaseCard::SortingOrder() const {
    return GetNode().Get<SortingGroup>()->SortingOrder;
}

void BaseCard::SetSortingOrder(int order) {
    GetNode().Get<SortingGroup>()->SortingOrder = order;
}

void BaseCard::SetColliderEnable(bool enable) {
    GetNode().Get<BoxCollider>()->SetEnabled(enable);
}

void BaseCard::OnRecycled() {
    Node& node = GetNode();
    node.SetParent(&CommonGameObjectPool::Instance().GetNode(), false);
    node.SetScale(1);
    node.SetRotation(0);
    CardView->GetNode().SetScale(1);
    CardView->GetNode().SetLocalPosition({0, 0});
    // The pictures are not redrawn here; the old ones stay in place, out of sight, until the next
    // UpdateView.
    CardData = {};
    Touched = false;
    SetAlpha(1);
    UpdateFaceUp(false);
    node.SetActive(false);
    // The victory show parks cards that the table still holds; only the pool may kill their handles.
    if (IsRecycled) node.Recycle();
}

std::string BaseCard::ToString() const {
    // The enums start at -1, hence the + 1: suit 1 and value 0 read entries 2 and 1, "Heart Ace".
    // A value outside the tables makes `at` throw.
    return fmt::format("{} {}", kSuitNames.at(static_cast<std::size_t>(static_cast<int>(CardData.CardSuit) + 1)),
                       kValueNames.at(static_cast<std::size_t>(static_cast<int>(CardData.CardValue) + 1)));
}

}  // namespace Tovrin::Klondike
