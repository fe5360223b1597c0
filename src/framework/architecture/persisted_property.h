#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/architecture/property.h"

namespace Tovrin::Framework {

/// A property bound to one key of the store: read once when it is made, written on every accepted change.
template <class T>
class PlayerPrefsProperty final : public Property<T> {
public:
    explicit PlayerPrefsProperty(std::string_view saveKey, T defaultValue = {});

    using Property<T>::operator=;
};

/// Stored as the int 1 or 0; any other int reads as false.
using PlayerPrefsBooleanProperty = PlayerPrefsProperty<bool>;
using PlayerPrefsIntProperty = PlayerPrefsProperty<int>;
/// Stored as decimal text.
using PlayerPrefsLongProperty = PlayerPrefsProperty<std::int64_t>;
using PlayerPrefsFloatProperty = PlayerPrefsProperty<float>;
using PlayerPrefsStringProperty = PlayerPrefsProperty<std::string>;

}  // namespace Tovrin::Framework
