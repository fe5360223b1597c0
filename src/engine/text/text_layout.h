#pragma once

#include <string>
#include <vector>

#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"
#include "engine/text/text.h"

namespace engine {

/// Everything that the layout of a text depends on. The fields mean what they mean in Text.
struct TextRequest {
    std::string Value;
    std::string SpritePath;
    std::string Language;
    Rect Box;
    float Size = 0.0f;
    float MinSize = 0.0f;
    float LineSpacing = 1.0f;
    TextAlign Align = TextAlign::Center;
    bool Bold = false;
    bool Wrap = true;
    bool RichText = true;
    bool operator==(const TextRequest&) const = default;
};

/// A text shaped, broken into lines, shrunk to fit and placed in its box.
struct TextLayout {
    /// A glyph of a font, an inline picture or, with neither, a gap.
    struct Glyph {
        ShapedGlyph Shape;
        const Font* Face = nullptr;
        TexturePtr Picture;
        Vec2 Pen{0.0f};
    };

    explicit TextLayout(TextRequest request);

    TextRequest Request;
    std::vector<StyledCharacter> Characters;
    std::vector<Glyph> Glyphs;
    float FittedSize = 0.0f;
    Rect Bounds;
    /// The width of the widest paragraph at full size, unbroken.
    float NaturalWidth = 0.0f;
};

}  // namespace engine
