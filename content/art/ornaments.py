"""The gilded pictures: prop icons, awards, result digits, the logo and the window icon."""

import card_backs
from card_faces import FACES, HEIGHT, WIDTH, whole_card
from drawing import *
from icons import CROWN

FOLDER = "common/texture/"
RIM = pen(GOLD_DARK, 2)
STAR = path(star(42), GILT, **RIM) + around(5, path("M0 0V-40L11.5-16.5Z", WHITE, opacity=0.3))
PROPS = {
    "icon/icon_prop_coin": circle(0, 0, 40, GILT, **RIM) + circle(0, 0, 31, **pen(GOLD_DARK, 1.5))
    + suit(SPADE, 0, 0, 38, GOLD_DARK),
    "icon/icon_prop_exp": path(polygon((42,), 6), NAVY, **pen(GILT, 5)) + path("M-15 0L0-15L15 0M-15 17L0 2L15 17", **pen(GOLD_LIGHT, 6)),
    "icon/icon_prop_star": at(0, 3, STAR),
    "icon/icon_task_score": path(polygon((42, 36), 28), GILT, **RIM) + circle(0, 0, 27, GREEN)
    + path("M-13 1L-4 10L13-9", **pen(WHITE, 6)),
    "icon/icon_game_magic": path("M-36 36L8-8", **pen(GOLD_LIGHT, 12)) + path("M-31 31L8-8", **pen("#43205F", 9))
    + at(14, -14, STAR, scale=0.7, turn=45) + sparkle(-26, -24, 10, GOLD_LIGHT) + sparkle(30, 28, 8, GOLD_LIGHT),
    "icon/icon_prop_sun": path(polygon((44, 29), 24), "#F09A2A", **pen(ORANGE, 1.5)) + circle(0, 0, 25, GILT, **RIM),
    "card_sign/card_sign_0": at(0, 0, rect(-27, -38, 54, 76, 8, GILT, **RIM), rect(-21, -32, 42, 64, 4, **pen(GOLD_DARK, 1)),
                                suit(DIAMOND, 0, 0, 38), turn=10),
    "icon/crown_gold": at(-48, -49, path(CROWN, GILT, **pen(GOLD_DARK, 1)), rect(9, 33, 30, 6, 2, GILT, **pen(GOLD_DARK, 1)),
                          *(circle(x, y, 2.8, GILT, **pen(GOLD_DARK, 1)) for x, y in ((6, 14), (24, 9), (42, 14))),
                          suit(DIAMOND, 24, 25, 10), scale=2),
    "icon/trophy_gold": mirrored(path("M22-28H37Q38-4 16-1", **pen(GOLD, 6)))
    + path("M-25-38H25V-16Q25 6 6 12V24L18 30H-18L-6 24V12Q-25 6-25-16Z", GILT, **RIM)
    + rect(-24, 30, 48, 11, 3, NIGHT, **RIM) + at(0, -16, path(star(12), IVORY)),
}


def generate():
    for name, shapes in PROPS.items():
        yield f"{FOLDER}{name}.svg", svg(96, 96, GILT_DEFINITION, at(48, 48, shapes), density=3)
    for digit in range(10):
        yield f"{FOLDER}number/game_result_{digit}.svg", svg(56, 84, GILT_DEFINITION, text(
            28, 72, str(digit), 86, GILT, SERIF, paint_order="stroke", **pen("#6B4A10", 5)))
    yield "loading/logo.svg", _logo()
    yield FOLDER + "bg/card_fan.svg", svg(400, 280, at(200, 132, _fan()))
    yield "resources/icon.svg", window_icon()


def window_icon():
    """Three fanned cards on a felt tile, 128 pixels square; the desktop's icons are drawn from it too."""
    return svg(128, 128, radial("felt", "#23905A", "#0B3D26", r=0.75),
               rect(4, 4, 120, 120, 28, url("felt"), **pen(GOLD, 3)), at(64, 63, _fan(), scale=0.31))


def _fan():
    cards = [(-21, whole_card(FACES[1], SPADE, 0)), (21, card_backs.back(1)), (0, whole_card(FACES[1], HEART, 12))]
    pivot = 230
    return "".join(at(0, pivot, at(-WIDTH / 2, -pivot - HEIGHT / 2, card), turn=turn) for turn, card in cards)


def _logo():
    def title(y, fill, **attributes):
        return text(300, y, "Solitaire", 112, fill, SERIF, **attributes)

    rule = path("M142 0H236", **pen(GOLD, 2)) + suit(DIAMOND, 136, 0, 14, GOLD_LIGHT)
    return svg(600, 480, GILT_DEFINITION, blur("soft", 4), at(300, 140, _fan()),
               title(395, BLACK, opacity=0.45, filter=url("soft")), title(390, GILT),
               text(300, 448, "KLONDIKE", 28, IVORY, letter_spacing=9), at(300, 438, mirrored(rule)))
