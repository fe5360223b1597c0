#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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
/// counts, durations, hours and switches: never negative, and whole numbers are held to the range of their kind (see
/// JSON_FIELDS).
template <class Field>
std::optional<std::string> Take(JsonReader json, Field& field, NumberKind kind) {
    if constexpr (IsOptional<Field>::value) {
        if (json.IsNull()) {
            field.reset();
            return std::nullopt;
        }
        typename Field::value_type value{};
        auto why = Take(json, value, kind);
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
        if (auto why = JsonDetail::RangeComplaint<Field>(number, kind)) return why;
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

}  // namespace ServerValueDetail

/// A record as the server sent it, each member checked on its own. A record declares the ranges of its whole numbers
/// as the mapping reads them (see JSON_FIELDS).
template <class T>
class ServerRecord {
    using Members = decltype(std::declval<T&>().Fields());
    static constexpr std::size_t kCount = std::tuple_size_v<Members>;

public:
    void ReadJson(JsonReader json) {
        sent_ = T{};
        refused_ = {};
        const auto read = [&](std::string_view name, auto& field) {
            const std::size_t place = PlaceOf(field);
            const auto member = json.Member(name);
            if (!member) return;
            std::optional<std::string> why;
            try {
                why = ServerValueDetail::Take(*member, field, JsonDetail::KindOf(sent_, field));
            } catch (const JsonError& error) {
                why = error.what();
            }
            if (!why) return;
            ServerValueDetail::WarnRefused(name, *member, *why);
            refused_[place] = true;
        };
        sent_.VisitFields(read);
    }

    /// The record that takes the place of `inForce`: the members that were sent and taken, the defaults of those that
    /// were not sent, and the values in force of those that were refused.
    T Over(const T& inForce) const {
        T record = sent_;
        auto fields = record.Fields();
        const auto kept = inForce.Fields();
        const auto restore = [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            ((refused_[Index] ? void(std::get<Index>(fields) = std::get<Index>(kept)) : void()), ...);
        };
        restore(std::make_index_sequence<kCount>());
        return record;
    }

private:
    template <class Field, std::size_t... Index>
    static constexpr bool Holds(std::index_sequence<Index...>) {
        return (std::is_same_v<std::tuple_element_t<Index, Members>, Field&> || ...);
    }

    /// The place in `Fields()` of the member of `sent_` that the visit names, found by the member itself rather than
    /// by the order of the visit. A member of a type that `Fields()` lacks does not compile.
    template <class Field>
    std::size_t PlaceOf(const Field& field) {
        static_assert(Holds<Field>(std::make_index_sequence<kCount>()), "Fields() lacks a member that the visit names");
        const auto fields = sent_.Fields();
        std::size_t place = kCount;
        const auto find = [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            const auto at = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
                if constexpr (std::is_same_v<std::tuple_element_t<I, Members>, Field&>) {
                    if (&std::get<I>(fields) == &field) place = I;
                }
            };
            (at(std::integral_constant<std::size_t, Index>()), ...);
        };
        find(std::make_index_sequence<kCount>());
        if (place == kCount) throw std::logic_error("Fields() lacks a member that the visit names");
        return place;
    }

    T sent_{};
    /// One for each member of `Fields()`, in its order.
    std::array<bool, kCount> refused_{};
};

}  // namespace Tovrin::Common
