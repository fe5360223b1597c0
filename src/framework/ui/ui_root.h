#pragma once

#include "engine/graphics/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "framework/ui/ui_types.h"

namespace Tovrin::Framework {

/// The top of the scene's furniture: the three cameras, the UI canvas with its layers, and a mask that blocks clicks.
/// Its node carries the canvas group of the whole UI.
class UIRoot final : public Component {
public:
    /// The one in the scene, made from the built-in template "UIRoot" when there is none.
    static UIRoot& Instance();
    static void Describe(Fields& fields);

    /// The node that holds a layer's panels; null for a value that is not a layer.
    Node* Container(UILevel level) const;
    void SetLevelOfPanel(UILevel level, Node& panel) const;

    void SetResolution(float width, float height, float matchOnWidthOrHeight) const;
    Vec2 GetResolution() const { return Canvas->ReferenceResolution; }
    float GetMatchOrWidthOrHeight() const { return Canvas->Match; }

    /// Clicks are blocked while the count is above 0, but for no longer than three seconds after the last change.
    void ChangeBlockClickCount(int delta);
    int GetCurBlockClickCount() const { return blockClickCount_; }

    Handle<Camera> MainCamera;
    Handle<Camera> UICamera;
    Handle<Camera> BgCamera;
    Handle<engine::Canvas> Canvas;
    Handle<Node> AlwayBottom, Bg, Menu, AnimationUnder, Panel, PopUI, AnimationOn, Guide, Toast, Forward, Net, Tip,
        AlwayTop;
    Handle<Node> BlockClickMask;

private:
    void OnCreate() override;

    int blockClickCount_ = 0;
    Tween safetyReset_;
};

}  // namespace Tovrin::Framework
