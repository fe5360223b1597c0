"""The eight card backs: a pattern inside a white edge, under a medallion."""

from card_faces import HEIGHT, WIDTH, card_picture, outline, paper
from drawing import *

BUILT_IN = (1, 5)
THREAD = pen(WHITE, 1, 0.42)
GOLD_THREAD = pen(GOLD_LIGHT, 1, 0.55)


def _scales(size, thread):
    arcs = [circle(0, 0, size * share, **thread) for share in (0.5, 0.36, 0.22)]
    rows = [(size / 2, 0), (0, size / 4), (size, size / 4), (size / 2, size / 2), (0, size * 0.75), (size, size * 0.75)]
    return size, size / 2, "".join(at(x, y, circle(0, 0, size / 2, "currentColor"), *arcs) for x, y in rows)


def _rings(size, thread):
    centres = [(0, 0), (size, 0), (0, size), (size, size), (size / 2, size / 2)]
    return size, size, "".join(circle(x, y, size / 2, **thread) for x, y in centres)


# Number: light and dark ground, the pattern's tile, the suit on the medallion (or a rosette).
BACKS = {
    1: ("#2F5DA8", "#1A3569", (16, 22, path("M8 0L16 11L8 22L0 11Z", **THREAD) + sparkle(8, 11, 3.5, "#B9CCEE")), SPADE),
    2: ("#C42B38", "#861423", _rings(22, THREAD), HEART),
    3: ("#1E8C86", "#0F5558", _scales(32, THREAD), None),
    4: ("#30343C", "#14161B", (24, 10, path("M0 8L12 2L24 8", **GOLD_THREAD)), DIAMOND),
    5: ("#74409A", "#43205F", _rings(28, GOLD_THREAD), None),
    6: ("#D9822B", "#A34C12", (20, 20, at(10, 10, path(polygon((10, 5.5), 16), **THREAD), circle(0, 0, 1.5, IVORY))), None),
    7: ("#2B7A45", "#144426", (22, 22, suit(CLUB, 5.5, 5.5, 9, "#8CC49B") + sparkle(16.5, 16.5, 4, GOLD_LIGHT)), CLUB),
    8: ("#D06A8A", "#973658", _scales(24, THREAD), HEART),
}


def generate():
    for number in BACKS:
        name = f"card/texture/cardBack{number}" if number in BUILT_IN else f"server/themes/card_back_{number}"
        yield name + ".svg", card_picture(back(number))


def back(number):
    light, dark, tile, emblem = BACKS[number]
    centre = around(8, path("M0-3Q7-11 0-20Q-7-11 0-3Z", GILT)) if emblem is None else suit(emblem, 0, 0, 32, GILT)
    medallion = (around(16, path("M-7-30Q-6-39 0-44Q6-39 7-30Z", GILT, **pen(dark, 1)))
                 + circle(0, 0, 32, dark, **pen(GOLD_LIGHT, 2)) + circle(0, 0, 27, **pen(GOLD, 0.8)) + centre)
    return group(paper(), GILT_DEFINITION, tiles("tile", *tile, x=WIDTH / 2, y=HEIGHT / 2),
                 radial("depth", (dark, 0), (dark, 0.15), (dark, 0.6), r=0.75),
                 outline(6, light), outline(12, url("tile")), outline(6, url("depth")), outline(12, **pen(GOLD_LIGHT, 1.5)),
                 at(WIDTH / 2, HEIGHT / 2, medallion, around(2, suit(DIAMOND, 0, -60, 18, GILT, **pen(dark, 6)))),
                 color=light)
