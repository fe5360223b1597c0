#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Tovrin::Common {

/// The lowest value of an enum that `EnumName` looks at. Specialise it for an enum that starts higher.
template <class E>
inline constexpr int kFirstEnumValue = -1;

namespace detail {

inline constexpr int kEnumNameRange = 64;

/// Cuts the member's name out of the compiler's text for this instantiation; empty when `Value` has no member.
template <auto Value>
constexpr std::string_view MemberName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("Value = ") + std::string_view("Value = ").size());
    text = text.substr(0, text.find_first_of(";]"));
    return text.starts_with('(') ? std::string_view() : text.substr(text.rfind(':') + 1);
}

template <class E, int... Offsets>
constexpr auto MemberNames(std::integer_sequence<int, Offsets...>) {
    return std::array{MemberName<static_cast<E>(kFirstEnumValue<E> + Offsets)>()...};
}

}  // namespace detail

/// The name of a scoped enum's member, as reports and logs carry it; the number for a value without a member.
template <class E>
std::string EnumName(E value) {
    static constexpr auto kNames = detail::MemberNames<E>(std::make_integer_sequence<int, detail::kEnumNameRange>());
    const long index = static_cast<long>(value) - kFirstEnumValue<E>;
    if (index < 0 || index >= detail::kEnumNameRange || kNames[index].empty()) {
        return std::to_string(static_cast<int>(value));
    }
    return std::string(kNames[index]);
}

}  // namespace Tovrin::Common
