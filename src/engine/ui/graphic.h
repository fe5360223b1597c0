#pragma once

#include "engine/graphics/drawable.h"

namespace engine {

/// A drawable that fills its node's rectangle and catches the touches that land on it.
class Graphic : public Drawable {
public:
    static void Describe(Fields& fields);

    /// The size that a layout gives it when the layout controls sizes.
    virtual Vec2 PreferredSize() { return GetNode().Size(); }

    bool RaycastTarget = true;
};

/// Catches touches and draws nothing.
class HitArea : public Graphic {
public:
    void Draw(DrawList&) override {}
};

/// Fades its subtree and decides whether that takes input. Groups multiply.
class CanvasGroup final : public Component {
public:
    static void Describe(Fields& fields);

    float Alpha = 1.0f;
    /// When false, the controls below are not interactable.
    bool Interactable = true;
    /// When false, touches pass through.
    bool BlocksRaycasts = true;
};

/// Cuts the drawing and the touches of its subtree to its node's rectangle.
class RectClip final : public Component {};

}  // namespace engine
