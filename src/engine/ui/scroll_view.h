#pragma once

#include "engine/core/signal.h"
#include "engine/ui/pointer.h"

namespace engine {

/// Lets the finger and the wheel slide Content inside its parent's rectangle, with inertia and springy ends.
/// Give that parent a RectClip, and a HitArea so that gaps catch the finger too.
class ScrollView final : public Component, public IDragHandler {
public:
    static void Describe(Fields& fields);

    /// (0, 0) shows the content's lower left corner and (1, 1) its upper right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void StopMovement() { Velocity = Vec2{0.0f}; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    void OnWheel(float notches) override;

    Handle<Node> Content;
    bool Horizontal = false;
    bool Vertical = true;
    bool Elastic = true;
    bool Inertia = true;
    /// The thumb of a scrollbar, which follows the view through its anchors.
    Handle<Node> Thumb;
    Vec2 Velocity{0.0f};
    /// After the content has moved, for whatever reason, with the normalized position.
    Signal<Vec2> onValueChanged;

private:
    void LateUpdate() override;
    void OnDisable() override;

    Vec2 Axes() const { return {Horizontal ? 1.0f : 0.0f, Vertical ? 1.0f : 0.0f}; }
    /// The anchored positions at which the content leaves no gap.
    Rect Travel() const;
    /// How far a position lies beyond the travel.
    Vec2 Overshoot(Vec2 position) const;
    void Glide();
    void PlaceThumb();

    bool dragging_ = false;
    Vec2 grabOffset_{0.0f};
    Vec2 lastPosition_{0.0f};
};

}  // namespace engine
