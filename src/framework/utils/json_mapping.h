#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/utils/json_fields.h"
#include "framework/utils/json_value.h"

// How C++ values map to JSON: numbers, texts, enums (as integers), records with JSON_FIELDS, sequences, sets, maps,
// std::stack (top first), std::optional and smart pointers (null when empty), and engine::Json itself. A type with
// another form supplies `void ReadJson(JsonReader)` and `void WriteJson(JsonWriter) const`.

namespace Tovrin::Framework {

template <class T>
concept JsonNullable = requires(T value) {
    value.reset();
    *value;
};

template <class T>
void ReadJsonValue(JsonReader json, T& value);
template <class T>
void WriteJsonValue(JsonWriter json, const T& value);

namespace JsonDetail {

template <class T>
void Read(JsonReader json, T& value, NumberKind kind);

/// Why `number` cannot be a T of that kind, or nothing when it can. A count of a type no wider than an int stops at
/// the largest int, which is where a -1 written as an unsigned number lands.
template <class T>
std::optional<std::string> RangeComplaint(std::int64_t number, NumberKind kind) {
    using Limits = std::numeric_limits<T>;
    if (kind == NumberKind::Signed) {
        if (std::in_range<T>(number)) return std::nullopt;
        return "it is outside " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max());
    }
    if (kind == NumberKind::Time) {
        if (number >= kFirstJsonTime && number < kPastLastJsonTime && std::in_range<T>(number)) return std::nullopt;
        return std::string("it is no time between 2000 and 2100");
    }
    std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    if (kind == NumberKind::Switch) {
        highest = 1;
    } else if (sizeof(T) <= sizeof(int)) {
        highest = std::min<std::int64_t>(Limits::max(), std::numeric_limits<int>::max());
    } else if (std::in_range<std::int64_t>(Limits::max())) {
        highest = static_cast<std::int64_t>(Limits::max());
    }
    if (number >= 0 && number <= highest) return std::nullopt;
    if (kind == NumberKind::Switch) return "a switch is 0 or 1";
    return "it is outside 0 to " + std::to_string(highest);
}

/// Whether `field` is one of the members of `record` that `members` points to.
template <class Parent, class Field, class Members>
bool IsListed(const Parent& record, const Field& field, const Members& members) {
    return std::apply(
        [&](auto... member) {
            const auto isField = [&](auto pointer) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*pointer)>, Field>) {
                    return &(record.*pointer) == &field;
                }
                return false;
            };
            return (false || ... || isField(member));
        },
        members);
}

/// The range that `record` declares for its member `field`; see JSON_FIELDS.
template <class Parent, class Field>
NumberKind KindOf(const Parent& record, const Field& field) {
    if constexpr (requires { Parent::Switches; }) {
        if (IsListed(record, field, Parent::Switches)) return NumberKind::Switch;
    }
    if constexpr (requires { Parent::Signed; }) {
        if (IsListed(record, field, Parent::Signed)) return NumberKind::Signed;
    }
    if constexpr (requires { Parent::Times; }) {
        if (IsListed(record, field, Parent::Times)) return NumberKind::Time;
    }
    return NumberKind::Count;
}

/// Reads each member of a record into a copy, so that a member refused for a number out of its range keeps what it
/// had, with one warning, and the rest of the record is still read.
template <class Parent>
struct FieldReader {
    JsonReader Object;
    const Parent& Owner;

    template <class T>
    void operator()(std::string_view name, T& field) const {
        const auto member = Object.Member(name);
        if (!member) return;
        try {
            if constexpr (std::is_copy_constructible_v<T>) {
                T read = field;
                Read(*member, read, KindOf(Owner, field));
                field = std::move(read);
            } else {
                Read(*member, field, KindOf(Owner, field));
            }
        } catch (const JsonRangeError& error) {
            if constexpr (!std::is_copy_constructible_v<T>) throw JsonError(std::string(name) + ": " + error.what());
            WarnRefusedMember(name, member->Describe(), error.what());
        } catch (const JsonError& error) {
            throw JsonError(std::string(name) + ": " + error.what());
        }
    }
};

struct FieldWriter {
    JsonWriter Object;

    template <class T>
    void operator()(std::string_view name, const T& field) {
        WriteJsonValue(Object.AddMember(name), field);
    }
};

template <class T>
concept Record = requires(T value, FieldWriter writer) {
    value.VisitFields(writer);
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
template <class T>
concept Stack = requires(T value) {
    value.top();
};

template <class T>
T Narrow(std::int64_t number) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Narrow<std::underlying_type_t<T>>(number));
    } else {
        if (!std::in_range<T>(number)) throw JsonRangeError(std::to_string(number) + " is out of range");
        return static_cast<T>(number);
    }
}

