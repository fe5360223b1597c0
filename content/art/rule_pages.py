"""The pictures of the six pages of rules: a small table on felt for each, and the card or ring that moves on it.

The rules template places the moving pieces; the numbers here and there describe the same scenes, with the
scene's corner at the top left and y down.
"""

from drawing import *
from icons import icon

FOLDER = "common/texture/rule/"
SCENE_WIDTH, SCENE_HEIGHT = 464, 288
CARD_WIDTH, CARD_HEIGHT = 88, 124
# How far a card on another in a column shows of the one beneath.
FAN = 36
BUTTON_RADIUS = 44


def generate():
    yield FOLDER + "card_2h.svg", _loose(_card("2", HEART))
    yield FOLDER + "card_10d.svg", _loose(_card("10", DIAMOND))
    yield FOLDER + "card_kc.svg", _loose(_card("K", CLUB))
    yield FOLDER + "card_5s.svg", _loose(_card("5", SPADE))
    yield FOLDER + "run_8h_7c.svg", svg(CARD_WIDTH, CARD_HEIGHT + FAN, _card("8", HEART), at(0, FAN, _card("7", CLUB)),
                                        density=2)
    scenes = [_foundations(), _alternating(), _run(), _king(), _stock(), _helpers()]
    for number, scene in enumerate(scenes, start=1):
        yield f"{FOLDER}scene_{number}.svg", svg(SCENE_WIDTH, SCENE_HEIGHT, _felt(), scene, density=2)


def _loose(card):
    return svg(CARD_WIDTH, CARD_HEIGHT, card, density=2)


def _card(rank, suit_index):
    """Two small pips, as on the table: one beside the rank shows on a card covered from below, the one under it on a
    card covered from the right."""
    colour = suit_colour(suit_index)
    return group(rect(0.75, 0.75, CARD_WIDTH - 1.5, CARD_HEIGHT - 1.5, 9, PAPER, **pen(LINE, 1.5)),
                 text(22, 32, rank, 26, colour, SERIF), suit(suit_index, 64, FAN / 2 + 3, 26),
                 suit(suit_index, 22, 48, 18), suit(suit_index, CARD_WIDTH / 2 + 8, CARD_HEIGHT / 2 + 18, 46))


def _back():
    return group(rect(0.75, 0.75, CARD_WIDTH - 1.5, CARD_HEIGHT - 1.5, 9, NAVY, **pen(WHITE, 1.5)),
                 rect(7, 7, CARD_WIDTH - 14, CARD_HEIGHT - 14, 5, **pen(GOLD_LIGHT, 1.5, 0.6)),
                 suit(SPADE, CARD_WIDTH / 2, CARD_HEIGHT / 2, 30, GOLD_LIGHT, opacity=0.8))


def _slot(letter=""):
    mark = text(CARD_WIDTH / 2, CARD_HEIGHT / 2 + 14, letter, 40, WHITE, SERIF, opacity=0.35) if letter else ""
    return group(rect(1, 1, CARD_WIDTH - 2, CARD_HEIGHT - 2, 9, BLACK, fill_opacity=0.16, **pen(WHITE, 2, 0.35)), mark)


def _felt():
    return rect(1, 1, SCENE_WIDTH - 2, SCENE_HEIGHT - 2, 24, FELT, **pen(GOLD, 2, 0.8))


def _foundations():
    wells = [at(28, 24, _card("A", HEART))] + [at(x, 24, _slot("A")) for x in (136, 244, 352)]
    return group(*wells)


def _alternating():
    column = [("K", SPADE), ("Q", HEART), ("J", CLUB)]
    return group(*(at(60, 16 + FAN * row, _card(rank, suit_index)) for row, (rank, suit_index) in enumerate(column)),
                 at(300, 120, _slot()))


def _run():
    return group(at(60, 24, _card("9", SPADE)), at(300, 24, _back()))


def _king():
    return group(at(60, 40, _slot("K")), at(300, 24, _back()))


def _stock():
    arrow = path("M92 232Q144 262 196 232M196 232l-14 0m14 0l-6 13", **pen(GOLD_LIGHT, 4))
    return group(at(40, 80, _back()), at(160, 80, _slot()), arrow)


def _helpers():
    buttons = [circle(x, 144, BUTTON_RADIUS, NIGHT, **pen(GOLD, 2)) + at(x, 144, icon(name), scale=1.2)
               for x, name in ((112, "hint"), (232, "undo"), (352, "wand"))]
    return group(*buttons)
