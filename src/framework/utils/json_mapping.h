#pragma once

#include <memory>
#include <stack>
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

struct FieldReader {
    JsonReader Object;

    template <class T>
    void operator()(std::string_view name, T& field) const {
        const auto member = Object.Member(name);
        try {
            if (member) ReadJsonValue(*member, field);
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
        if (!std::in_range<T>(number)) throw JsonError(std::to_string(number) + " is out of range");
        return static_cast<T>(number);
    }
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
void ReadNullable(JsonReader json, T& value) {
    if (json.IsNull()) return value.reset();
    using Target = std::remove_cvref_t<decltype(*value)>;
    if constexpr (requires { value.emplace(); }) {
        if (!value) value.emplace();
    } else {
        value = std::make_unique<Target>();
    }
    ReadJsonValue(json, *value);
}

template <class T>
void ReadCollection(JsonReader json, T& value) {
    value = T{};
    if (json.IsNull()) return;
    if constexpr (Map<T>) {
        json.ForEachMember([&](const std::string& key, JsonReader member) {
            ReadJsonValue(member, value[KeyFromText<typename T::key_type>(key)]);
        });
    } else if constexpr (Stack<T>) {
        std::vector<typename T::value_type> topFirst;
        ReadCollection(json, topFirst);
        for (; !topFirst.empty(); topFirst.pop_back()) value.push(std::move(topFirst.back()));
    } else {
        json.ForEachElement([&](JsonReader element) {
            typename T::value_type item{};
            ReadJsonValue(element, item);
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

/// Reads into `value`. A member missing from the JSON keeps what it had; null empties a text or a collection and
/// leaves a record alone.
template <class T>
void ReadJsonValue(JsonReader json, T& value) {
    if constexpr (std::is_same_v<T, engine::Json>) {
        json.CopyTo(value);
    } else if constexpr (requires { value.ReadJson(json); }) {
        value.ReadJson(json);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = json.Boolean();
    } else if constexpr (std::is_enum_v<T>) {
        value = json.IsText() ? JsonDetail::KeyFromText<T>(json.Text()) : JsonDetail::Narrow<T>(json.Integer());
    } else if constexpr (std::is_integral_v<T>) {
        value = JsonDetail::Narrow<T>(json.Integer());
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(json.Number());
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = json.IsNull() ? std::string() : json.Text();
    } else if constexpr (JsonDetail::Record<T>) {
        JsonDetail::FieldReader reader{json};
        if (!json.IsNull()) value.VisitFields(reader);
    } else if constexpr (JsonNullable<T>) {
        JsonDetail::ReadNullable(json, value);
    } else {
        JsonDetail::ReadCollection(json, value);
    }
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