/// `number` as a T of that kind; one out of its range throws JsonRangeError.
template <class T>
T Held(std::int64_t number, NumberKind kind) {
    if (auto why = RangeComplaint<T>(number, kind)) throw JsonRangeError(*why);
    return static_cast<T>(number);
}

template <class Key>
Key KeyFromText(const std::string& text) {
    if constexpr (std::is_enum_v<Key>) {
        const auto named = ParseEnum<Key>(text);
        return named ? *named : Narrow<Key>(JsonReader::ParseInteger(text));
    } else if constexpr (std::is_integral_v<Key>) {
        return Narrow<Key>(JsonReader::ParseInteger(text));
    } else {
        return text;
    }
}

template <class Key>
std::string KeyToText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        return EnumName(key);
    } else if constexpr (std::is_integral_v<Key>) {
        return std::to_string(key);
    } else {
        return std::string(key);
    }
}

template <class T>
void ReadNullable(JsonReader json, T& value, NumberKind kind) {
    if (json.IsNull()) return value.reset();
    using Target = std::remove_cvref_t<decltype(*value)>;
    if constexpr (requires { value.emplace(); }) {
        if (!value) value.emplace();
    } else {
        value = std::make_unique<Target>();
    }
    Read(json, *value, kind);
}

template <class T>
void ReadCollection(JsonReader json, T& value, NumberKind kind) {
    value = T{};
    if (json.IsNull()) return;
    if constexpr (Map<T>) {
        json.ForEachMember([&](const std::string& key, JsonReader member) {
            Read(member, value[KeyFromText<typename T::key_type>(key)], kind);
        });
    } else if constexpr (Stack<T>) {
        std::vector<typename T::value_type> topFirst;
        ReadCollection(json, topFirst, kind);
        for (; !topFirst.empty(); topFirst.pop_back()) value.push(std::move(topFirst.back()));
    } else {
        json.ForEachElement([&](JsonReader element) {
            typename T::value_type item{};
            Read(element, item, kind);
            value.insert(value.end(), std::move(item));
        });
    }
}

template <class T>
void WriteCollection(JsonWriter json, const T& value) {
    if constexpr (Map<T>) {
        json.MakeObject();
        for (const auto& [key, item] : value) WriteJsonValue(json.AddMember(KeyToText(key)), item);
    } else if constexpr (Stack<T>) {
        json.MakeArray();
        for (T rest = value; !rest.empty(); rest.pop()) WriteJsonValue(json.AddElement(), rest.top());
    } else {
        json.MakeArray();
        for (const auto& item : value) WriteJsonValue(json.AddElement(), item);
    }
}

}  // namespace JsonDetail

namespace JsonDetail {

/// Reads into `value`, whose whole numbers are of that kind.
template <class T>
void Read(JsonReader json, T& value, NumberKind kind) {
    if constexpr (std::is_same_v<T, engine::Json>) {
        json.CopyTo(value);
    } else if constexpr (requires { value.ReadJson(json); }) {
        value.ReadJson(json);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = json.Boolean();
    } else if constexpr (std::is_enum_v<T>) {
        value = json.IsText() ? KeyFromText<T>(json.Text()) : Narrow<T>(json.Integer());
    } else if constexpr (std::is_integral_v<T>) {
        value = Held<T>(json.Integer(), kind);
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(json.Number());
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = json.IsNull() ? std::string() : json.Text();
    } else if constexpr (Record<T>) {
        FieldReader<T> reader{json, value};
        if (!json.IsNull()) value.VisitFields(reader);
    } else if constexpr (JsonNullable<T>) {
        ReadNullable(json, value, kind);
    } else {
        ReadCollection(json, value, kind);
    }
}

}  // namespace JsonDetail

/// Reads into `value`. A member missing from the JSON keeps what it had; null empties a text or a collection and
/// leaves a record alone. A whole number outside its range (see JSON_FIELDS) throws JsonRangeError, and inside a
/// record refuses only the member that holds it, with one warning.
template <class T>
void ReadJsonValue(JsonReader json, T& value) {
    JsonDetail::Read(json, value, NumberKind::Count);
}

template <class T>
void WriteJsonValue(JsonWriter json, const T& value) {
    if constexpr (std::is_same_v<T, engine::Json>) {
        json.CopyFrom(value);
    } else if constexpr (requires { value.WriteJson(json); }) {
        value.WriteJson(json);
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        json.Set(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        json.Set(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        json.Set(std::string_view(value));
    } else if constexpr (JsonDetail::Record<T>) {
        json.MakeObject();
        JsonDetail::FieldWriter writer{json};
        const_cast<T&>(value).VisitFields(writer);  // One list of fields serves both directions; this one only reads.
    } else if constexpr (JsonNullable<T>) {
        if (value) WriteJsonValue(json, *value);
    } else {
        JsonDetail::WriteCollection(json, value);
    }
}

}  // namespace Tovrin::Framework
