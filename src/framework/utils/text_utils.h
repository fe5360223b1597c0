#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Framework {

/// Lowers the ASCII letters and leaves every other byte alone.
inline std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

/// The pieces between the separators, empty ones included; there is always at least one.
inline std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char letter : text) {
        if (letter == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += letter;
        }
    }
    return pieces;
}

/// The most of a text from outside that one line of the log shows.
inline constexpr std::size_t kLogExcerptBytes = 160;

/// The start of a text from outside, fit for one line of the log: bytes that are not printable ASCII are written as
/// \\xNN, and a long text is cut at `most` bytes with its full length after it.
inline std::string Excerpt(std::string_view text, std::size_t most = kLogExcerptBytes) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string excerpt;
    for (const char letter : text.substr(0, most)) {
        const auto byte = static_cast<unsigned char>(letter);
        if (byte >= ' ' && byte < 0x7f && byte != '\\') {
            excerpt += letter;
        } else {
            excerpt += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    if (text.size() > most) excerpt += "... (" + std::to_string(text.size()) + " bytes)";
    return excerpt;
}

inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace Tovrin::Framework
