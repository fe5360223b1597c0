"""The palette and the SVG shorthand that every picture is drawn with."""

import math

INK, RED = "#1E2329", "#C4202F"
PAPER, IVORY, SAND, LINE = "#FFFDF8", "#FBF6EA", "#EFE6D0", "#DDD0B2"
GOLD, GOLD_LIGHT, GOLD_DARK = "#D4A63F", "#F7DF94", "#9A7020"
GREEN, ORANGE, FELT, NIGHT, NAVY = "#1B7F4B", "#C25510", "#17663F", "#0B2A1E", "#24406E"
WHITE, BLACK = "#FFFFFF", "#000000"
SANS, SERIF = "Noto Sans", "Noto Serif"

# Club, heart, spade, diamond, each in a box from -50 to 50.
SUITS = [
    "M0-49a23 23 0 0 1 18.5 36.7A23 23 0 1 1 4.5 19C5.5 33 10 42 19 49H-19C-10 42-5.5 33-4.5 19"
    "A23 23 0 1 1-18.5-12.3A23 23 0 0 1 0-49Z",
    "M0 47C-11 29-48 7-48-19C-48-35-37-45-24-45C-12-45-3-37 0-26C3-37 12-45 24-45C37-45 48-35 48-19C48 7 11 29 0 47Z",
    "M0-50C11-32 45-13 45 11C45 25 35 33 24 33C15 33 8 29 4 22C5 34 10 43 18 49H-18C-10 43-5 34-4 22"
    "C-8 29-15 33-24 33C-35 33-45 25-45 11C-45-13-11-32 0-50Z",
    "M0-50Q17-22 40 0Q17 22 0 50Q-17 22-40 0Q-17-22 0-50Z",
]
CLUB, HEART, SPADE, DIAMOND = range(4)
RANKS = "A 2 3 4 5 6 7 8 9 10 J Q K".split()


def tag(name, *children, **attributes):
    """An element. Underscores in attribute names stand for hyphens; a trailing one is dropped."""
    written = "".join(f' {key.rstrip("_").replace("_", "-")}="{value}"'
                      for key, value in attributes.items() if value is not None)
    return f"<{name}{written}>{''.join(children)}</{name}>"


def svg(width, height, *children, density=None, border=None, view=None):
    """A picture of the given size in design pixels. `border` is one number or (left, top, right, bottom)."""
    if isinstance(border, int):
        border = (border,) * 4
    return tag("svg", *children, xmlns="http://www.w3.org/2000/svg", width=width, height=height,
               viewBox=view or f"0 0 {width} {height}", data_density=density,
               data_border=border and " ".join(map(str, border)))


def group(*children, **attributes):
    return tag("g", *children, **attributes)


def at(x, y, *children, scale=1, turn=0, **attributes):
    return group(*children, transform=f"translate({x:.2f} {y:.2f}) rotate({turn:.2f}) scale({scale})", **attributes)


def mirrored(*children):
    """The shapes and their reflection in the y axis."""
    return group(*children) + group(*children, transform="scale(-1 1)")


def around(count, *children):
    """The shapes repeated in a ring about the origin."""
    return "".join(at(0, 0, *children, turn=360 * step / count) for step in range(count))


def rect(x, y, width, height, radius=0, fill="none", **attributes):
    return tag("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **attributes)


def circle(x, y, radius, fill="none", **attributes):
    return tag("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def path(outline, fill="none", **attributes):
    return tag("path", d=outline, fill=fill, **attributes)


def pen(colour, width, opacity=None):
    """The attributes of a rounded stroke."""
    return dict(stroke=colour, stroke_width=width, stroke_opacity=opacity, stroke_linecap="round",
                stroke_linejoin="round")


def text(x, baseline, words, size, fill, font=SANS, **attributes):
    return tag("text", words, x=x, y=baseline, font_size=size, fill=fill, font_family=font, font_weight="bold",
               text_anchor="middle", **attributes)


def _stops(colours):
    """Evenly spread stops; a colour is "#RRGGBB" or (colour, opacity)."""
    pairs = [colour if isinstance(colour, tuple) else (colour, 1) for colour in colours]
    return [tag("stop", offset=index / (len(pairs) - 1), stop_color=colour, stop_opacity=opacity)
            for index, (colour, opacity) in enumerate(pairs)]


def linear(name, *colours, slant=0):
    return tag("linearGradient", *_stops(colours), id=name, x1=0, y1=0, x2=slant, y2=1)


def radial(name, *colours, **geometry):
    return tag("radialGradient", *_stops(colours), id=name, **geometry)


def blur(name, amount):
    return tag("filter", tag("feGaussianBlur", stdDeviation=amount), id=name, x="-50%", y="-50%", width="200%",
               height="200%")


def tiles(name, width, height, *children, x=0, y=0):
    return tag("pattern", *children, id=name, x=x, y=y, width=width, height=height, patternUnits="userSpaceOnUse")


def clipped(name, shape, *children):
    return tag("clipPath", shape, id=name) + group(*children, clip_path=url(name))


def url(name):
    return f"url(#{name})"


def suit(index, x, y, size, fill=None, **attributes):
    return at(x, y, path(SUITS[index], fill or suit_colour(index), **attributes), scale=size / 100)


def suit_colour(index):
    return RED if index % 2 else INK


def polygon(radii, count):
    """The outline of `count` corners about the origin, the first on top, taking the radii in turn."""
    corners = [(radii[step % len(radii)], math.tau * step / count) for step in range(count)]
    return "M" + "L".join(f"{r * math.sin(angle):.2f} {-r * math.cos(angle):.2f}" for r, angle in corners) + "Z"


def star(radius):
    return polygon((radius, radius * 0.5), 10)


def sparkle(x, y, radius, fill):
    return at(x, y, path("M0-10Q1.5-1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5-10 0Q-1.5-1.5 0-10Z", fill),
              scale=radius / 10)


GILT = url("gilt")
GILT_DEFINITION = linear("gilt", GOLD_LIGHT, "#E6BC55", "#C28F2C", slant=0.3)
