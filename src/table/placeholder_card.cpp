#include "table/placeholder_card.h"

#include "app/events.h"
#include "engine/engine.h"
#include "engine/scene/collider.h"
#include "klondike/card_utillity.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kFadeInTime = 1.2f;
constexpr float kSettleHeight = 0.01f;
constexpr float kSettleTime = 0.1f;

}  // namespace

void PlaceholderCard::Describe(Fields& fields) {
    fields.Required("Sprires", &PlaceholderCard::Sprires).Required("Icon", &PlaceholderCard::Icon);
}
ENGINE_COMPONENT(PlaceholderCard);

void PlaceholderCard::UpdateView() {
    const bool hasIcon = CurType != PlaceholderType::None;
    Icon->GetNode().SetActive(hasIcon);
    if (hasIcon) Icon->Sprite = Sprires.at(static_cast<std::size_t>(CurType));
}

void PlaceholderCard::SetColliderEnable(bool enable) {
    GetNode().Get<BoxCollider>()->SetEnabled(enable);
}

void PlaceholderCard::StartAction(bool show) {
    Node& node = GetNode();
    for (SpriteRenderer* sprite : node.GetAllInChildren<SpriteRenderer>(false)) {
        tween::Kill(*sprite);
        sprite->Tint = {1, 1, 1, 0};
        tween::Fade(*sprite, show ? 1 : 0, kFadeInTime).Ease(Ease::OutQuad);
    }
    const Vec2 rest = node.LocalPosition();
    node.SetLocalPosition(rest + Vec2{0, kSettleHeight});
    tween::LocalMoveY(node, rest.y, kSettleTime).Ease(Ease::OutQuad);
}

void PlaceholderCard::FadeTo(float alpha, float seconds) {
    for (SpriteRenderer* sprite : GetNode().GetAllInChildren<SpriteRenderer>()) {
        tween::Kill(*sprite);
        tween::Fade(*sprite, alpha, seconds);
    }
}

void PlaceholderCard::OnTouchStart() {
    if (CanTouch) SendEvent<PlaceholderCardTouchEvent>();
}

PlaceholderCard& MakePileMarker(PilesType pile, const Node& container, Node& parent) {
    PlaceholderCard& marker = CardUtillity::GetPlaceholderCards(MarkerKindOf(pile));
    marker.GetNode().Name = "placeholder_" + container.Name;
    marker.GetNode().SetParent(&parent, false);
    marker.Extra = pile;
    return marker;
}

}  // namespace Tovrin::Klondike
