#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/namespaces.h"
#include "framework/utils/json_mapping.h"

// Values that the game server sends are checked against what their keys mean before the game takes them. A value
// that cannot be what its key means is refused with one warning, and the value in force stays.

namespace Tovrin::Common {

/// The longest identifier that the server may send: a session, an area code, an ad unit.
inline constexpr std::size_t kMaxServerIdLength = 256;

/// Whether `text` can be an identifier of the server: at most 256 bytes, without control characters.
bool CanBeServerId(std::string_view text);
/// The same, and one that cannot is logged as the server's `key` that is not taken.
bool IsUsableServerId(std::string_view key, std::string_view text);

namespace ServerValueDetail {

inline constexpr const char* kNotAnId = "it is over 256 bytes or holds control characters";

/// Logs the one warning of a refused value.
void WarnRefused(std::string_view key, JsonReader value, std::string_view why);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// Takes `json` into `field` when it can be what the member means, else says why not. Numbers of the server are
/// counts, durations, hours and switches: never negative, and for whole numbers never beyond the largest int, which is
/// where a -1 sent as an unsigned number lands.
template <class Field>
std::optional<std::string> Take(JsonReader json, Field& field, bool isSwitch) {
    if constexpr (IsOptional<Field>::value) {
        if (json.IsNull()) {
            field.reset();
            return std::nullopt;
        }
        typename Field::value_type value{};
        auto why = Take(json, value, isSwitch);
        if (!why) field = std::move(value);
        return why;
    } else if constexpr (std::is_same_v<Field, bool>) {
        field = json.Boolean();
    } else if constexpr (std::is_enum_v<Field>) {
        Field value{};
        ReadJsonValue(json, value);
        if constexpr (NamedEnum<Field>) {
            const auto names = NamesOfEnum(value);
            if (std::ranges::none_of(names, [value](const auto& named) { return named.first == value; })) {
                return "it is not one of its values";
            }
        }
        field = value;
    } else if constexpr (std::is_integral_v<Field>) {
        const std::int64_t number = json.Integer();
        const std::int64_t highest = isSwitch ? 1 : std::numeric_limits<int>::max();
        if (number < 0 || number > highest) {
            return isSwitch ? "a switch is 0 or 1" : "it is outside 0 to " + std::to_string(highest);
        }
        field = static_cast<Field>(number);
    } else if constexpr (std::is_floating_point_v<Field>) {
        const double number = json.Number();
        if (!(number >= 0 && number <= std::numeric_limits<Field>::max())) return "it is negative or too large";
        field = static_cast<Field>(number);
    } else if constexpr (std::is_same_v<Field, std::string>) {
        std::string text = json.IsNull() ? std::string() : json.Text();
        if (!CanBeServerId(text)) return kNotAnId;
        field = std::move(text);
    } else {
        ReadJsonValue(json, field);
    }
    return std::nullopt;
}

template <class T>
bool IsSwitch(std::string_view name) {
    if constexpr (requires { T::Switches; }) {
        return std::ranges::find(T::Switches, name) != T::Switches.end();
    } else {
        return false;
    }
}

}  // namespace ServerValueDetail

/// A record as the server sent it, each member checked on its own. A record lists the members that are switches,
/// 0 or 1, in `static constexpr std::array Switches`.
template <class T>
class ServerRecord {
public:
    void ReadJson(JsonReader json) {
        sent_ = T{};
        refused_.clear();
        const auto read = [&](std::string_view name, auto& field) {
            const auto member = json.Member(name);
            if (!member) return;
            std::optional<std::string> why;
            try {
                why = ServerValueDetail::Take(*member, field, ServerValueDetail::IsSwitch<T>(name));
            } catch (const JsonError& error) {
                why = error.what();
            }
            if (!why) return;
            ServerValueDetail::WarnRefused(name, *member, *why);
            refused_.emplace_back(name);
        };
        sent_.VisitFields(read);
    }

    /// The record that takes the place of `inForce`: the members that were sent and taken, the defaults of those that
    /// were not sent, and the values in force of those that were refused.
    T Over(const T& inForce) const {
        T record = sent_;
        T inForceCopy = inForce;
        std::vector<const void*> kept;
        const auto collect = [&](std::string_view, const auto& field) { kept.push_back(&field); };
        inForceCopy.VisitFields(collect);
        std::size_t index = 0;
        const auto restore = [&](std::string_view name, auto& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            const auto* same = static_cast<const Field*>(kept[index++]);
            if (std::ranges::find(refused_, name) != refused_.end()) field = *same;
        };
        record.VisitFields(restore);
        return record;
    }

private:
    T sent_{};
    std::vector<std::string> refused_;
};

}  // namespace Tovrin::Common
