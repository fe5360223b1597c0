/*
 * Turns pointer events and typed keys into state changes and signals. A control checks
 * IsInteractable when input arrives, so code can still call SetOn or SetValue on a disabled one.
 * Those setters drop a value that is already set, redraw through ShowState, and only then raise
 * the signal. InputField instead polls the keyboard each frame while it has focus.
 */
#include "engine/ui/controls.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "engine/text/text.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

void RemoveLastCharacter(std::string& utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx. For "é", stored as C3 A9, the loop drops A9
    // and the last pop drops the lead byte C3.
    const auto isContinuation = [](char byte) { return (byte & 0xC0) == 0x80; };
    while (!utf8.empty() && isContinuation(utf8.back())) utf8.pop_back();
    if (!utf8.empty()) utf8.pop_back();
}

}  // namespace

void Selectable::Describe(Fields& fields) {
    fields.Add("Interactable", &Selectable::Interactable);
}

bool Selectable::IsInteractable() const {
    // The walk includes the control's own node, and one group that is switched off anywhere above
    // outweighs the control's own flag.
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        if (const auto* group = node->Get<CanvasGroup>(); group && !group->Interactable) return false;
    }
    return Interactable;
}

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("onClick", &Button::onClick);
}
ENGINE_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick();
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("IsOn", &Toggle::isOn_).Add("OnMark", &Toggle::OnMark).Add("OffMark", &Toggle::OffMark);
    fields.Add("onValueChanged", &Toggle::onValueChanged);
}
ENGINE_COMPONENT(Toggle);

void Toggle::SetOn(bool on, bool notify) {
    if (std::exchange(isOn_, on) == on) return;
    ShowState();
    // With notify false the marks still change; only the signal is held back.
    if (notify) onValueChanged(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetOn(!isOn_);
}

void Toggle::ShowState() {
    if (OnMark) OnMark->SetActive(isOn_);
    if (OffMark) OffMark->SetActive(!isOn_);
}

void Slider::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("Value", &Slider::value_).Add("Fill", &Slider::Fill).Add("Knob", &Slider::Knob);
    fields.Add("onValueChanged", &Slider::onValueChanged);
}
ENGINE_COMPONENT(Slider);

void Slider::SetValue(float value, bool notify) {
    // Clamping comes before the comparison, so dragging on past an end does not raise the signal
    // again.
    value = std::clamp(value, 0.0f, 1.0f);
    if (std::exchange(value_, value) == value) return;
    ShowState();
    if (notify) onValueChanged(value);
}

void Slider::OnDrag(const PointerEvent& event) {
    const Rect track = GetNode().GetRect();
    if (!IsInteractable() || track.Size().x <= 0.0f) return;
    // Subtracting Min makes the result independent of where the local origin lies: on a track from
    // -100 to 100, a touch at 50 gives 150 / 200 = 0.75.
    SetValue((ScreenToLocal(GetNode(), event.Position).x - track.Min.x) / track.Size().x);
}

void Slider::ShowState() {
    if (Fill) Fill->SetAnchors({0.0f, 0.0f}, {value_, 1.0f});
    if (Knob) Knob->SetAnchors({value_, 0.5f}, {value_, 0.5f});
}

void InputField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("Value", &InputField::Value).Required("Label", &InputField::Label);
    fields.Add("Placeholder", &InputField::Placeholder).Add("onEndEdit", &InputField::onEndEdit);
}
ENGINE_COMPONENT(InputField);

void InputField::Update() {
    // Typing goes first, so the label and placeholder show this frame's text and focus.
    if (focused_) Type();
    if (Label) Label->Value = focused_ ? Value + "|" : Value;
    if (Placeholder) Placeholder->SetActive(Value.empty() && !focused_);
}

void InputField::Type() {
    Value += Input().TypedText();
    if (Input().KeyDown(Key::Backspace)) RemoveLastCharacter(Value);

    const auto& touch = Input().GetTouch();
    // PressTarget climbs to the nearest handler, so a press on a plain graphic below the field
    // still counts as the field.
    const bool pressedElsewhere =
        touch && touch->Phase == TouchPhase::Began && PointerRouter::PressTarget(touch->Position) != &GetNode();
    if (pressedElsewhere || Input().KeyDown(Key::Enter)) {
        // Focus is dropped before the signal, so its handlers already see the field as finished.
        focused_ = false;
        onEndEdit();
    }
}

}  // namespace engine
