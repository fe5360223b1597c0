#include "engine/store/key_value_store.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/store/store_file.h"

namespace engine {

KeyValueStore::KeyValueStore() {
    Engine::Current().FrameEnded.Add([this] { Commit(); });
    Engine::Current().Suspending.Add([this] { Commit(); });
}

KeyValueStore::~KeyValueStore() {
    Commit();
}

void KeyValueStore::Open(const std::filesystem::path& file) {
    auto opened = std::make_unique<StoreFile>(file);
    values_.merge(opened->Read());
    file_ = std::move(opened);
}

namespace {

constexpr const char* kTypeNames[] = {"a whole number", "a number", "a text"};

}  // namespace

template <class T>
const T* KeyValueStore::Find(std::string_view key, const char* wanted) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    const T* value = std::get_if<T>(&found->second);
    if (!value && !mistyped_.contains(key)) {
        mistyped_.emplace(key);
        Log::Error("The stored value \"{}\" is {} where {} belongs, and its default is used", key,
                   kTypeNames[found->second.index()], wanted);
    }
    return value;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key, kTypeNames[0]);
    return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key, kTypeNames[1]);
    return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key, kTypeNames[2]);
    return value ? *value : std::string(fallback);
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) return;
    changed_.emplace(key);
    if (const auto mistyped = mistyped_.find(key); mistyped != mistyped_.end()) mistyped_.erase(mistyped);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    changed_.emplace(key);
    values_.erase(found);
}

void KeyValueStore::Clear() {
    for (const auto& [key, value] : values_) changed_.insert(key);
    values_.clear();
}

void KeyValueStore::Commit() {
    if (!file_ || changed_.empty()) return;
    try {
        file_->Write(changed_, values_);
        changed_.clear();
        failing_ = false;
    } catch (const std::runtime_error& error) {
        // The changes stay pending, so every frame tries again; one line in the log is enough.
        if (!std::exchange(failing_, true)) Log::Error("{}", error.what());
    }
}

KeyValueStore& Store() {
    return Global<KeyValueStore>();
}

}  // namespace engine
