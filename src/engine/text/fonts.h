#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/texture.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

/// A glyph as the shaper placed it, in ems.
struct ShapedGlyph {
    unsigned Id = 0;
    /// The index of the first character that it stands for.
    int Character = 0;
    float Advance = 0.0f;
    Vec2 Offset{0.0f};
};

/// A glyph's picture, and its lower left corner in pixels from the pen.
struct GlyphBitmap {
    Bitmap Pixels;
    Vec2 Corner{0.0f};
};

/// One font file.
class Font {
public:
    /// Throws std::runtime_error when the file is not a font.
    Font(FT_LibraryRec_* library, const std::string& file);
    Font(const Font&) = delete;
    ~Font();

    bool Has(char32_t character) const;
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    /// White on transparent, grown on every side by the outline.
    GlyphBitmap Render(unsigned glyph, int pixelsPerEm, float outlinePixels) const;

private:
    FT_LibraryRec_* library_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
};

/// The run's fonts in fallback order, as the built-in "fonts/fonts.json" lists them. Each is opened on first use.
class Fonts {
public:
    Fonts();
    Fonts(const Fonts&) = delete;
    ~Fonts();

    void Prefer(const std::string& language);
    const std::string& Language() const { return language_; }
    /// The first font that has the character, else the first font. Null when there are none.
    const Font* For(char32_t character, bool bold);

private:
    std::vector<std::string> ReadOrder(const char* weight) const;
    const Font* Open(const std::string& name);

    FT_LibraryRec_* library_ = nullptr;
    std::string language_;
    std::map<bool, std::vector<std::string>> orderByBold_;
    std::map<std::string, std::unique_ptr<Font>> open_;
};

}  // namespace engine
