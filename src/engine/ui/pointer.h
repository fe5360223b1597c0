#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// The finger, in screen pixels.
struct PointerEvent {
    Vec2 Position{0.0f};
    Vec2 PressPosition{0.0f};
    Vec2 Delta{0.0f};
};

/// Mixed into a component that takes presses. A press goes to the nearest such component at or above the graphic hit.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The finger slid off, or was lifted.
    virtual void OnPointerExit(const PointerEvent&) {}
    /// After OnPointerUp, when the finger lifts over the pressed node and no drag took the press away.
    virtual void OnPointerClick(const PointerEvent&) {}
};

/// Mixed into a component that takes drags. A drag of another node than the pressed one ends the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnWheel(float /*notches*/) {}
};

class Camera;
class Graphic;

/// What would catch a touch, front to back, as the scene stands now. Taken once, it answers for many points of the
/// same frame without sorting the scene again for each; a camera's order is sorted when a point first reaches it.
class PickOrder {
public:
    PickOrder();
    /// The node of the front graphic that catches a touch at this screen position, or null.
    Node* Pick(Vec2 screen) const;
    /// The node whose handlers a press at this screen position would reach, or null.
    Node* PressTarget(Vec2 screen) const;

private:
    struct View {
        const Camera* Lens;
        mutable std::optional<std::vector<const Graphic*>> FrontFirst;
    };
    const std::vector<const Graphic*>& OrderOf(const View& view) const;

    std::vector<View> views_;
};

/// Turns the finger into presses, clicks and drags on the canvases.
class PointerRouter {
public:
    /// The node of the front graphic that catches a touch at this screen position, or null.
    static Node* Pick(Vec2 screen);
    /// The node whose handlers a press at this screen position would reach, or null.
    static Node* PressTarget(Vec2 screen);

    void Step();

private:
    void Press();
    void Move();
    void Release();

    PointerEvent event_;
    Handle<Node> pressed_;
    Handle<Node> dragged_;
    bool inside_ = false;
    bool dragging_ = false;
};

}  // namespace engine
