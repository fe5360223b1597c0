#pragma once

#include "framework/architecture/roles.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Common {

/// Typed access to the key-value store. Nothing is cached.
class StorageUtillity : public IUtility {
public:
    void SaveInt(std::string_view key, int value) const;
    int LoadInt(std::string_view key, int defaultValue = 0) const;
    void SaveFloat(std::string_view key, float value) const;
    float LoadFloat(std::string_view key, float defaultValue = 0) const;
    void SaveString(std::string_view key, std::string_view value) const;
    std::string LoadString(std::string_view key, std::string_view defaultValue = {}) const;
    void SaveBool(std::string_view key, bool value) const;
    /// True only for a stored 1.
    bool LoadBool(std::string_view key, bool defaultValue = false) const;

    template <class T>
    void SaveJson(std::string_view key, const T& value) const {
        SaveString(key, JsonUtils::ToJson(value));
    }

    /// Gives the default for a missing or empty value, and throws JsonError for one that does not parse. A stored
    /// "null" is the empty value of an optional or a smart pointer, and the default for any other T.
    template <class T>
    T LoadJson(std::string_view key, T defaultObject = {}) const {
        const std::string text = LoadString(key);
        if (text.empty()) return defaultObject;
        if constexpr (JsonNullable<T>) {
            return JsonUtils::FormJson<T>(text);
        } else {
            return JsonUtils::FormJson<std::optional<T>>(text).value_or(std::move(defaultObject));
        }
    }
};

}  // namespace Tovrin::Common
