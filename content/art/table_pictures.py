"""What lies on the table beside the cards: pile markers, the stock label, the hint frame, sparks, inline glyphs."""

from card_faces import HEIGHT, WIDTH, card_picture, outline, rank
from drawing import *
from icons import icon

FOLDER = "card/texture/"
GLOW = 20
GLYPH = 64


def generate():
    yield FOLDER + "marker.svg", card_picture(outline(2, BLACK, fill_opacity=0.16, **pen(WHITE, 2.5, 0.3)))
    yield FOLDER + "marker_ace.svg", svg(96, 96, text(48, 78, "A", 86, WHITE, SERIF, opacity=0.34))
    yield FOLDER + "marker_refill.svg", svg(96, 96, at(48, 48, icon("restart", weight=4), scale=1.9, opacity=0.45))
    yield FOLDER + "stock_label.svg", svg(44, 32, rect(1, 1, 42, 30, 15, NIGHT, fill_opacity=0.92, **pen(GOLD, 1.5)))
    yield FOLDER + "hint_frame.svg", svg(WIDTH + 2 * GLOW, HEIGHT + 2 * GLOW, blur("glow", 5), at(
        GLOW, GLOW, outline(-2, filter=url("glow"), **pen("#FFC93C", 11)), outline(-1, **pen("#FFE58A", 5))), border=44)
    yield FOLDER + "card_tip.svg", svg(48, 48, GILT_DEFINITION, at(
        24, 24, circle(0, 0, 21, GILT, **pen(GOLD_DARK, 1.5)), path(star(14), WHITE, **pen(GOLD_DARK, 1.2))))
    for index in range(len(SUITS)):
        yield f"{FOLDER}suit_{index}.svg", svg(48, 48, suit(index, 24, 24, 40, **pen(WHITE, 9), paint_order="stroke"))
    for number, (glyph, left, right) in enumerate(_inline_glyphs()):
        # A text gives a glyph the width of its picture, so a rank's picture is only as wide as its letters: "2s"
        # reads as one word, where a square would leave a gap as wide as a space on each side.
        left, right = max(0, left - GLYPH_MARGIN), min(GLYPH, right + GLYPH_MARGIN)
        yield f"common/texture/glyph/{number}.svg", svg(
            round(right - left, 2), GLYPH, glyph, view=f"{round(left, 2)} 0 {round(right - left, 2)} {GLYPH}")


# Where each rank's letters begin and end across the picture that rank() draws, measured from the rendered glyphs.
RANK_INK = {"A": (10.5, 57), "2": (17, 50.5), "3": (17, 50), "4": (15.5, 52), "5": (18, 50), "6": (17, 50.5),
            "7": (16.5, 50.5), "8": (17, 50.5), "9": (16.5, 50.5), "10": (3.5, 56.5), "J": (19.5, 38), "Q": (13.5, 51.5),
            "K": (17.5, 56)}
GLYPH_MARGIN = 2


def _inline_glyphs():
    """What <sprite=N> shows in a text, with where its ink begins and ends: the ranks light, black and red, then the
    four suits. Texts hold them on the dark bars, so the black and red ones are edged in white as the suits are, a
    little smaller to keep the edge in."""
    light = [(at(-2, -1, rank(SANS, value, WHITE)), RANK_INK[name][0] - 2, RANK_INK[name][1] - 2)
             for value, name in enumerate(RANKS)]
    edge, scale, shift = 8, 0.85, 3.1
    edged = [(at(shift, 3.95, rank(SANS, value, colour, **pen(WHITE, edge), paint_order="stroke"), scale=scale),
              shift + scale * (RANK_INK[name][0] - edge / 2), shift + scale * (RANK_INK[name][1] + edge / 2))
             for colour in (INK, RED) for value, name in enumerate(RANKS)]
    suits = [(suit(index, 32, 32, 52, **pen(WHITE, 8), paint_order="stroke"), 0, GLYPH) for index in range(len(SUITS))]
    return light + edged + suits
