/*
 * Lays out a text: characters become glyphs, glyphs become lines, and lines are placed in the box.
 * Shape runs once and measures in ems, so Fit can try one size after another by calling Break
 * again without shaping. Break cuts the glyphs into lines with TakeLine, and Place gives each
 * glyph its pen position from the lines of the size that Fit chose. Glyphs refer to characters by
 * index, and lines to glyphs.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/engine.h"

namespace engine {
namespace {

/// In ems. The baseline is where capitals stand in the middle of their line.
constexpr float kLineHeight = 1.25f;
// Measured down from the top of the line, which leaves 0.27 em below the baseline.
constexpr float kBaseline = 0.98f;
constexpr float kShrinkStep = 0.96f;
/// Lets a text fit a box that was made to its measure.
constexpr float kSlack = 0.01f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// A range of glyphs, End excluded. Width leaves out spaces at the end, and Em is the largest em on
// the line, which sets its height.
struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
    float Width = 0.0f;
    float Em = 0.0f;
};

struct Block {
    std::vector<Line> Lines;
    Vec2 Size{0.0f};
    // A word was cut for want of a break; Fit takes this as not fitting.
    bool SplitsWord = false;
};

// Puts the number in place of the first "{}". A picture that is not found is reported and gives
// null, which takes up no width.
TexturePtr LoadPicture(std::string path, int number) {
    if (const std::size_t hole = path.find("{}"); hole != std::string::npos)
        path.replace(hole, 2, std::to_string(number));
    const auto& resolve = Engine::Current().ResolveAsset;
    auto picture = std::dynamic_pointer_cast<Texture>(resolve && !path.empty() ? resolve(path) : nullptr);
    if (!picture) ReportFault(fmt::format("There is no picture '{}' for <sprite={}>", path, number));
    return picture;
}

/// Null for what no font draws.
const Font* FontOf(const StyledCharacter& character) {
    return character.Sprite || character.Code < U' ' ? nullptr : Global<Fonts>().For(character.Code, character.Bold);
}

// Joiners stay in the run before them whatever font they would get alone, since they tell the
// shaper how their neighbours connect.
bool IsJoiner(char32_t code) {
    return code == U'\u200C' || code == U'\u200D';
}

// A picture is one em high, so its advance in ems is its width over its height. Newlines and tabs
// also come here and become gaps of no width, which keeps them in the glyph list for line
// breaking.
TextLayout::Glyph PictureOrGap(const TextLayout& text, int index) {
    const std::optional<int> number = text.Characters[index].Sprite;
    const TexturePtr picture = number ? LoadPicture(text.Request.SpritePath, *number) : nullptr;
    return {{0, index, picture ? picture->Size().x / picture->Size().y : 0.0f}, nullptr, picture};
}

void Shape(TextLayout& text) {
    const int count = static_cast<int>(text.Characters.size());
    for (int next = 0; next < count;) {
        const int first = next;
        const Font* font = FontOf(text.Characters[first]);
        if (!font) {
            text.Glyphs.push_back(PictureOrGap(text, next++));
            continue;
        }
        std::u32string run;
        // The first character matches its own font, so a run has at least one character and the
        // loop moves on.
        while (next < count && (IsJoiner(text.Characters[next].Code) || FontOf(text.Characters[next]) == font))
            run += text.Characters[next++].Code;
        for (ShapedGlyph glyph : font->Shape(run)) {
            // The shaper counts from the start of the run: glyph 2 of a run that begins at
            // character 5 stands for character 7.
            glyph.Character += first;
            text.Glyphs.push_back({glyph, font});
        }
    }
}

/// Chinese and Japanese, which break between any two characters.
bool IsIdeographic(char32_t code) {
    return (code >= U'\u2E80' && code <= U'\u9FFF') || (code >= U'\uFF00' && code <= U'\uFFEF');
}

// The prohibitions come first, so they hold even after a space or between ideographs. A break
// falls after a space, not before it, which leaves the space on the line that ends.
bool MayBreakBetween(const StyledCharacter& before, const StyledCharacter& after) {
    constexpr std::u32string_view kNeverFirst = U"、。，．！？：；）」』】》ー…っゃゅょッャュョ,.!?:;)";
    constexpr std::u32string_view kNeverLast = U"（「『【《(";
    if (kNeverFirst.find(after.Code) != std::u32string_view::npos ||
        kNeverLast.find(before.Code) != std::u32string_view::npos)
        return false;
    return before.IsSpace() || before.Code == U'-' || IsIdeographic(before.Code) || IsIdeographic(after.Code);
}

/// As many glyphs as fit, ending at a break where there is one. Spaces at the end take no room.
Line TakeLine(const TextLayout& text, std::size_t begin, float size, float limit, bool& splitsWord) {
    Line line{begin, begin};
    std::optional<Line> toLastBreak;
    float pen = 0.0f;
    while (line.End < text.Glyphs.size()) {
        const ShapedGlyph& glyph = text.Glyphs[line.End].Shape;
        const StyledCharacter& character = text.Characters[glyph.Character];
        const float em = size * character.Scale;
        pen += glyph.Advance * em;
        if (!character.IsSpace()) {
            // The line must already hold a glyph, so that each call takes at least one and Break
            // ends even in a very narrow box. Glyphs of one character are kept together.
            if (line.End > begin && text.Glyphs[line.End - 1].Shape.Character != glyph.Character) {
                // The break is noted before the limit is checked, so one right before the
                // overflowing glyph counts. With "ab cd" at widths 10, 10, 5, 10, 10 and a limit
                // of 40, the line before "c" is kept with width 20; "d" reaches 45, and that line
                // is returned.
                if (MayBreakBetween(text.Characters[glyph.Character - 1], character)) toLastBreak = line;
                if (pen > limit) {
                    splitsWord |= !toLastBreak;
                    return toLastBreak.value_or(line);
                }
            }
            line.Width = pen;
        }
        line.Em = std::max(line.Em, em);
        ++line.End;
        // The newline belongs to the line it ends, so an empty line takes its height from it.
        if (character.Code == U'\n') break;
    }
    return line;
}

Block Break(const TextLayout& text, float size, float limit) {
    Block block;
    for (std::size_t next = 0; next < text.Glyphs.size(); next = block.Lines.back().End) {
        const Line& line = block.Lines.emplace_back(TakeLine(text, next, size, limit, block.SplitsWord));
        block.Size.x = std::max(block.Size.x, line.Width);
        // Line spacing applies from the second line on: two lines of em 20 with spacing 1.2 take
        // 25 + 30. Place must use the same formula, or the lines would not fill the bounds.
        block.Size.y += line.Em * kLineHeight * (next == 0 ? 1.0f : text.Request.LineSpacing);
    }
    return block;
}

Block Fit(TextLayout& text) {
    const TextRequest& request = text.Request;
    const auto limit = [](float side) { return side > 0.0f ? side + kSlack : kNoLimit; };
    const Vec2 room{limit(request.Box.Size().x), limit(request.Box.Size().y)};
    // Shrinks by 4% a step and stops at the minimum: 28 with a minimum of 26 tries 28, 26.88 and
    // 26. The last try is returned even if it overflows, and without a minimum the first one is.
    // FittedSize is left at the size of the returned block.
    for (text.FittedSize = request.Size;; text.FittedSize = std::max(text.FittedSize * kShrinkStep, request.MinSize)) {
        Block block = Break(text, text.FittedSize, request.Wrap ? room.x : kNoLimit);
        const bool fits = !block.SplitsWord && block.Size.x <= room.x && block.Size.y <= room.y;
        if (fits || request.MinSize <= 0.0f || text.FittedSize <= request.MinSize) return block;
    }
}

/// The point of the box that the text is drawn to, as fractions from its lower left corner.
Vec2 AnchorOf(TextAlign align) {
    constexpr std::array kColumns{0.0f, 0.5f, 1.0f};
    constexpr std::array kRows{0.5f, 1.0f, 0.0f};
    const auto index = static_cast<std::size_t>(align);
    // Relies on the order of TextAlign: TopRight is 5, so column 2 and row 1 give the upper right
    // corner.
    return {kColumns[index % kColumns.size()], kRows[index / kColumns.size()]};
}

void Place(TextLayout& text, const Block& block) {
    const Vec2 anchor = AnchorOf(text.Request.Align);
    // The room left over is shared out by the anchor. A side of 0 makes the box a point, and the
    // text spreads around it.
    const Vec2 corner = text.Request.Box.Min + (text.Request.Box.Size() - block.Size) * anchor;
    text.Bounds = {corner, corner + block.Size};
    float bottom = text.Bounds.Max.y;
    for (const Line& line : block.Lines) {
        bottom -= line.Em * kLineHeight * (line.Begin == 0 ? 1.0f : text.Request.LineSpacing);
        // Each line is aligned within the block: one 80 wide in a centred block of 120 starts 20
        // in. Characters of different sizes share this baseline.
        Vec2 pen{corner.x + (block.Size.x - line.Width) * anchor.x, bottom + line.Em * (kLineHeight - kBaseline)};
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            TextLayout::Glyph& glyph = text.Glyphs[i];
            const float em = text.FittedSize * text.Characters[glyph.Shape.Character].Scale;
            // The shaper's offset moves this glyph alone; the pen goes on by the advance.
            glyph.Pen = pen + glyph.Shape.Offset * em;
            pen.x += glyph.Shape.Advance * em;
        }
    }
}

}  // namespace

// The characters are parsed from the member, as the parameter has been moved from, so Request must
// be declared before Characters.
TextLayout::TextLayout(TextRequest request)
    : Request(std::move(request)), Characters(ParseText(Request.Value, Request.Size, Request.Bold, Request.RichText)) {
    Shape(*this);
    NaturalWidth = Break(*this, Request.Size, kNoLimit).Size.x;
    // Fit runs first, as Place reads the FittedSize that it sets.
    Place(*this, Fit(*this));
}

}  // namespace engine
