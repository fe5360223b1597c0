#pragma once

#include <variant>

#include "engine/store/key_value_store.h"

namespace fixtures {

/// Writes these values into the running engine's store, each as the type it was read as: how a test starts a game
/// on what an earlier run left behind.
inline void StoreValues(const engine::KeyValueStore::Values& values) {
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int>(&value)) engine::Store().SetInt(key, *number);
        if (const auto* real = std::get_if<float>(&value)) engine::Store().SetFloat(key, *real);
        if (const auto* text = std::get_if<std::string>(&value)) engine::Store().SetString(key, *text);
    }
}

}  // namespace fixtures
