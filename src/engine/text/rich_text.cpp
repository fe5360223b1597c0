/*
 * Turns UTF-8 with optional tags into a list of styled characters. ParseText offers each possible
 * tag to Parser::Obey, which either changes the current style or adds a character; text that it
 * refuses is decoded one character at a time by TakeCharacter. Each style has its own stack, so
 * tags of different kinds may overlap without closing in order.
 */
#include "engine/text/rich_text.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kBrokenCharacter = U'\uFFFD';
constexpr char32_t kPictureCharacter = U'\uFFFC';

// Takes one character off the front of the text, which must not be empty. The leading ones of the
// first byte give the length: E3 81 82 has three, so 3, 01 and 02 join to U+3042. At least one
// byte is taken, so the caller's loop ends.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const int length = std::countl_one(lead);
    text.remove_prefix(1);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kBrokenCharacter;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit is left in place, as it may begin the next character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kBrokenCharacter;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}

// Succeeds only if the number takes up the whole text, so "12a" gives nothing. The base is passed
// for integers alone.
template <class T, class... Base>
std::optional<T> ParseNumber(std::string_view text, Base... base) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
    const bool hasAlpha = text.size() == std::string_view("#RRGGBBAA").size();
    if (!text.starts_with('#') || !(hasAlpha || text.size() == std::string_view("#RRGGBB").size())) return std::nullopt;
    const auto number = ParseNumber<std::uint32_t>(text.substr(1), 16);
    if (!number) return std::nullopt;
    // Six digits are moved up to make room for full alpha: FF8000 becomes FF8000FF.
    const std::uint32_t rgba = hasAlpha ? *number : *number << 8 | 0xFF;
    return Color(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF) / 255.0f;
}

std::optional<float> ParseScale(std::string_view text, float size) {
    const bool percent = text.ends_with('%');
    const auto number = ParseNumber<float>(text.substr(0, text.size() - percent));
    // For a text of size 28, "42" and "150%" both give 1.5. An empty optional compares as less
    // than zero, so a malformed number is refused too.
    return number > 0.0f ? std::optional(*number / (percent ? 100.0f : size)) : std::nullopt;
}

/// A style that opening tags override and closing tags restore.
template <class T>
struct Nested {
    template <class U>
    bool Open(const std::optional<U>& value) {
        // The new value replaces the outer one rather than combining with it: 50% inside 50% is
        // still half the text's size. Without a value nothing changes, and the false result leaves
        // the tag as text.
        if (value) Values.push_back(*value);
        return value.has_value();
    }
    bool Close() {
        // The first value is the text's own style and stays, so that back() has something to
        // return. A closing tag with no opening one is swallowed.
        if (Values.size() > 1) Values.pop_back();
        return true;
    }

    std::vector<T> Values;
};

struct Parser {
    bool Add(char32_t code, std::optional<int> sprite = {}) {
        Characters.push_back({code, Scale.Values.back(), Bold.Values.back(), Tint.Values.back(), sprite});
        return true;
    }

    // Returns whether the tag was understood; if not, the style and the characters are as before.
    bool Obey(std::string_view tag) {
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with("color=")) return Tint.Open(ParseColor(value));
        if (tag.starts_with("size=")) return Scale.Open(ParseScale(value, Size));
        if (tag.starts_with("sprite="))
            return ParseNumber<int>(value) && Add(kPictureCharacter, ParseNumber<int>(value));
        if (tag == "b") return Bold.Open(std::optional(true));
        if (tag == "/color") return Tint.Close();
        if (tag == "/size") return Scale.Close();
        if (tag == "/b") return Bold.Close();
        return tag == "br" && Add(U'\n');
    }

    float Size;
    Nested<bool> Bold;
    Nested<float> Scale{{1.0f}};
    Nested<std::optional<Color>> Tint{{std::nullopt}};
    std::vector<StyledCharacter> Characters;
};

}  // namespace

std::vector<StyledCharacter> ParseText(std::string_view text, float size, bool bold, bool withTags) {
    Parser parser{size, {{bold}}};
    while (!text.empty()) {
        // In "<<b>x" the first tag reads as "<b", which is refused, so one "<" becomes text and
        // the next round finds the real tag.
        const std::size_t tagEnd = withTags && text.front() == '<' ? text.find('>') : std::string_view::npos;
        if (tagEnd != std::string_view::npos && parser.Obey(text.substr(1, tagEnd - 1))) {
            text.remove_prefix(tagEnd + 1);
        } else if (const char32_t code = TakeCharacter(text); code != U'\r') {
            parser.Add(code);
        }
    }
    return std::move(parser.Characters);
}

}  // namespace engine
