#pragma once

#include <map>
#include <tuple>

#include "engine/text/fonts.h"

namespace engine {

/// Keeps the glyphs that have been drawn, packed in rows on shared textures.
class GlyphAtlas {
public:
    struct Entry {
        /// Null for a glyph with no ink.
        TexturePtr Page;
        Rect Uv;
        /// In ems from the pen.
        Rect Area;
    };

    /// The glyph, fine enough for an em of that many screen pixels.
    const Entry& Get(const Font& font, unsigned glyph, float screenPixelsPerEm, float outlineEms);

private:
    Entry Pack(const GlyphBitmap& glyph, int pixelsPerEm);
    void StartPage();

    /// By font, glyph, size and outline.
    std::map<std::tuple<const Font*, unsigned, int, int>, Entry> entries_;
    TexturePtr page_;
    int pageCount_ = 0;
    int x_ = 0;
    int y_ = 0;
    int rowHeight_ = 0;
};

}  // namespace engine
