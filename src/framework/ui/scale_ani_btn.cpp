/*
 * Turns pointer events into clicks, long presses and scale animations. A press starts the clock
 * that Update compares with the threshold, and a long press marks the touch so that the click
 * ending it is ignored. Release and exit both end the press, so a finger that has left the button
 * no longer counts towards a long press.
 */
#include "framework/ui/scale_ani_btn.h"

#include "engine/engine.h"
#include "framework/hooks.h"

namespace Tovrin::Framework {
namespace {

constexpr float kScaleSeconds = 0.1f;

}  // namespace

ENGINE_COMPONENT(ScaleAniBtn);

void ScaleAniBtn::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("eventName", &ScaleAniBtn::eventName)
        .Add("HasClickCD", &ScaleAniBtn::HasClickCD)
        .Add("scaleAnim", &ScaleAniBtn::scaleAnim)
        .Add("clickDownScale", &ScaleAniBtn::clickDownScale)
        .Add("normalScale", &ScaleAniBtn::normalScale)
        .Add("maxScale", &ScaleAniBtn::maxScale)
        .Add("UnSupportLongTouch", &ScaleAniBtn::UnSupportLongTouch)
        .Add("durationThreshold", &ScaleAniBtn::durationThreshold)
        .Add("onClick", &ScaleAniBtn::onClick)
        .Add("onLongTouch", &ScaleAniBtn::onLongTouch)
        .Add("onStartTouch", &ScaleAniBtn::onStartTouch)
        .Add("onEndTouch", &ScaleAniBtn::onEndTouch)
        .Add("onExitTouch", &ScaleAniBtn::onExitTouch);
}

Tween ScaleAniBtn::ScaleTo(Vec2 scale) {
    // Ends the running animation first, so that two tweens never pull at the scale together.
    scaling_.Kill();
    return scaling_ = tween::Scale(GetNode(), scale, kScaleSeconds);
}

void ScaleAniBtn::OnPointerDown(const PointerEvent&) {
    if (scaleAnim) ScaleTo(clickDownScale);
    timePressStarted_ = Time().Now;
    isPointerDown_ = true;
    longPressTriggered_ = false;
    onStartTouch();
}

void ScaleAniBtn::OnPointerUp(const PointerEvent&) {
    // Overshoots to maxScale, then settles at normalScale. The button may be gone when the first
    // tween ends, hence the guard.
    if (scaleAnim) ScaleTo(maxScale).OnComplete(WhileAlive(this, [this] { ScaleTo(normalScale); }));
    isPointerDown_ = false;
    onEndTouch();
}

void ScaleAniBtn::OnPointerExit(const PointerEvent&) {
    if (std::exchange(isPointerDown_, false)) onExitTouch();
}

void ScaleAniBtn::OnPointerClick(const PointerEvent&) {
    if (longPressTriggered_ || Time().Now < blockedUntil_) return;
    // A click at 10.0 blocks until 10.3; one at 10.2 is dropped without extending the block.
    if (HasClickCD) blockedUntil_ = Time().Now + ClickTimeInterval;
    if (!eventName.empty()) Hooks().ReportButtonClick(eventName);
    onClick();
}

void ScaleAniBtn::Update() {
    if (!isPointerDown_ || longPressTriggered_ || UnSupportLongTouch) return;
    longPressTriggered_ = Time().Now - timePressStarted_ > durationThreshold;
    if (longPressTriggered_) onLongTouch();
}

}  // namespace Tovrin::Framework
