/*
 * Picks a font for each character, turns runs of text into placed glyphs and draws single glyphs
 * as alpha bitmaps. Fonts::For reads the fallback order of a weight once and opens fonts down that
 * list until one has the character. The caller passes text to that font's Shape, then the glyph
 * ids that come back to its Render. HarfBuzz and FreeType each read the same file, so an id has a
 * meaning only with the font that shaped it. All fonts share one FreeType library, which must
 * outlive them.
 */
#include "engine/text/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/device.h"
#include "engine/core/file.h"
#include "engine/core/json_fwd.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace engine {
namespace {

/// FreeType counts in sixty-fourths of a pixel.
constexpr float kSubpixels = 64.0f;
/// The most bytes of the list of fonts, a few hundred in use.
constexpr std::uintmax_t kLargestFontIndex = 1 << 20;

std::filesystem::path FontFile(const std::string& name) {
    return Device().ContentFolder / "Resources" / "fonts" / name;
}

// Replaces the glyph with the outer border of its stroke, which frees the old outline. When no
// stroker can be made, the glyph stays as it was and is drawn without growth.
void Grow(FT_Library library, FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    // The radius is in FreeType's units: 3.75 pixels become 240.
    FT_Stroker_Set(stroker, std::lround(pixels * kSubpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap ToBitmap(const FT_BitmapGlyphRec& glyph) {
    Bitmap pixels = Bitmap::Blank(static_cast<int>(glyph.bitmap.width), static_cast<int>(glyph.bitmap.rows));
    std::ranges::fill(pixels.Pixels, UINT8_MAX);
    for (int y = 0; y < pixels.Height; ++y) {
        // FreeType's coverage goes into alpha alone, over white, so that a tint can colour the
        // glyph later. Rows are stepped by the pitch, which may differ from the width.
        for (int x = 0; x < pixels.Width; ++x) pixels.At(x, y)[3] = glyph.bitmap.buffer[y * glyph.bitmap.pitch + x];
    }
    // FreeType gives the top edge above the baseline, so a glyph with top 30 and height 40 has its
    // lower edge at -10.
    const Vec2 corner(glyph.left, glyph.top - pixels.Height);
    return {std::move(pixels), corner};
}

}  // namespace

Font::Font(FT_Library library, const std::string& file) : library_(library) {
    if (FT_New_Face(library, file.c_str(), 0, &face_) != 0) throw std::runtime_error("not a font");
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    shaper_ = hb_font_create(face);
    // The shaper holds its own reference to the face, and the face to the blob, so these two can
    // be let go here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() {
    hb_font_destroy(shaper_);
    FT_Done_Face(face_);
}

bool Font::Has(char32_t character) const {
    return FT_Get_Char_Index(face_, character) != 0;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), length, 0, length);
    // The direction is set before the guess, which fills in only what is still unset, here the
    // script and language.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    // Without the "fi" ligature and its kin, Latin letters keep vertices of their own.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(shaper_, buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const float em = face_->units_per_EM;
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        // The shaper was given no scale, so it answers in font units: an advance of 600 in a font
        // of 1000 units per em becomes 0.6. The cluster is an index into the text passed in, which
        // the caller must shift if that was part of a longer one.
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster),
                          static_cast<float>(places[i].x_advance) / em,
                          Vec2(places[i].x_offset, places[i].y_offset) / em});
    }
    return glyphs;
}

// Returns an empty bitmap when any step fails. The pixel size is state of the shared face, so it
// is set on each call. Embedded bitmaps are refused because the stroker needs an outline.
GlyphBitmap Font::Render(unsigned id, int pixelsPerEm, float outlinePixels) const {
    FT_Glyph glyph = nullptr;
    if (FT_Set_Pixel_Sizes(face_, 0, pixelsPerEm) != 0 ||
        FT_Load_Glyph(face_, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face_->glyph, &glyph) != 0)
        return {};
    if (outlinePixels > 0.0f) Grow(library_, glyph, outlinePixels);
    GlyphBitmap bitmap;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        bitmap = ToBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    // On success the conversion has already freed the outline and put the bitmap glyph in its
    // place, and on failure the outline is still there, so this one call frees whichever is left.
    FT_Done_Glyph(glyph);
    return bitmap;
}

Fonts::Fonts() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
}

Fonts::~Fonts() {
    // The fonts must close their faces while the library still exists; left to the member's own
    // destructor, they would close after it.
    open_.clear();
    FT_Done_FreeType(library_);
}

void Fonts::Prefer(const std::string& language) {
    language_ = language;
    // Only the orders are dropped, to be read again for the new language. Open fonts stay, so Font
    // pointers held elsewhere remain valid.
    orderByBold_.clear();
}

std::vector<std::string> Fonts::ReadOrder(const char* weight) const {
    try {
        const Json index = ParseJson(ReadFile(FontFile("fonts.json"), kLargestFontIndex).value_or(""));
        auto order = index.at(weight).get<std::vector<std::string>>();
        const Json preferred = index.value("preferred", Json::object()).value(language_, Json::object());
        // With the list A, B and the preferred font C, the order becomes C, A, B.
        if (preferred.contains(weight)) order.insert(order.begin(), preferred.at(weight).get<std::string>());
        return order;
    } catch (const Json::exception& error) {
        Log::Error("Cannot read {}: {}", FontFile("fonts.json").string(), error.what());
        return {};
    }
}

const Font* Fonts::Open(const std::string& name) {
    // The empty entry goes in before the font is opened. If opening throws, the null stays, so a
    // bad file is logged once and not tried again.
    const auto [entry, isNew] = open_.try_emplace(name);
    try {
        if (isNew) entry->second = std::make_unique<Font>(library_, FontFile(name).string());
    } catch (const std::runtime_error& error) {
        Log::Error("Cannot read {}: {}", FontFile(name).string(), error.what());
    }
    return entry->second.get();
}

const Font* Fonts::For(char32_t character, bool bold) {
    const auto [order, isNew] = orderByBold_.try_emplace(bold);
    if (isNew) order->second = ReadOrder(bold ? "bold" : "regular");
    const Font* first = nullptr;
    for (const std::string& name : order->second) {
        const Font* font = Open(name);
        if (font && font->Has(character)) return font;
        // Fonts that did not open are null and are passed over, so the fallback is the first one
        // that opened.
        if (!first) first = font;
    }
    return first;
}

}  // namespace engine
