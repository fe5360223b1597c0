"""The three card faces. Each is a bundle of the paper, the reveal mask, the ranks and the suits."""

from typing import NamedTuple

import courts
from drawing import *

WIDTH, HEIGHT, CORNER = 150, 221, 13
MARGIN = 4  # Room for the shadow.
RANK_SIZE, SMALL_SUIT_SIZE, BIG_SUIT_SIZE = (68, 68), (140, 108), (140, 150)
RANK_CORNER, SMALL_SUIT_CORNER, BIG_SUIT_CORNER = (3, 3), (5, 0.5), (5, 67.5)
COURTS = (courts.JACK, courts.QUEEN, courts.KING)


class Face(NamedTuple):
    font: str
    paper: tuple
    portraits: bool = True
    gilded: bool = False
    built_in: bool = True


FACES = {
    1: Face(SERIF, (WHITE, "#F8F4EA")),
    2: Face(SANS, (WHITE, "#F7F7F5"), portraits=False),
    3: Face(SERIF, ("#FFF9E8", "#F3E4BF"), gilded=True, built_in=False),
}


def generate():
    for number, face in FACES.items():
        bundle = f"{'bundles' if face.built_in else 'server/themes'}/card_face_{number}.ab/"
        yield from ((bundle + name, picture) for name, picture in _bundle(face))
        small = f"background/mainBg/small/cardFaceSmall{number}" if face.built_in else f"server/themes/card_face_{number}"
        yield small + ".svg", card_picture(whole_card(face, HEART, courts.QUEEN))


def outline(inset=0, fill="none", **attributes):
    return rect(inset, inset, WIDTH - 2 * inset, HEIGHT - 2 * inset, max(CORNER - inset * 0.7, 3), fill, **attributes)


def card_picture(*children):
    width, height = WIDTH + 2 * MARGIN, HEIGHT + 2 * MARGIN
    return svg(width, height, *children, view=f"{-MARGIN} {-MARGIN} {width} {height}")


def paper(face=FACES[1]):
    return (blur("shadow", 1.3) + linear("paper", *face.paper)
            + at(0, 0.8, outline(0, BLACK, opacity=0.3, filter=url("shadow")))
            + outline(0.5, url("paper"), **pen("#9C9684", 1))
            + (outline(4, **pen(GOLD, 1.3)) if face.gilded else ""))


def rank(font, value, colour, **attributes):
    """Centred in RANK_SIZE. The widest ranks are narrowed to fit, and the Queen's tail is kept inside."""
    narrow = {"10": 0.8, "Q": 0.95}.get(RANKS[value], 1)
    size, baseline = (59, 52) if RANKS[value] in "QJ" else (67, 57)
    shift, spacing = (4, -4) if RANKS[value] == "10" else (0, 0)
    letters = text(shift, baseline, RANKS[value], size, colour, font, letter_spacing=spacing, **attributes)
    return group(letters, transform=f"translate(34 0) scale({narrow} 1)")


def whole_card(face, index, value):
    return (paper(face) + at(*BIG_SUIT_CORNER, _court(face, index, value) if value in COURTS else _big_suit(face, index))
            + at(*SMALL_SUIT_CORNER, _small_suit(index)) + at(*RANK_CORNER, rank(face.font, value, suit_colour(index))))


def _bundle(face):
    config = {"999": _row("big_{0}.png")}
    yield "card_face.svg", card_picture(paper(face))
    yield "cardMask.svg", card_picture(outline(0, "#12304F", opacity=0.34))
    for colour in range(2):
        for value in range(len(RANKS)):
            yield f"num_{colour}_{value}.svg", svg(*RANK_SIZE, rank(face.font, value, suit_colour(colour)))
    for index in range(len(SUITS)):
        yield f"small_{index}.svg", svg(*SMALL_SUIT_SIZE, _small_suit(index))
        yield f"big_{index}.svg", svg(*BIG_SUIT_SIZE, _big_suit(face, index))
        for value in COURTS:
            yield f"court_{index}_{value}.svg", svg(*BIG_SUIT_SIZE, _court(face, index, value))
            config[str(index * len(RANKS) + value)] = _row(f"court_{index}_{value}.png", index, index % 2, value)
    yield "config.json", config


def _row(big_suit, index="{0}", colour="{0}", value="{1}"):
    return {"Num": f"num_{colour}_{value}.png", "BigSuit": big_suit, "SmallSuit": f"small_{index}.png"}


def _small_suit(index):
    """Two pips: one shows on a card covered from below, the other on a card covered from the right."""
    return suit(index, 110, 36, 46) + suit(index, 21, 90, 25)


def _big_suit(face, index):
    if face.gilded:
        inlay = suit(index, 0, -1, 58, "none", **pen(GOLD_LIGHT, 2.6)) + sparkle(0, -1, 10, GOLD_LIGHT)
        return at(74, 88, suit(index, 0, 0, 94, **pen(GOLD, 3)), inlay)
    sheen = ("#DC3340", "#AE1626") if index % 2 else ("#39414B", "#14181D")
    return linear("sheen", *sheen, slant=0.5) + suit(index, 73, 88, 98 if face.portraits else 104,
                                                     url("sheen") if face.portraits else None)


def _court(face, index, value):
    if not face.portraits:
        return at(76, 84, courts.emblem(value, index))
    halo = around(28, path("M0-34V-47", **pen(GOLD, 1.4))) if face.gilded else circle(0, 0, 45, "#F1E7CE")
    return at(78, 76, halo, courts.portrait(value, index), scale=1.08)
