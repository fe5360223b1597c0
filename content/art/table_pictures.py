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
    for number, glyph in enumerate(_inline_glyphs()):
        yield f"common/texture/glyph/{number}.svg", svg(GLYPH, GLYPH, glyph)


def _inline_glyphs():
    """What <sprite=N> shows in a text: the ranks light, black and red, then the four suits. Texts hold them on the
    dark bars, so the black and red ones are edged in white as the suits are, a little smaller to keep the edge in."""
    light = [at(-2, -1, rank(SANS, value, WHITE)) for value in range(len(RANKS))]
    edged = [at(3.1, 3.95, rank(SANS, value, colour, **pen(WHITE, 8), paint_order="stroke"), scale=0.85)
             for colour in (INK, RED) for value in range(len(RANKS))]
    suits = [suit(index, 32, 32, 52, **pen(WHITE, 8), paint_order="stroke") for index in range(len(SUITS))]
    return light + edged + suits
