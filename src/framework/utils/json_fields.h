#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

/// Inside a record, names the members that are written to and read from JSON, under their own names:
///
///     struct Level { int version = 0; std::vector<std::string> data; JSON_FIELDS(version, data) };
///
/// A derived record lists its base's members too. A member whose JSON name differs needs the function written out,
/// with `visit("jsonName", member)`. The reading and writing itself is in "framework/utils/json_utils.h".
/// `Fields()` gives the same members as a tuple of references, in the same order, so that the members of two records
/// pair up by type.
///
/// A whole number read from JSON is a count or an index, 0 to the largest int (or the largest value of a wider type),
/// unless its record says otherwise with pointers to members: `static constexpr std::tuple Signed{...}` lists those
/// that may be below zero and take any value of their type, `static constexpr std::array Switches{...}` those that
/// are 0 or 1, and `static constexpr std::tuple Times{...}` those that are times, seconds since 1970 within the real
/// calendar, from 2000 up to 2100. The range holds for the numbers inside a member too, the elements of a list and the
/// values of a map.
#define JSON_FIELDS(...)                                                   \
    template <class Visitor>                                               \
    void VisitFields(Visitor& visit) {                                     \
        ::Tovrin::Framework::VisitNamed(visit, #__VA_ARGS__, __VA_ARGS__); \
    }                                                                      \
    auto Fields() {                                                        \
        return std::tie(__VA_ARGS__);                                      \
    }                                                                      \
    auto Fields() const {                                                  \
        return std::tie(__VA_ARGS__);                                      \
    }

/// Beside an enum, names its members: `ENUM_NAMES(Suit, Club, Heart)`. JSON then uses the names for map keys and
/// accepts them for values (which are still written as integers), and `EnumName` and `ParseEnum` work.
#define ENUM_NAMES(Enum, ...)                                                   \
    inline auto NamesOfEnum(Enum) {                                             \
        using enum Enum;                                                        \
        return ::Tovrin::Framework::PairWithNames(#__VA_ARGS__, {__VA_ARGS__}); \
    }

namespace Tovrin::Framework {

/// The range of a whole number read from JSON; see JSON_FIELDS.
enum class NumberKind { Count, Signed, Switch, Time };

/// The first and the past-last second of a time read from JSON: 2000-01-01 and 2100-01-01.
inline constexpr long long kFirstJsonTime = 946'684'800;
inline constexpr long long kPastLastJsonTime = 4'102'444'800;

/// Takes the first name off a comma-separated list.
std::string_view TakeName(std::string_view& names);

template <class Visitor, class... Members>
void VisitNamed(Visitor& visit, std::string_view names, Members&... members) {
    (visit(TakeName(names), members), ...);
}

template <class Enum>
auto PairWithNames(std::string_view names, std::initializer_list<Enum> values) {
    std::vector<std::pair<Enum, std::string_view>> pairs;
    for (const Enum value : values) pairs.emplace_back(value, TakeName(names));
    return pairs;
}

template <class Enum>
concept NamedEnum = requires(Enum value) {
    NamesOfEnum(value);
};

/// The member's name, or its number when it has none.
template <class Enum>
std::string EnumName(Enum value) {
    if constexpr (NamedEnum<Enum>) {
        for (const auto& [member, name] : NamesOfEnum(value)) {
            if (member == value) return std::string(name);
        }
    }
    return std::to_string(static_cast<long long>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum([[maybe_unused]] std::string_view text) {
    if constexpr (NamedEnum<Enum>) {
        for (const auto& [member, name] : NamesOfEnum(Enum{})) {
            if (name == text) return member;
        }
    }
    return std::nullopt;
}

}  // namespace Tovrin::Framework
