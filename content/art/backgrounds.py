"""The table cloths: lit felt with a faint woven figure, dark enough for white text everywhere."""

from typing import NamedTuple

from drawing import *

WIDTH, HEIGHT = 720, 1280
THUMBNAIL = (180, 264)
THREAD = pen(WHITE, 1.6)


def _staggered(width, height, motif):
    """A tile with the motif in its middle and on its corners."""
    places = [(width / 2, height / 2), (0, 0), (width, 0), (0, height), (width, height)]
    return width, height, "".join(at(x, y, motif) for x, y in places)


DAMASK = _staggered(144, 208, around(2, mirrored(
    path("M0-104C0-62 72-42 72 0", **THREAD), path("M3-6C22-8 34-22 30-36C16-34 6-22 3-6Z", WHITE)),
    path("M0-10Q14-34 0-58Q-14-34 0-10Z", WHITE), path("M12 0Q28-9 44 0Q28 9 12 0Z", WHITE)))
FANS = _staggered(144, 144, mirrored(
    path("M0-72A72 72 0 0 1 72 0M0 72Q4-14 26-67M0 72Q8-6 50-52M0 72Q12 4 66-28M0 72V-72", **THREAD)))
QUILT = (120, 168, path("M60 0L120 84L60 168L0 84Z", stroke_dasharray="7 6", **THREAD) + suit(SPADE, 60, 84, 30, WHITE)
         + "".join(suit(DIAMOND, x, y, 26, WHITE) for x in (0, 120) for y in (0, 168)))
PETALS = _staggered(120, 120, circle(0, 0, 60, **THREAD) + sparkle(0, 0, 11, WHITE))


class Cloth(NamedTuple):
    light: str
    dark: str
    figure: tuple | None = None
    built_in: bool = False
    ad_only: bool = False


# By id, in the order of the theme panel.
CLOTHS = {
    1: Cloth("#1F7A4B", "#0B3D26", built_in=True),
    56: Cloth("#19764C", "#083826", DAMASK, built_in=True),
    63: Cloth("#14716B", "#073538", FANS, built_in=True),
    64: Cloth("#267342", "#0C3520", QUILT, built_in=True),
    65: Cloth("#23608C", "#0C2644", PETALS, built_in=True),
    2: Cloth("#8A2A3A", "#3A0E1A", DAMASK),
    3: Cloth("#4A5562", "#1A1F27", QUILT),
    4: Cloth("#5E3F8E", "#22153F", PETALS, ad_only=True),
    5: Cloth("#855430", "#36200F", FANS, ad_only=True),
    6: Cloth("#2D4A8C", "#0E1838", DAMASK, ad_only=True),
}


def generate():
    for number, cloth in CLOTHS.items():
        big = f"background/mainBg/big/bg{number}" if cloth.built_in else f"server/themes/bg_{number}"
        small = f"background/mainBg/small/sBg{number}" if cloth.built_in else f"server/themes/bg_{number}_small"
        yield big + ".svg", svg(WIDTH, HEIGHT, felt(cloth, WIDTH, HEIGHT), density=1)
        width, height = THUMBNAIL
        yield small + ".svg", svg(width, height, at(0, 0, felt(cloth, 2 * width, 2 * height, 0.12), scale=0.5), density=1)
    yield "loading/background.svg", svg(WIDTH, HEIGHT, felt(CLOTHS[56], WIDTH, HEIGHT), density=1)


def felt(cloth, width, height, figure_opacity=0.045):
    def sheet(fill, **attributes):
        return rect(0, 0, width, height, 0, fill, **attributes)

    nap = tag("filter", tag("feTurbulence", type="fractalNoise", baseFrequency=0.75, numOctaves=2, seed=7),
              tag("feColorMatrix", values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0.3 0 0 0 -0.08"),
              id="nap", x=0, y=0, width=1, height=1)
    figure = tiles("figure", *cloth.figure) + sheet(url("figure"), opacity=figure_opacity) if cloth.figure else ""
    vignette = radial("vignette", *((cloth.dark, share) for share in (0, 0.08, 0.3, 0.62, 0.95)), cy=0.44, r=0.78)
    return sheet(cloth.light) + figure + vignette + sheet(url("vignette")) + nap + sheet(BLACK, filter=url("nap"))
