#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

// Thin views of a JSON value. They let the mapping templates work without the JSON library's large header.

namespace Tovrin::Framework {

/// Text that is not JSON, or JSON of another shape than its record.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A number outside the range of its member. The member that holds it is refused on its own and keeps what it had.
class JsonRangeError : public JsonError {
public:
    using JsonError::JsonError;
};

/// Logs the one warning of a member that is refused for a number out of its range.
void WarnRefusedMember(std::string_view name, std::string_view value, std::string_view why);

/// Reads one value. Numbers, booleans and texts convert into each other where that is unambiguous; anything else
/// throws.
class JsonReader {
public:
    JsonReader(const engine::Json& json) : json_(json) {}

    /// Parses the text and hands its value to `read`.
    static void Parse(std::string_view text, const std::function<void(JsonReader)>& read);
    static std::int64_t ParseInteger(std::string_view text);

    bool IsNull() const;
    bool IsText() const;
    bool Boolean() const;
    std::int64_t Integer() const;
    double Number() const;
    std::string Text() const;
    void CopyTo(engine::Json& json) const;
    /// The type and the start of the value, for one line of the log; a long or deep value is not walked whole.
    std::string Describe() const;

    /// The member of that name, or else one whose name differs only in case.
    std::optional<JsonReader> Member(std::string_view name) const;
    void ForEachMember(const std::function<void(const std::string&, JsonReader)>& read) const;
    void ForEachElement(const std::function<void(JsonReader)>& read) const;

private:
    const engine::Json& json_;
};

/// Writes one value, which starts as null.
class JsonWriter {
public:
    JsonWriter(engine::Json& json) : json_(json) {}

    /// The text of the value that `write` makes.
    static std::string Print(bool indented, const std::function<void(JsonWriter)>& write);

    void Set(bool value);
    void Set(std::int64_t value);
    void Set(float value);
    void Set(double value);
    void Set(std::string_view value);
    void CopyFrom(const engine::Json& json);

    void MakeObject();
    JsonWriter AddMember(std::string_view name);
    void MakeArray();
    JsonWriter AddElement();

private:
    engine::Json& json_;
};

}  // namespace Tovrin::Framework
