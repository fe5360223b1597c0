#pragma once

#include <string_view>

#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// Shows a number as one picture per digit.
class PictureNumber final : public Component {
public:
    /// Adds a copy of the template for each digit, with the sprite of `path` in which "{0}" stands for the digit.
    /// A negative number adds nothing.
    void GetNumber(std::string_view path, int num, std::string_view templateName);
};

/// Invisible touch targets.
class Empt4Raycast final : public HitArea {};
class AlphaModalExpand final : public HitArea {};

/// Passes a node's presses and drags on to code that is not a component of it.
class UIEventListener final : public Component, public IPointerHandler, public IDragHandler {
public:
    static UIEventListener& Get(Node& node) { return node.GetOrAdd<UIEventListener>(); }

    void OnPointerClick(const PointerEvent&) override { onClick(); }
    void OnPointerDown(const PointerEvent& event) override { onPointerDown(event); }
    void OnPointerEnter(const PointerEvent& event) override { onPointerEnter(event); }
    void OnPointerExit(const PointerEvent& event) override { onPointerExit(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp(event); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag(event); }
    void OnDrag(const PointerEvent& event) override { onDrag(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag(event); }

    Signal<> onClick;
    Signal<const PointerEvent&> onPointerDown, onPointerEnter, onPointerExit, onPointerUp;
    Signal<const PointerEvent&> onBeginDrag, onDrag, onEndDrag;
};

namespace UIEffectHelper {

/// The offset plus the sorting order of the nearest canvas at or above the node.
int GetLayerOffset(const Node& parent, int offsetOrder);
/// Moves an effect under a UI node and sorts all of it just above that node's canvas.
void AddUIEffect(Node* parent, Node* effectRoot, int offsetOrder);

}  // namespace UIEffectHelper
}  // namespace Tovrin::Framework
