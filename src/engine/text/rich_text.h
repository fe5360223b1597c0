#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A character with what the tags around it say.
struct StyledCharacter {
    bool IsSpace() const { return Code == U' ' || Code == U'\n' || Code == U'\t' || Code == U'\u3000'; }

    char32_t Code = 0;
    /// A factor on the text's size.
    float Scale = 1.0f;
    bool Bold = false;
    std::optional<Color> Tint;
    /// The number of the picture that stands in its place.
    std::optional<int> Sprite;
};

/// Decodes UTF-8 and, when asked, the tags. What is not a well-formed tag stays text.
std::vector<StyledCharacter> ParseText(std::string_view text, float size, bool bold, bool withTags);

}  // namespace engine
