/*
 * Finds the graphic under a screen point and sends presses, drags and wheel turns to the handlers
 * at or above it. PickOrder goes through the cameras and their graphics from front to back until
 * Catches accepts one. PointerRouter::Step copies the touch into the shared event, then runs
 * Press, Move or Release by phase. Between steps the router remembers the pressed node, the
 * dragged node, and whether the finger is inside and dragging.
 */
#include "engine/ui/pointer.h"

#include "engine/core/fault.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

constexpr float kDragThresholdPixels = 10.0f;

bool Covers(const Node& node, Vec2 world) {
    // A node scaled to zero has no inverse transform, so it is ruled out before the point is
    // converted.
    return node.World().Determinant() != 0.0f && node.GetRect().Contains(node.WorldToLocal(world));
}

bool Catches(const Graphic& graphic, Vec2 world) {
    if (!graphic.RaycastTarget || !Covers(graphic.GetNode(), world)) return false;
    for (const Node* node = &graphic.GetNode(); node; node = node->Parent()) {
        // One group that lets touches through, on the node itself or on any ancestor, is enough to
        // reject the graphic; Pick then tries the ones behind it.
        if (const auto* group = node->Get<CanvasGroup>(); group && !group->BlocksRaycasts) return false;
        if (const auto* clip = node->Get<RectClip>(); clip && clip->IsLive() && !Covers(*node, world)) return false;
    }
    const auto* canvas = graphic.GetNode().GetInParent<Canvas>();
    return canvas && canvas->ReceivesInput;
}

template <class Handler>
std::vector<Handler*> HandlersOn(const Node& node) {
    // The handlers are collected first, so the calls made later do not run while the node's
    // component list is being walked.
    std::vector<Handler*> handlers;
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsLive()) handlers.push_back(handler);
    }
    return handlers;
}

template <class Handler>
Node* NearestWith(Node* node) {
    while (node && HandlersOn<Handler>(*node).empty()) node = node->Parent();
    return node;
}

template <class Handler, class Parameter, class Argument>
void Notify(const Handle<Node>& node, void (Handler::*method)(Parameter), const Argument& argument) {
    if (!node) return;
    // The name is copied because a handler may destroy the node while it is still needed for the
    // remaining calls.
    const std::string where = node->Name;
    for (Handler* handler : HandlersOn<Handler>(*node)) Guarded(where, [&] { (handler->*method)(argument); });
}

}  // namespace

PickOrder::PickOrder() {
    const std::vector<Camera*> cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) views_.push_back({*camera, std::nullopt});
}

const std::vector<const Graphic*>& PickOrder::OrderOf(const View& view) const {
    // The sorted list is kept for the life of this PickOrder as raw pointers, so the object must
    // not outlive the graphics it has listed.
    if (!view.FrontFirst) {
        view.FrontFirst.emplace();
        const std::vector<Drawable*> order = DrawOrder(view.Lens->Draws);
        for (auto drawable = order.rbegin(); drawable != order.rend(); ++drawable) {
            if (const auto* graphic = dynamic_cast<const Graphic*>(*drawable)) view.FrontFirst->push_back(graphic);
        }
    }
    return *view.FrontFirst;
}

Node* PickOrder::Pick(Vec2 screen) const {
    for (const View& view : views_) {
        const Vec2 world = view.Lens->ScreenToWorld(screen);
        for (const Graphic* graphic : OrderOf(view)) {
            if (Catches(*graphic, world)) return &graphic->GetNode();
        }
    }
    return nullptr;
}

Node* PickOrder::PressTarget(Vec2 screen) const {
    return NearestWith<IPointerHandler>(Pick(screen));
}

Node* PointerRouter::Pick(Vec2 screen) {
    // A new PickOrder is built on each call, so the answer reflects changes that handlers made a
    // moment ago.
    return PickOrder().Pick(screen);
}

Node* PointerRouter::PressTarget(Vec2 screen) {
    return PickOrder().PressTarget(screen);
}

void PointerRouter::Step() {
    // The wheel works without any touch, hence it is handled before the early return.
    if (Input().Wheel() != 0.0f) {
        Notify(NearestWith<IDragHandler>(Pick(Input().PointerPosition())), &IDragHandler::OnWheel, Input().Wheel());
    }
    const std::optional<Touch> touch = Input().GetTouch();
    if (!touch) return;
    event_.Position = touch->Position;
    event_.Delta = touch->Delta;
    if (touch->Phase == TouchPhase::Began) Press();
    if (touch->Phase == TouchPhase::Moved) Move();
    if (touch->Phase == TouchPhase::Ended) Release();
}

void PointerRouter::Press() {
    event_.PressPosition = event_.Position;
    Node* hit = Pick(event_.Position);
    // Both targets come from the same hit but may differ: on a button inside a draggable list, the
    // button is pressed and the list is dragged.
    pressed_ = NearestWith<IPointerHandler>(hit);
    dragged_ = NearestWith<IDragHandler>(hit);
    inside_ = true;
    dragging_ = false;
    Notify(pressed_, &IPointerHandler::OnPointerEnter, event_);
    Notify(pressed_, &IPointerHandler::OnPointerDown, event_);
}

void PointerRouter::Move() {
    // Enter and exit are sent only when the finger crosses the border, since the comparison must
    // differ from the stored state.
    if (pressed_ && inside_ != (PressTarget(event_.Position) == pressed_.Get())) {
        inside_ = !inside_;
        Notify(pressed_, inside_ ? &IPointerHandler::OnPointerEnter : &IPointerHandler::OnPointerExit, event_);
    }
    // The distance is measured straight from the press point: from (100, 100) to (106, 108) is
    // exactly 10, which starts the drag.
    if (dragged_ && !dragging_ && glm::distance(event_.Position, event_.PressPosition) >= kDragThresholdPixels) {
        dragging_ = true;
        Notify(dragged_, &IDragHandler::OnBeginDrag, event_);
        // Clearing pressed_ here means that Release finds no pressed node and sends no click. If
        // one node takes both, it keeps the press and can still be clicked.
        if (pressed_ != dragged_) Notify(std::exchange(pressed_, nullptr), &IPointerHandler::OnPointerUp, event_);
    }
    // The step that begins a drag also sends its first OnDrag.
    if (dragging_) Notify(dragged_, &IDragHandler::OnDrag, event_);
}

void PointerRouter::Release() {
    const Handle<Node> pressed = std::exchange(pressed_, nullptr);
    // The click is decided before OnPointerUp runs, because a handler may move or hide what lies
    // under the finger.
    const bool clicked = pressed && PressTarget(event_.Position) == pressed.Get();
    Notify(pressed, &IPointerHandler::OnPointerUp, event_);
    if (clicked) Notify(pressed, &IPointerHandler::OnPointerClick, event_);
    if (std::exchange(dragging_, false)) Notify(dragged_, &IDragHandler::OnEndDrag, event_);
    // Sent only if the finger is still inside; otherwise Move has already sent the exit.
    if (inside_) Notify(pressed, &IPointerHandler::OnPointerExit, event_);
    dragged_ = nullptr;
}

}  // namespace engine
