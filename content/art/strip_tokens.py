"""The small pictures of the strip activity: the cloth and magnifier tokens that cards carry, the hidden items, the
lenses and the pieces of its panels."""

from drawing import *
from icons import icon
from strip_pictures import CLOTH_COLOURS, drape

FOLDER = "common/texture/strip/"
TOKEN = 96
ITEM = 96
LENS = 324
LENS_FRAME = 12


def generate():
    for kind, colour in CLOTH_COLOURS.items():
        yield f"{FOLDER}strip_token_{kind}.svg", svg(TOKEN, TOKEN, _folded_cloth(colour))
    yield f"{FOLDER}strip_token_8.svg", svg(TOKEN, TOKEN, _magnifier(False))
    yield f"{FOLDER}strip_token_9.svg", svg(TOKEN, TOKEN, _magnifier(True))
    for number, drawing in ITEMS.items():
        yield f"{FOLDER}strip_hidden_{number}.svg", svg(ITEM, ITEM, blur("lift", 2),
                                                       at(48, 50, drawing, opacity=0.25, filter=url("lift")),
                                                       at(48, 48, drawing))
    yield f"{FOLDER}strip_lens_normal.svg", svg(LENS, LENS, _lens_ring("#C9CFD6", "#6E7782"))
    yield f"{FOLDER}strip_lens_plus.svg", svg(LENS, LENS, _lens_ring(GOLD_LIGHT, GOLD_DARK))
    yield f"{FOLDER}strip_lens_shape.svg", svg(LENS, LENS, radial("soft", WHITE, WHITE, WHITE, (WHITE, 0.6), (WHITE, 0)),
                                               circle(LENS / 2, LENS / 2, LENS / 2 - LENS_FRAME / 2, url("soft")), density=1)
    yield f"{FOLDER}strip_lens_handle.svg", svg(72, 150, rect(22, 0, 28, 40, 6, "#6E7782"),
                                                rect(14, 36, 44, 112, 20, WOOD_BROWN, **pen(BLACK, 2, 0.3)))
    yield f"{FOLDER}strip_plus_badge.svg", svg(64, 64, circle(32, 32, 30, ORANGE, **pen(WHITE, 3)),
                                               at(32, 32, icon("plus", WHITE, 5), scale=0.75))
    yield f"{FOLDER}strip_icon_bg.svg", svg(240, 240, rect(0, 0, 240, 240, 24, SAND), at(120, 120, icon("picture", LINE, 3), scale=2.2))
    yield f"{FOLDER}strip_bubble.svg", svg(72, 72, circle(36, 36, 34, IVORY, **pen(GOLD, 3)))
    yield f"{FOLDER}strip_red_point.svg", svg(32, 32, circle(16, 16, 14, RED, **pen(WHITE, 3)))
    yield f"{FOLDER}strip_new_label.svg", svg(72, 36, rect(1, 1, 70, 34, 17, ORANGE, **pen(WHITE, 2)))
    yield f"{FOLDER}strip_scan_light.svg", svg(256, 256, radial("scan", (WHITE, 0.9), (GOLD_LIGHT, 0.5), (WHITE, 0)),
                                               circle(128, 128, 128, url("scan")), density=1)
    yield f"{FOLDER}strip_entrance.svg", svg(112, 112, _entrance())
    yield f"{FOLDER}strip_banner.svg", svg(720, 398, _banner(), density=1)


WOOD_BROWN = "#8A5A3C"


def _folded_cloth(colour):
    """A folded cloth in the colour of the layer that it takes off."""
    return (linear("sheen", (WHITE, 0.35), (WHITE, 0)) + blur("drop", 2)
            + path("M14 34Q48 18 82 34L78 80Q48 92 18 80Z", BLACK, opacity=0.25, filter=url("drop"))
            + path("M12 30Q48 14 84 30L80 76Q48 88 16 76Z", colour, **pen(WHITE, 3))
            + path("M12 30Q48 14 84 30L82 44Q48 30 14 44Z", url("sheen"))
            + path("M30 36Q34 58 28 80M66 36Q62 58 68 80", **pen(BLACK, 2.5, 0.2))
            + path("M18 70Q48 80 78 70", **pen(GOLD_LIGHT, 3, 0.8)))


def _magnifier(plus):
    ring = GOLD if plus else "#AEB6BF"
    badge = at(72, 24, circle(0, 0, 17, ORANGE, **pen(WHITE, 3)), at(0, 0, icon("plus", WHITE, 6), scale=0.55)) if plus else ""
    return (path("M58 58L84 84", **pen(WOOD_BROWN, 14)) + circle(40, 40, 28, "#DDEFF7", fill_opacity=0.85, **pen(ring, 9))
            + path("M26 32Q32 22 44 20", **pen(WHITE, 4, 0.8)) + badge)


def _lens_ring(light, dark):
    centre, radius = LENS / 2, LENS / 2 - LENS_FRAME / 2
    return (linear("metal", light, dark, slant=1) + circle(centre, centre, radius, **pen(BLACK, LENS_FRAME + 6, 0.25))
            + circle(centre, centre, radius, **pen(url("metal"), LENS_FRAME))
            + path(f"M{centre - radius * 0.6} {centre - radius * 0.45}A{radius * 0.75} {radius * 0.75} 0 0 1 "
                   f"{centre - radius * 0.1} {centre - radius * 0.72}", **pen(WHITE, 6, 0.6)))


def _entrance():
    return (circle(56, 56, 52, "#7A4E8C", **pen(GOLD_LIGHT, 4))
            + path("M30 42Q56 30 82 42L78 78Q56 88 34 78Z", CLOTH_COLOURS[7], **pen(WHITE, 3))
            + path("M44 46Q46 62 42 78M68 46Q66 62 70 78", **pen(BLACK, 2.5, 0.25)))


