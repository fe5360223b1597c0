#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StoreFile;

/// The player's saved values. Reads come from memory, and all writes of a frame reach the file together at its end.
/// A number reads as either kind of number, a real as an int towards zero and held to its range. A text read as a
/// number, a number read as a text, or a real that is no number read as an int gives the fallback, and the log says
/// so once per key.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    KeyValueStore();
    ~KeyValueStore();

    /// Reads the file and saves to it from now on; until then values live in memory only. A damaged file is renamed
    /// and kept. Throws std::runtime_error when another game has the file or it cannot be made.
    void Open(const std::filesystem::path& file);

    bool Has(std::string_view key) const { return values_.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    const Values& All() const { return values_; }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void Remove(std::string_view key);
    void Clear();

private:
    const Value* Find(std::string_view key) const;
    void ReportMistyped(std::string_view key, const char* stored, const char* wanted) const;
    void Set(std::string_view key, Value value);
    void Commit();

    Values values_;
    std::set<std::string> changed_;
    mutable std::set<std::string, std::less<>> mistyped_;
    std::unique_ptr<StoreFile> file_;
    bool failing_ = false;
};

KeyValueStore& Store();

}  // namespace engine
