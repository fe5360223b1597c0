#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

#include "framework/architecture/easy_event.h"

namespace Tovrin::Framework {

/// Equality for change tests, under which a NaN equals a NaN.
template <class T>
bool IsSameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) && std::isnan(b)) return true;
    }
    return a == b;
}

/// `a + b`, which for whole numbers stops at the ends of their range rather than overflowing: a counter stops at its
/// largest value.
template <class T>
T HeldSum(const T& a, const T& b) {
    if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (b > 0 && a > Limits::max() - b) return Limits::max();
        if (b < 0 && a < Limits::min() - b) return Limits::min();
    }
    return a + b;
}

/// `a - b`, held as `HeldSum` is.
template <class T>
T HeldDifference(const T& a, const T& b) {
    if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (b < 0 && a > Limits::max() + b) return Limits::max();
        if (b > 0 && a < Limits::min() + b) return Limits::min();
    }
    return a - b;
}

/// A value in memory that tells its handlers when it changes.
template <class T>
class BindableProperty {
public:
    explicit BindableProperty(T defaultValue = {}) : value_(std::move(defaultValue)) {}

    const T& Value() const { return value_; }
    operator const T&() const { return value_; }

    void SetValue(T value) {
        if (IsSameValue(value, value_)) return;
        value_ = value;
        onValueChanged_.Trigger(value);
    }
    void SetValueWithoutEvent(T value) { value_ = std::move(value); }
    void operator=(T value) { SetValue(std::move(value)); }
    void operator+=(const T& amount) { SetValue(HeldSum(value_, amount)); }

    /// Takes a receiver and its method, or one closure.
    template <class... Handler>
    CustomUnRegister Register(Handler... handler) {
        return onValueChanged_.Register(std::move(handler)...);
    }

    /// Calls the handler with the current value, then registers it.
    template <class... Handler>
    CustomUnRegister RegisterWithInitValue(Handler... handler) {
        EasyEvent<const T&>::CallOnce(value_, handler...);
        return Register(handler...);
    }

    template <class Receiver, class Method>
    void UnRegister(Receiver* receiver, Method method) {
        onValueChanged_.UnRegister(receiver, method);
    }

private:
    T value_;
    EasyEvent<const T&> onValueChanged_;
};

/// A value with bound handlers. The first set always counts as a change; after it only a different value does.
template <class T>
class Property {
public:
    explicit Property(T initValue = {}) : value_(std::move(initValue)) {}
    virtual ~Property() = default;

    virtual const T& Value() const { return value_; }
    operator const T&() const { return Value(); }

    virtual void SetValue(T value) {
        if (!IsValueChanged(value)) return;
        value_ = value;
        setter_.Trigger(value);
        setted_ = true;
    }
    void operator=(T value) { SetValue(std::move(value)); }
    void operator+=(const T& amount) { SetValue(HeldSum(Value(), amount)); }
    void operator-=(const T& amount) { SetValue(HeldDifference(Value(), amount)); }
    void operator++() { SetValue(HeldSum(Value(), T{1})); }

    /// Takes a receiver and its method, or one closure.
    template <class... Handler>
    CustomUnRegister Bind(Handler... handler) {
        return setter_.Register(std::move(handler)...);
    }

    /// Calls the handler with the current value, then binds it.
    template <class... Handler>
    CustomUnRegister BindWithInitialValue(Handler... handler) {
        EasyEvent<const T&>::CallOnce(Value(), handler...);
        return Bind(handler...);
    }

    /// Drops every handler, a persisted property's storage writer included.
    void UnBindAll() { setter_.Clear(); }

protected:
    bool IsValueChanged(const T& value) const { return !setted_ || !IsSameValue(value, value_); }

    mutable T value_;

private:
    bool setted_ = false;
    EasyEvent<const T&> setter_;
};

using IntProperty = Property<int>;

/// A property whose value lives elsewhere, behind a getter and a setter.
template <class T>
class CustomProperty final : public Property<T> {
public:
    explicit CustomProperty(std::function<T()> getter, std::function<void(const T&)> setter = {})
        : valueGetter_(std::move(getter)), valueSetter_(std::move(setter)) {}

    using Property<T>::operator=;

    const T& Value() const override { return this->value_ = valueGetter_(); }

    void SetValue(T value) override {
        if (!this->IsValueChanged(value)) return;
        Property<T>::SetValue(value);
        if (valueSetter_) valueSetter_(value);
    }

private:
    std::function<T()> valueGetter_;
    std::function<void(const T&)> valueSetter_;
};

}  // namespace Tovrin::Framework
