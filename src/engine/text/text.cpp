/*
 * Keeps a text's layout up to date and draws it. Every query goes through Layout, which compares a
 * fresh TextRequest with the one the layout was made from and builds a new layout only when they
 * differ. Per-character looks are stored apart from the layout, by character index, and LookOf
 * merges them with tags and the text's tint while drawing.
 */
#include "engine/text/text.h"

#include "engine/core/global.h"
#include "engine/graphics/draw_list.h"
#include "engine/scene/fields.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

/// How far an inline picture, which is one em high, reaches below the baseline.
constexpr float kPictureDrop = 0.14f;

// Everything that shapes the layout must be in here, or a change to it would go unnoticed. The
// tint and outline are left out, so animating them costs no new layout. The language is in because
// it changes which fonts are picked.
TextRequest RequestOf(const Text& text) {
    return {text.Value,
            text.SpritePath,
            Global<Fonts>().Language(),
            text.GetNode().GetRect(),
            text.Size,
            text.MinSize,
            text.LineSpacing,
            text.Align,
            text.Bold,
            text.Wrap,
            text.RichText};
}

const TextLayout& Refresh(std::shared_ptr<const TextLayout>& layout, TextRequest request) {
    if (!layout || layout->Request != request) layout = std::make_shared<TextLayout>(std::move(request));
    return *layout;
}

}  // namespace

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("Value", &Text::Value).Add("Size", &Text::Size).Add("MinSize", &Text::MinSize).Add("Bold", &Text::Bold);
    // The names stand in the order of TextAlign's values.
    fields.Add("Align", &Text::Align,
               {"Left", "Center", "Right", "TopLeft", "Top", "TopRight", "BottomLeft", "Bottom", "BottomRight"});
    fields.Add("Wrap", &Text::Wrap).Add("RichText", &Text::RichText).Add("LineSpacing", &Text::LineSpacing);
    fields.Add("OutlineWidth", &Text::OutlineWidth).Add("OutlineColor", &Text::OutlineColor);
    fields.Add("SpritePath", &Text::SpritePath);
}
ENGINE_COMPONENT(Text);

const TextLayout& Text::Layout() {
    // Looks belong to character indices of the old value, so they go with it. A change of size or
    // box keeps them.
    if (layout_ && layout_->Request.Value != Value) ResetCharacterLooks();
    return Refresh(layout_, RequestOf(*this));
}

// Uses a layout of its own, so that asking does not discard the one being drawn. No minimum size
// means no shrinking, a height of 0 sets no limit, and a box at the origin means that moving the
// node changes nothing.
Vec2 Text::PreferredSize() {
    TextRequest request = RequestOf(*this);
    request.MinSize = 0.0f;
    request.Box = {Vec2{0.0f}, {request.Box.Size().x, 0.0f}};
    const TextLayout& layout = Refresh(preferredLayout_, std::move(request));
    return {layout.NaturalWidth, layout.Bounds.Size().y};
}

Rect Text::Bounds() {
    return Layout().Bounds;
}

float Text::FittedSize() {
    return Layout().FittedSize;
}

int Text::CharacterCount() {
    return static_cast<int>(Layout().Characters.size());
}

bool Text::IsCharacterVisible(int index) {
    return !Layout().Characters.at(index).IsSpace();
}

void Text::SetCharacterLook(int index, Vec2 offset, Color color) {
    // Counting the characters refreshes the layout first, so looks of an old value are cleared
    // before this one is stored.
    if (index >= 0 && index < CharacterCount()) looks_[index] = {offset, color};
}

Color Text::CharacterColor(int index) {
    // LookOf reads the layout as it stands, so it must exist and be current.
    Layout();
    return LookOf(index).Tint;
}

// A look that was set wins outright. A tag replaces the text's colour but is still multiplied by
// its alpha, so fading the text fades tagged characters: 0.8 under 0.5 gives 0.4.
Text::Look Text::LookOf(int index) const {
    if (const auto look = looks_.find(index); look != looks_.end()) return look->second;
    const std::optional<Color>& tagged = layout_->Characters.at(index).Tint;
    return {Vec2{0.0f}, tagged ? *tagged * Color{1.0f, 1.0f, 1.0f, Tint.a} : Tint};
}

void Text::Draw(DrawList& list) {
    const TextLayout& layout = Layout();
    if (layout.FittedSize <= 0.0f) return;
    // All outlines go down before any glyph, so that no outline covers a neighbour's ink.
    if (OutlineWidth > 0.0f) DrawGlyphs(list, layout, true);
    DrawGlyphs(list, layout, false);
}

void Text::DrawGlyphs(DrawList& list, const TextLayout& layout, bool outline) {
    GlyphAtlas& atlas = Global<GlyphAtlas>();
    const float pixelsPerUnit = list.PixelsPerUnit();
    for (const TextLayout::Glyph& glyph : layout.Glyphs) {
        const float em = layout.FittedSize * layout.Characters[glyph.Shape.Character].Scale;
        const Look look = LookOf(glyph.Shape.Character);
        const Color fade{1.0f, 1.0f, 1.0f, look.Tint.a};
        // Maps ems to the node's units, with the pen as the origin.
        const Affine place{{em, 0.0f}, {0.0f, em}, glyph.Pen + look.Offset};
        if (glyph.Face) {
            // The entry is used before the next Get, which may empty the atlas. The outline is
            // given in ems: a width of 2 at an em of 28 is about 0.071.
            const auto& ink =
                atlas.Get(*glyph.Face, glyph.Shape.Id, em * pixelsPerUnit, outline ? OutlineWidth / em : 0.0f);
            list.AddQuad({ink.Page, outline ? OutlineColor * fade : look.Tint}, ink.Area, ink.Uv, place);
        } else if (glyph.Picture && !outline) {
            const Rect area{{0.0f, -kPictureDrop}, {glyph.Shape.Advance, 1.0f - kPictureDrop}};
            list.AddQuad({glyph.Picture, fade}, area, kWholeTexture, place);
        }
    }
}

void SetTextLanguage(const std::string& language) {
    // The language is part of each request, so existing texts lay themselves out again at their
    // next query or drawing.
    Global<Fonts>().Prefer(language);
}

}  // namespace engine
