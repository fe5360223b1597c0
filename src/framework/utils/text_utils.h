#pragma once

#include <string>
#include <string_view>

namespace Tovrin::Framework {

/// Lowers the ASCII letters and leaves every other byte alone.
inline std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

}  // namespace Tovrin::Framework
