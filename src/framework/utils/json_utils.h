#pragma once

#include "engine/core/log.h"
#include "framework/namespaces.h"
#include "framework/utils/json_mapping.h"
#include "framework/utils/text_utils.h"

/// All JSON text of the game. Records declare their members with JSON_FIELDS.
namespace Tovrin::Framework::JsonUtils {

enum class Formatting { None, Indented };

template <class T>
std::string ToJson(const T& value, Formatting formatting = Formatting::None) {
    return JsonWriter::Print(formatting == Formatting::Indented, [&](JsonWriter json) { WriteJsonValue(json, value); });
}

/// Throws JsonError on bad text. "null" is bad text too, unless T is an optional or a smart pointer.
template <class T>
T FormJson(std::string_view text) {
    T value{};
    JsonReader::Parse(text, [&](JsonReader json) {
        if (json.IsNull() && !JsonNullable<T>) throw JsonError("expected a value but found null");
        ReadJsonValue(json, value);
    });
    return value;
}

/// The forgiving parse: on bad text it empties `data`, logs a warning and returns false.
template <class T>
bool FormJson(std::string_view text, T& data) {
    try {
        data = FormJson<T>(text);
        return true;
    } catch (const JsonError& error) {
        data = T{};
        Log::Warning("Json Failed: {} in {}", error.what(), Excerpt(text));
        return false;
    }
}

/// A std::stack is written top first and read back in its order, at any depth.
template <class T>
std::string ToJsonOfStack(const T& value) {
    return ToJson(value);
}

template <class T>
T FormJsonOfStack(std::string_view text) {
    return FormJson<T>(text);
}

}  // namespace Tovrin::Framework::JsonUtils
