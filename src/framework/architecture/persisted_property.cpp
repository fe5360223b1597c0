/*
 * Loads and saves property values through overloads of Read and Write, one pair for each supported
 * type. The constructor reads the starting value, then binds a handler that writes each change.
 */
#include "framework/architecture/persisted_property.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace Tovrin::Framework {
namespace {

bool Read(const std::string& key, bool fallback) {
    return Store().GetInt(key, fallback ? 1 : 0) == 1;
}
int Read(const std::string& key, int fallback) {
    return Store().GetInt(key, fallback);
}
float Read(const std::string& key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string Read(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}

std::int64_t Read(const std::string& key, std::int64_t fallback) {
    const std::string text = Store().GetString(key, std::to_string(fallback));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" parses as 12 without an error but stops before the x, so it is
    // logged and the fallback returned. Empty or out-of-range text sets the error.
    if (error == std::errc() && end == text.data() + text.size()) return value;
    Log::Error("The value stored under \"{}\" is not a whole number: {}", key, text);
    return fallback;
}

void Write(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
void Write(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Write(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void Write(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
void Write(const std::string& key, std::int64_t value) {
    Store().SetString(key, std::to_string(value));
}

}  // namespace

// The overloads must be declared above this template, since lookup for types such as int does not
// find later ones.
template <class T>
PlayerPrefsProperty<T>::PlayerPrefsProperty(std::string_view saveKey, T defaultValue)
    : Property<T>(Read(std::string(saveKey), defaultValue)) {
    // Bound after the read, so construction writes nothing, and ahead of other handlers, so they
    // run after the write. The handler keeps its own copy of the key because a string_view owns no
    // text.
    this->Bind([key = std::string(saveKey)](const T& value) { Write(key, value); });
}

template class PlayerPrefsProperty<bool>;
template class PlayerPrefsProperty<int>;
template class PlayerPrefsProperty<std::int64_t>;
template class PlayerPrefsProperty<float>;
template class PlayerPrefsProperty<std::string>;

}  // namespace Tovrin::Framework
