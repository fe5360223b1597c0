"""The pictures that dialogs and menus are assembled from. The plain white ones are there to be tinted."""

from drawing import *

FOLDER = "common/texture/"
# Top and bottom of the face, and the lip beneath it.
BUTTONS = {"green": ("#21894F", "#16713F", "#0E512D"), "orange": ("#CE5E14", "#B44A0B", "#803307"),
           "ivory": (WHITE, SAND, "#C9BA96")}


def generate():
    pictures = {f"button/common_btn_{name}": _button(*colours) for name, colours in BUTTONS.items()} | _surfaces() | _controls()
    for name, picture in pictures.items():
        yield f"{FOLDER}{name}.svg", picture
    for name in ("button/common_btn_green", "kit/dialog", "kit/round_8", "kit/round_16", "kit/spinner"):
        yield f"loading/{name.partition('/')[2]}.svg", pictures[name]


def _button(top, bottom, lip):
    return svg(96, 88, linear("face", top, bottom), linear("gleam", (WHITE, 0.45), (WHITE, 0), (WHITE, 0)),
               rect(0, 5, 96, 83, 26, lip), rect(0.5, 0.5, 95, 82, 26, url("face"), **pen(lip, 1)),
               rect(2, 2, 92, 79, 24.5, **pen(url("gleam"), 1.5)), border=(32, 30, 32, 34))


def _rounded(radius):
    side = 2 * radius + 4
    return svg(side, side, rect(0, 0, side, side, radius, WHITE), border=radius)


def _surfaces():
    return {f"kit/round_{radius}": _rounded(radius) for radius in (8, 16, 24, 32)} | {
        "kit/white": svg(4, 4, rect(0, 0, 4, 4, 0, WHITE)),
        "kit/circle": svg(96, 96, circle(48, 48, 47.5, WHITE)),
        "kit/ring": svg(96, 96, circle(48, 48, 45, **pen(WHITE, 5))),
        "kit/frame": svg(48, 48, rect(2.5, 2.5, 43, 43, 15, **pen(WHITE, 5)), border=20),
        "kit/dialog": svg(176, 176, blur("soft", 9), rect(24, 29, 128, 128, 32, BLACK, opacity=0.4, filter=url("soft")),
                          rect(24, 24, 128, 128, 32, IVORY), rect(33, 33, 110, 110, 24, **pen(GOLD, 1.5)), border=80),
        "kit/tile": svg(48, 48, rect(0.75, 0.75, 46.5, 46.5, 16, PAPER, **pen(LINE, 1.5)), border=20),
        "kit/bar": svg(72, 72, rect(0.75, 0.75, 70.5, 70.5, 28, "#071D15", fill_opacity=0.82, **pen(GOLD, 1.5, 0.45)), border=32),
        "kit/divider": svg(320, 16, at(160, 8, mirrored(path("M16-1L160 0L16 1Z", GOLD)), suit(DIAMOND, 0, 0, 16, GOLD))),
        "kit/ribbon": svg(520, 104, linear("silk", "#D3303D", "#A31726"), at(260, 0, mirrored(
            path("M200 26H258L238 63L258 100H190Z", "#861423"), path("M190 100V80H222Z", "#560B16")),
            rect(-222, 4, 444, 78, 6, url("silk")), path("M-216 12H216M-216 74H216", **pen(GOLD_LIGHT, 1.5))), border=(80, 0, 80, 0)),
        "kit/glow": svg(128, 128, radial("glow", WHITE, (WHITE, 0.4), (WHITE, 0.1), (WHITE, 0)), circle(64, 64, 64, url("glow"))),
        "kit/rays": svg(400, 400, radial("fade", (WHITE, 0.9), (WHITE, 0), gradientUnits="userSpaceOnUse", cx=0, cy=0, r=200),
                        at(200, 200, around(14, path("M0 0L-22-200H22Z", url("fade")))), density=1),
        "kit/sparkle": svg(48, 48, sparkle(24, 24, 24, WHITE)),
        "kit/star": svg(96, 96, at(48, 51, path(star(43), WHITE, **pen(WHITE, 5)))),
        "bg/common_null_bg": svg(180, 264, rect(0, 0, 180, 264, 0, SAND), suit(SPADE, 90, 132, 64, LINE), density=1),
    }


def _controls():
    def switch(track, knob_x):
        return svg(96, 56, blur("soft", 1.5), rect(0, 2, 96, 52, 26, track),
                   circle(knob_x, 30, 21, BLACK, opacity=0.3, filter=url("soft")), circle(knob_x, 28, 21, WHITE))

    spokes = (at(0, 0, path("M0-22V-38", **pen(WHITE, 8, 1 - step / 12)), turn=-36 * step) for step in range(10))
    return {
        "kit/switch_on": switch(GREEN, 70),
        "kit/switch_off": switch("#A89D84", 26),
        "kit/spinner": svg(96, 96, at(48, 48, *spokes)),
        "button/close": svg(56, 56, circle(28, 28, 27, SAND), path("M19 19L37 37M37 19L19 37", **pen("#5A523F", 4))),
    }
