#pragma once

#include "app/namespaces.h"
#include "framework/utils/storage_utillity.h"

namespace Tovrin::Common {

/// Reads a stored JSON value. A damaged one is logged and reads as `fallback`, so that it cannot stop every start.
template <class T>
T LoadJsonOrDefault(const StorageUtillity& storage, std::string_view key, const T& fallback = {}) {
    try {
        return storage.LoadJson<T>(key, fallback);
    } catch (const JsonError& error) {
        Log::Error("The stored value \"{}\" is damaged and its default is used: {}", key, error.what());
        return fallback;
    }
}

/// Reads a stored sum of revenue. A damaged one is logged and reads as 0.
double ParseRevenue(std::string_view text);

}  // namespace Tovrin::Common
