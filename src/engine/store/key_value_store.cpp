/*
 * Keeps saved values in a map and writes just the changed ones to a StoreFile. The getters read
 * the map and convert between the two kinds of number. Set, Remove and Clear change the map and
 * note the keys in changed_, which Commit hands over together with the map at the end of a frame,
 * on suspension and on destruction. Until Open has supplied a file, the noted keys wait.
 */
#include "engine/store/key_value_store.h"

#include <cmath>
#include <limits>
#include <optional>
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
    // merge keeps entries that are already there, so a value set before Open wins over the file's,
    // and its key in changed_ brings it to the file at the next Commit. If reading throws, file_
    // stays as it was.
    values_.merge(opened->Read());
    file_ = std::move(opened);
}

namespace {

// In the order of the alternatives of Value, because the getters look names up by value->index().
constexpr const char* kTypeNames[] = {"a whole number", "a number", "a text"};
constexpr const char* kNotANumber = "not a number";

/// The int towards zero from a real, held to the range of an int; none for a real that is not a number.
std::optional<int> TowardsZero(float real) {
    using Limits = std::numeric_limits<int>;
    // Tested first, since NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(real)) return std::nullopt;
    // 2^31, one past the largest int, and -2^31, the smallest, are both exact floats.
    constexpr float kPastLargest = -static_cast<float>(Limits::min());
    if (real >= kPastLargest) return Limits::max();
    if (real <= static_cast<float>(Limits::min())) return Limits::min();
    return static_cast<int>(real);
}

}  // namespace

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void KeyValueStore::ReportMistyped(std::string_view key, const char* stored, const char* wanted) const {
    if (!mistyped_.emplace(key).second) return;
    Log::Error("The stored value \"{}\" is {} where {} belongs, and its default is used", key, stored, wanted);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const Value* value = Find(key);
    if (!value) return fallback;
    if (const int* whole = std::get_if<int>(value)) return *whole;
    if (const float* real = std::get_if<float>(value)) {
        if (const auto whole = TowardsZero(*real)) return *whole;
        ReportMistyped(key, kNotANumber, kTypeNames[0]);
        return fallback;
    }
    ReportMistyped(key, kTypeNames[value->index()], kTypeNames[0]);
    return fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const Value* value = Find(key);
    if (!value) return fallback;
    if (const float* real = std::get_if<float>(value)) return *real;
    if (const int* whole = std::get_if<int>(value)) return static_cast<float>(*whole);
    ReportMistyped(key, kTypeNames[value->index()], kTypeNames[1]);
    return fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = Find(key);
    if (!value) return std::string(fallback);
    if (const std::string* text = std::get_if<std::string>(value)) return *text;
    ReportMistyped(key, kTypeNames[value->index()], kTypeNames[2]);
    return std::string(fallback);
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    // An equal value costs no write. The variant compares types first, so 1 and 1.0f differ and a
    // change of type is saved.
    if (found != values_.end() && found->second == value) return;
    changed_.emplace(key);
    if (const auto mistyped = mistyped_.find(key); mistyped != mistyped_.end()) mistyped_.erase(mistyped);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    // Noted before the erase, as the key may be a view into the very entry that goes. A noted key
    // without a value makes StoreFile delete its row.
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
        // Reached only when Write has not thrown. Resetting failing_ lets a later series of
        // failures log its first error again.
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
