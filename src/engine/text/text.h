#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

struct TextLayout;

/// The first three are centred vertically.
enum class TextAlign { Left, Center, Right, TopLeft, Top, TopRight, BottomLeft, Bottom, BottomRight };

/// Text in its node's rectangle, in design pixels; in the world, scale the node by 0.01. A side of the rectangle that
/// is 0 sets no limit. The value may hold <color=#RRGGBB[AA]>, <size=N> or <size=N%>, <b>, their closing tags, <br>
/// and <sprite=N>. Every public field is a template field, as are Color, RaycastTarget (off by default), SortingOrder.
class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }
    static void Describe(Fields& fields);

    void Draw(DrawList& list) override;
    /// At full size: the width with no wrapping, and the height when wrapped to the node's width.
    Vec2 PreferredSize() override;
    /// The box that the lines take up as they are drawn, in the node's space.
    Rect Bounds();
    /// The size after shrinking to fit.
    float FittedSize();

    /// Characters are counted without the tags.
    int CharacterCount();
    /// False for white space.
    bool IsCharacterVisible(int index);
    /// Moves and recolours one character's vertices, until the value changes or the looks are reset.
    void SetCharacterLook(int index, Vec2 offset, Color color);
    Color CharacterColor(int index);
    void ResetCharacterLooks() { looks_.clear(); }

    std::string Value;
    float Size = 28.0f;
    /// When above 0, the text shrinks down to this size to fit the rectangle.
    float MinSize = 0.0f;
    TextAlign Align = TextAlign::Center;
    bool Bold = false;
    bool Wrap = true;
    /// When false, tags are shown as they stand, as typed text needs.
    bool RichText = true;
    /// A factor on the distance between lines.
    float LineSpacing = 1.0f;
    float OutlineWidth = 0.0f;
    Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// The picture of <sprite=N>: a path with "{}" in place of N.
    std::string SpritePath;

private:
    struct Look {
        Vec2 Offset;
        Color Tint;
    };

    /// Lays the text out again if anything it depends on has changed.
    const TextLayout& Layout();
    Look LookOf(int index) const;
    void DrawGlyphs(DrawList& list, const TextLayout& layout, bool outline);

    std::shared_ptr<const TextLayout> layout_;
    std::shared_ptr<const TextLayout> preferredLayout_;
    std::map<int, Look> looks_;
};

/// Puts the fonts that "fonts/fonts.json" prefers for a language, such as "ja", first in the fallback order.
void SetTextLanguage(const std::string& language);

}  // namespace engine