# The strip list's first card covers the banner below this line, so its pictures stand in the band above.
BANNER_SHOWN = 132
PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_FRAME = 160, 200, 8
PICTURE_SCALE = 0.5
PICTURE_STEP = 120


def _banner():
    """Three framed pictures under their cloths, on the felt."""
    framed = (PICTURE_HEIGHT + 2 * PICTURE_FRAME) * PICTURE_SCALE
    top = (BANNER_SHOWN - framed) / 2 + PICTURE_FRAME * PICTURE_SCALE
    frames = "".join(at(360 + PICTURE_STEP * place - PICTURE_WIDTH * PICTURE_SCALE / 2, top,
                        rect(-PICTURE_FRAME, -PICTURE_FRAME, PICTURE_WIDTH + 2 * PICTURE_FRAME,
                             PICTURE_HEIGHT + 2 * PICTURE_FRAME, 10, GOLD, **pen(GOLD_DARK, 3)),
                        rect(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, 4, IVORY),
                        drape(PICTURE_WIDTH, PICTURE_HEIGHT, colour).replace('"folds"', f'"folds{place}"')
                        .replace("#folds)", f"#folds{place})").replace('"edge"', f'"edge{place}"')
                        .replace("#edge)", f"#edge{place})"), scale=PICTURE_SCALE)
                     for place, colour in ((-1, CLOTH_COLOURS[1]), (0, CLOTH_COLOURS[7]), (1, CLOTH_COLOURS[2])))
    return (linear("felt", "#1F7A4B", "#0B3D26") + rect(0, 0, 720, 398, 0, url("felt")) + frames
            + path("M0 390H720", **pen(GOLD, 4)))


def _item(*shapes):
    return "".join(shapes)


OUTLINE = pen(INK, 3)
# The hidden items, by icon number, each drawn about the origin within 40 each way.
ITEMS = {
    1: _item(rect(-14, -4, 28, 40, 4, GOLD, **OUTLINE), path("M-10-4V-26L10-36V-4Z", RED, **OUTLINE)),
    2: _item(rect(-32, -14, 64, 46, 6, "#7A4E8C", **OUTLINE), rect(-36, -26, 72, 16, 4, "#9B6FB0", **OUTLINE),
             path("M0-26V32", **pen(GOLD, 6))),
    3: _item(at(0, 0, rect(-8, -38, 16, 64, 2, "#F2C14E", **OUTLINE), path("M-8 26L0 40L8 26Z", "#E9D5B0", **OUTLINE),
                rect(-8, -44, 16, 10, 3, "#E4586E", **OUTLINE), turn=35)),
    4: _item(rect(-12, -30, 24, 44, 10, "#E4586E", **OUTLINE), rect(-16, 10, 32, 24, 4, PAPER, **OUTLINE)),
    5: _item(rect(-12, -40, 24, 80, 6, WOOD_BROWN, **OUTLINE), circle(0, 0, 26, GOLD, **OUTLINE), circle(0, 0, 19, PAPER),
             path("M0-12V0L8 6", **pen(INK, 3))),
    6: _item(rect(-26, -10, 52, 46, 12, "#8FD0EE", fill_opacity=0.9, **OUTLINE), rect(-9, -28, 18, 18, 3, GOLD, **OUTLINE),
             rect(-12, -38, 24, 12, 4, "#7A4E8C", **OUTLINE)),
    7: _item(circle(-18, -20, 6, GOLD, **OUTLINE), circle(18, -20, 6, GOLD, **OUTLINE),
             path("M-18-14L-24 14L-12 14Z", "#1F8C8C", **OUTLINE), path("M18-14L12 14L24 14Z", "#1F8C8C", **OUTLINE)),
    8: _item(circle(-20, 0, 16, "#DDEFF7", **pen(INK, 5)), circle(20, 0, 16, "#DDEFF7", **pen(INK, 5)),
             path("M-4 0Q0-6 4 0M-36-4L-40-14M36-4L40-14", **pen(INK, 5))),
    9: _item(circle(0, 6, 24, "none", **pen(GOLD_DARK, 12)), circle(0, 6, 24, "none", **pen(GOLD, 7))),
    10: _item(circle(0, 12, 22, "none", **pen(GOLD_DARK, 10)), circle(0, 12, 22, "none", **pen(GOLD, 6)),
              path("M-12-14L0-32L12-14L0-6Z", "#8FD0EE", **OUTLINE)),
    11: _item(path("M-24-36Q0 0 24-36", **pen(GOLD, 4)), path("M0 0L-14 18L0 38L14 18Z", "#2E8B57", **OUTLINE)),
    12: _item(rect(-34, -16, 68, 18, 6, "#D9A441", **OUTLINE),
              "".join(path(f"M{x}-2V22", **pen("#D9A441", 5)) for x in range(-28, 32, 8))),
    13: _item(at(0, 0, path("M0-40V30", **pen(INK, 4)), circle(0, -34, 10, "#E4586E", **OUTLINE), turn=-30),
              at(0, 0, path("M10-30V36", **pen(INK, 3)), turn=-30)),
    14: _item(path("M0 0L-34-20V20ZM0 0L34-20V20Z", "#E4586E", **OUTLINE), rect(-8, -9, 16, 18, 5, "#C4202F", **OUTLINE),
              path("M-6 8L-16 34M6 8L16 34", **pen("#C4202F", 6))),
    15: _item(rect(-8, 14, 16, 26, 6, WOOD_BROWN, **OUTLINE), circle(0, -10, 28, GOLD, **OUTLINE),
              circle(0, -10, 21, "#DDEFF7"), path("M-10-20Q-4-26 4-24", **pen(WHITE, 4))),
}
