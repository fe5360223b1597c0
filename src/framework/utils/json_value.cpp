/*
 * Turns JSON text into a parsed value and back, and gives the mapping templates checked access to
 * single nodes of it. Parse and Print own the root value and lend it to a callback, so readers and
 * writers are references into that tree and must not outlive the call. Reading converts between
 * kinds where the meaning is clear and otherwise ends in JsonError. Writing replaces the node it
 * refers to, and the child writers fill slots inside their parent.
 */
#include "framework/utils/json_value.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "framework/utils/json_fields.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework {
namespace {

constexpr int kIndent = 2;
// Just below 2^63, which is about 9.223e18, so a double that passes this limit can be cast to
// std::int64_t without overflow.
constexpr double kIntegerLimit = 9.2e18;

[[noreturn]] void ThrowMismatch(std::string_view wanted, const engine::Json& found) {
    throw JsonError(fmt::format("expected {} but found {}", wanted, found.type_name()));
}

template <class Number>
Number ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12"
    // passes, while "12ab", " 12", "+12" and an empty text throw.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw JsonError(fmt::format("\"{}\" is not a number", text));
    }
    return value;
}

}  // namespace

void WarnRefusedMember(std::string_view name, std::string_view value, std::string_view why) {
    engine::Log::Warning("The JSON member {} = {} is not taken because {}; it keeps its default", name, value, why);
}

// Cuts the next name off the front of a comma-separated list. From "x, y" the first call returns
// "x" and leaves ", y"; the second skips the separators and returns "y". The result is a view into
// the caller's text.
std::string_view TakeName(std::string_view& names) {
    names.remove_prefix(names.find_first_not_of(", "));
    const std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    return name;
}

void JsonReader::Parse(std::string_view text, const std::function<void(JsonReader)>& read) {
    engine::Json json;
    try {
        json = engine::ParseJson(text);
    } catch (const engine::Json::exception& error) {
        throw JsonError(error.what());
    }
    // Stands outside the try, so a JsonError or JsonRangeError thrown while mapping reaches the
    // caller with its type intact.
    read(json);
}

std::int64_t JsonReader::ParseInteger(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

bool JsonReader::IsNull() const {
    return json_.is_null();
}

bool JsonReader::IsText() const {
    return json_.is_string();
}

bool JsonReader::Boolean() const {
    if (json_.is_boolean()) return json_.get<bool>();
    // Any number but 0 counts as true. Texts pass only as "true" or "false" in any case, so "1" is
    // refused.
    if (json_.is_number()) return Number() != 0;
    if (IsText() && ToLower(Text()) == "true") return true;
    if (IsText() && ToLower(Text()) == "false") return false;
    ThrowMismatch("a boolean", json_);
}

std::int64_t JsonReader::Integer() const {
    if (IsText()) return ParseInteger(Text());
    // Must come before the signed branch, because is_number_integer also holds for unsigned values
    // and a number above the signed maximum would wrap to a negative one.
    if (json_.is_number_unsigned()) {
        const auto number = json_.get<std::uint64_t>();
        if (!std::in_range<std::int64_t>(number)) throw JsonError(fmt::format("{} is out of range", number));
        return static_cast<std::int64_t>(number);
    }
    if (json_.is_number_integer()) return json_.get<std::int64_t>();
    const double number = Number();
    // Accepts 3.0 and refuses 3.5. A NaN is refused as well, since it is unequal even to itself.
    if (std::abs(number) > kIntegerLimit || number != std::trunc(number)) ThrowMismatch("an integer", json_);
    return static_cast<std::int64_t>(number);
}

double JsonReader::Number() const {
    if (IsText()) return ParseNumber<double>(Text());
    if (!json_.is_number()) ThrowMismatch("a number", json_);
    return json_.get<double>();
}

std::string JsonReader::Text() const {
    // A number or boolean gives its JSON spelling, so 12 reads as "12"; null would read as "null",
    // which is why callers test IsNull first.
    if (json_.is_structured()) ThrowMismatch("a text", json_);
    return IsText() ? json_.get<std::string>() : json_.dump();
}

void JsonReader::CopyTo(engine::Json& json) const {
    json = json_;
}

std::string JsonReader::Describe() const {
    return IsText() ? Excerpt(json_.get_ref<const std::string&>()) : engine::DescribeJson(json_);
}

std::optional<JsonReader> JsonReader::Member(std::string_view name) const {
    if (!json_.is_object()) ThrowMismatch("an object", json_);
    if (const auto exact = json_.find(name); exact != json_.end()) return *exact;
    // The exact name wins; this slower scan over all members runs only when it is absent.
    const std::string lowerName = ToLower(name);
    for (const auto& member : json_.items()) {
        if (ToLower(member.key()) == lowerName) return member.value();
    }
    return std::nullopt;
}

void JsonReader::ForEachMember(const std::function<void(const std::string&, JsonReader)>& read) const {
    if (!json_.is_object()) ThrowMismatch("an object", json_);
    for (const auto& member : json_.items()) read(member.key(), member.value());
}

void JsonReader::ForEachElement(const std::function<void(JsonReader)>& read) const {
    if (!json_.is_array()) ThrowMismatch("an array", json_);
    for (const auto& element : json_) read(element);
}

std::string JsonWriter::Print(bool indented, const std::function<void(JsonWriter)>& write) {
    engine::Json json;
    write(json);
    // An indent of -1 prints on one line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    return json.dump(indented ? kIndent : -1, ' ', false, engine::Json::error_handler_t::replace);
}

void JsonWriter::Set(bool value) {
    json_ = value;
}

void JsonWriter::Set(std::int64_t value) {
    json_ = value;
}

// Goes through the shortest text of the float, so that 0.1f is written as 0.1 and not as 0.10000000149.
void JsonWriter::Set(float value) {
    json_ = ParseNumber<double>(fmt::format("{}", value));
}

void JsonWriter::Set(double value) {
    json_ = value;
}

void JsonWriter::Set(std::string_view value) {
    json_ = value;
}

void JsonWriter::CopyFrom(const engine::Json& json) {
    json_ = json;
}

void JsonWriter::MakeObject() {
    json_ = engine::Json::object();
}

JsonWriter JsonWriter::AddMember(std::string_view name) {
    return json_[std::string(name)];
}

void JsonWriter::MakeArray() {
    json_ = engine::Json::array();
}

JsonWriter JsonWriter::AddElement() {
    // The new element starts as null. Growing the array may move its elements, so finish writing
    // one before adding the next.
    return json_.emplace_back();
}

}  // namespace Tovrin::Framework
