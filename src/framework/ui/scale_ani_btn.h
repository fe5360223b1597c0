#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// The game's button: it shrinks under the finger, ignores a second click for a moment, and can take a long press.
/// It takes clicks whether or not it is interactable.
class ScaleAniBtn : public Selectable {
public:
    static constexpr float ClickTimeInterval = 0.3f;

    static void Describe(Fields& fields);

    HandlerBinding ClickBinding() const override { return onClick.Binding; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

    /// The name a click is reported under; empty for no report.
    std::string eventName;
    bool HasClickCD = true;
    bool scaleAnim = true;
    Vec2 clickDownScale{0.95f};
    Vec2 normalScale{1.0f};
    Vec2 maxScale{1.05f};
    bool UnSupportLongTouch = true;
    float durationThreshold = 1.0f;

    Signal<> onClick;
    Signal<> onLongTouch;
    Signal<> onStartTouch;
    Signal<> onEndTouch;
    Signal<> onExitTouch;

protected:
    void Update() override;

private:
    Tween ScaleTo(Vec2 scale);

    Tween scaling_;
    double timePressStarted_ = 0;
    double blockedUntil_ = 0;
    bool isPointerDown_ = false;
    bool longPressTriggered_ = false;
};

}  // namespace Tovrin::Framework
