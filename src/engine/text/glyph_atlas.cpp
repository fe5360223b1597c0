/*
 * Caches rendered glyphs on shared pages, so that each is drawn once for its font, raster size and
 * outline. Get rounds the size and outline to a few steps, looks the result up, and on a miss has
 * the font render it and Pack copy it to the page. Pack fills rows from the top of the page and
 * calls StartPage when the next row has no room.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kPageSize = 512;
constexpr int kMostPages = 48;
/// Transparent texels around each glyph, for the filter to fade into.
constexpr int kMargin = 1;
constexpr float kOutlineStepsPerPixel = 4.0f;

/// Glyphs come in a few sizes and are drawn reduced, so text stays smooth while it moves and grows.
int RasterSize(float screenPixels) {
    constexpr std::array kSizes{16, 22, 30, 40, 54, 72, 96, 128, 176, 240};
    constexpr float kOversampling = 1.45f;
    // A size of 28 asks for 40.6 and gets 54. The search leaves out the last entry, so whatever is
    // larger than the others gets 240.
    return *std::lower_bound(kSizes.begin(), kSizes.end() - 1, screenPixels * kOversampling);
}

}  // namespace

// The reference holds until a later call that starts a page past the limit, since that empties the
// map.
const GlyphAtlas::Entry& GlyphAtlas::Get(const Font& font, unsigned glyph, float screenPixelsPerEm, float outlineEms) {
    const int size = RasterSize(screenPixelsPerEm);
    // Quarter pixels keep close outlines on one entry: 3.86 pixels become 15 steps, or 3.75.
    const float outlineSteps = std::round(outlineEms * static_cast<float>(size) * kOutlineStepsPerPixel);
    const std::tuple key{&font, glyph, size, static_cast<int>(outlineSteps)};
    if (const auto known = entries_.find(key); known != entries_.end()) return known->second;
    // Packing comes before the insertion because it may clear the map; the new entry then
    // survives.
    Entry entry = Pack(font.Render(glyph, size, outlineSteps / kOutlineStepsPerPixel), size);
    return entries_[key] = std::move(entry);
}

GlyphAtlas::Entry GlyphAtlas::Pack(const GlyphBitmap& glyph, int pixelsPerEm) {
    const Bitmap& ink = glyph.Pixels;
    const int width = ink.Width + 2 * kMargin;
    const int height = ink.Height + 2 * kMargin;
    if (ink.Pixels.empty() || std::max(width, height) > kPageSize) return {};
    if (x_ + width > kPageSize) {
        y_ += rowHeight_;
        x_ = rowHeight_ = 0;
    }
    if (!page_ || y_ + height > kPageSize) StartPage();

    Bitmap& page = page_->Edit();
    for (int row = 0; row < ink.Height; ++row)
        std::copy(ink.At(0, row), ink.At(ink.Width, row), page.At(x_ + kMargin, y_ + kMargin + row));
    const Vec2 size(width, height);
    // Rows are filled from the top but texture coordinates rise from the bottom, so the first
    // glyph, 42 high with its margins, starts at 470.
    const Vec2 onPage(x_, kPageSize - y_ - height);
    const Vec2 fromPen = glyph.Corner - float{kMargin};
    const auto em = static_cast<float>(pixelsPerEm);
    x_ += width;
    rowHeight_ = std::max(rowHeight_, height);
    return {
        page_, {onPage / float{kPageSize}, (onPage + size) / float{kPageSize}}, {fromPen / em, (fromPen + size) / em}};
}

void GlyphAtlas::StartPage() {
    if (++pageCount_ > kMostPages) {
        // Entries go all at once. A page lives on while something else still holds its texture.
        entries_.clear();
        pageCount_ = 1;
    }
    page_ = std::make_shared<Texture>(Bitmap::Blank(kPageSize, kPageSize));
    page_->Mipmapped = false;
    x_ = y_ = rowHeight_ = 0;
}

}  // namespace engine
