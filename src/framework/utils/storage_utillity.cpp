/*
 * Forwards each typed save and load straight to the engine's key-value store, with the caller's
 * default passed along on loads. Booleans have no form of their own and travel through the integer
 * methods.
 */
#include "framework/utils/storage_utillity.h"

#include "engine/store/key_value_store.h"

namespace Tovrin::Common {

void StorageUtillity::SaveInt(std::string_view key, int value) const {
    Store().SetInt(key, value);
}

int StorageUtillity::LoadInt(std::string_view key, int defaultValue) const {
    return Store().GetInt(key, defaultValue);
}

void StorageUtillity::SaveFloat(std::string_view key, float value) const {
    Store().SetFloat(key, value);
}

float StorageUtillity::LoadFloat(std::string_view key, float defaultValue) const {
    return Store().GetFloat(key, defaultValue);
}

void StorageUtillity::SaveString(std::string_view key, std::string_view value) const {
    Store().SetString(key, value);
}

std::string StorageUtillity::LoadString(std::string_view key, std::string_view defaultValue) const {
    return Store().GetString(key, defaultValue);
}

void StorageUtillity::SaveBool(std::string_view key, bool value) const {
    SaveInt(key, value ? 1 : 0);
}

bool StorageUtillity::LoadBool(std::string_view key, bool defaultValue) const {
    // The default is turned into 1 or 0 first, so it passes the same comparison as a stored
    // number; a stored 2 gives false.
    return LoadInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace Tovrin::Common
