#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/pointer.h"

namespace engine {

class Text;

/// The base of everything that the player presses. Template field: Interactable.
class Selectable : public Component, public IPointerHandler {
public:
    static void Describe(Fields& fields);

    /// Its own flag together with those of the canvas groups above it.
    bool IsInteractable() const;
    /// The template handler that a click reaches; the name is empty when there is none.
    virtual HandlerBinding ClickBinding() const { return {}; }

    bool Interactable = true;
};

class Button : public Selectable {
public:
    static void Describe(Fields& fields);

    HandlerBinding ClickBinding() const override { return onClick.Binding; }
    void OnPointerClick(const PointerEvent&) override;

    Signal<> onClick;
};

/// A switch or a check box. Template fields: IsOn, OnMark, OffMark, onValueChanged.
class Toggle final : public Selectable {
public:
    static void Describe(Fields& fields);

    bool IsOn() const { return isOn_; }
    void SetOn(bool on, bool notify = true);
    HandlerBinding ClickBinding() const override { return onValueChanged.Binding; }
    void OnPointerClick(const PointerEvent&) override;

    /// Active while on, and while off.
    Handle<Node> OnMark;
    Handle<Node> OffMark;
    Signal<bool> onValueChanged;

private:
    void OnCreate() override { ShowState(); }
    void ShowState();

    bool isOn_ = false;
};

/// A value from 0 to 1 along the node's width. Template fields: Value, Fill, Knob, onValueChanged.
class Slider final : public Selectable, public IDragHandler {
public:
    static void Describe(Fields& fields);

    float Value() const { return value_; }
    void SetValue(float value, bool notify = true);
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

    /// Both follow the value through their anchors.
    Handle<Node> Fill;
    Handle<Node> Knob;
    Signal<float> onValueChanged;

private:
    void OnCreate() override { ShowState(); }
    void ShowState();

    float value_ = 0.0f;
};

/// One line of typed text. A press gives it the keyboard; Enter or a press elsewhere takes that away.
class InputField final : public Selectable {
public:
    static void Describe(Fields& fields);

    void OnPointerDown(const PointerEvent&) override { focused_ = IsInteractable(); }

    std::string Value;
    Handle<Text> Label;
    /// Active while the field is empty and not being typed in.
    Handle<Node> Placeholder;
    Signal<> onEndEdit;

private:
    void Update() override;
    void Type();

    bool focused_ = false;
};

}  // namespace engine
