#pragma once

#include "app/namespaces.h"
#include "framework/utils/storage_utillity.h"

namespace Tovrin {

/// The record stored under `key`; a damaged one is logged and reads as the fallback.
template <class T>
T LoadJsonOr(const StorageUtillity& storage, std::string_view key, T fallback = {}) {
    try {
        return storage.LoadJson<T>(key, fallback);
    } catch (const JsonError& error) {
        Log::Error("The stored value {} is damaged: {}", key, error.what());
        return fallback;
    }
}

}  // namespace Tovrin
