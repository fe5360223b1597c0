/*
 * Routes the current touch to one object of the table. A press must pass two UI tests before the
 * topmost touchable under it is sought in world space. The one found is held in `touchObj_` and
 * gets the moves and the end; while it is held, no other press is considered.
 */
#include "table/touch.h"

#include "app/events.h"
#include "engine/engine.h"
#include "engine/graphics/drawable.h"
#include "engine/scene/collider.h"
#include "engine/ui/pointer.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Klondike {
namespace {

constexpr int kLowestPickedOrder = -99;

/// The bars and captions share a press with the table. A pop-up, a prompt or an ad keeps it to itself.
bool IsTakenByPopUp(Vec2 screen) {
    const Node* hit = PointerRouter::Pick(screen);
    if (!hit) return false;
    // A hit inside one of these four layers leaves the press to the table; a hit anywhere else
    // takes it.
    for (const UILevel level : {UILevel::AlwayBottom, UILevel::Bg, UILevel::Menu, UILevel::AnimationUnder}) {
        if (hit->IsWithin(*UIKit::Root().Container(level))) return false;
    }
    return true;
}

ICanTouch* TopmostTouchable(Vec2 world) {
    ICanTouch* picked = nullptr;
    // Starts at -100, so with the `<=` test below an order of -99 can still win. On a tie the
    // collider met first stays.
    int bestOrder = kLowestPickedOrder - 1;
    for (const BoxCollider* collider : BoxCollider::AtPoint(world)) {
        auto* touchable = collider->GetNode().Get<ICanTouch>();
        const auto* group = collider->GetNode().Get<SortingGroup>();
        if (!touchable || !touchable->CanTouch || !group || group->SortingOrder <= bestOrder) continue;
        bestOrder = group->SortingOrder;
        picked = touchable;
    }
    return picked;
}

}  // namespace

ENGINE_COMPONENT(CostomTouch);

bool CostomTouch::IsCanTouch() {
    return UIKit::Root().Panel->ChildCount() == 0;
}

void CostomTouch::LateUpdate() {
    const auto& touch = Input().GetTouch();
    if (!touch) return;
    auto* holder = touchObj_.As<ICanTouch>();
    if (!holder) {
        if (touch->Phase == TouchPhase::Began) Begin(touch->Position);
    } else if (touch->Phase == TouchPhase::Ended) {
        // Let go before the callback, while `Touched` stays true until OnTouchEnd has returned.
        touchObj_ = nullptr;
        holder->OnTouchEnd();
        holder->Touched = false;
    } else if (touch->Phase == TouchPhase::Moved) {
        holder->OnTouchMove();
    }
}

void CostomTouch::Begin(Vec2 screen) {
    if (!IsCanTouch() || IsTakenByPopUp(screen)) return;
    // Sent before the search, so a press on an empty spot raises it too.
    SendEvent<GameTouchEvent>();
    ICanTouch* picked = TopmostTouchable(Camera::Main().ScreenToWorld(screen));
    if (!picked) return;
    touchObj_ = dynamic_cast<Component*>(picked);
    picked->Touched = true;
    picked->OnTouchStart();
}

}  // namespace Tovrin::Klondike
