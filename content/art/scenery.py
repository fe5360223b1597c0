"""The scenery backgrounds on the server: hills at dusk, a mountain lake, and a starry night whose stars twinkle."""

import math
from typing import NamedTuple

from backgrounds import HEIGHT, THUMBNAIL, WIDTH
from drawing import *

SERVER = "server/themes/"


class View(NamedTuple):
    animated: bool = False
    ad_only: bool = False


# By id, in the order of the theme panel.
VIEWS = {
    42: View(ad_only=True),
    43: View(),
    44: View(animated=True, ad_only=True),
}
STARS = [(37 * n % 700 + 10, 53 * n % 700 + 20, 1.5 + n % 3) for n in range(1, 60)]
TWINKLERS = [(120, 140), (300, 90), (520, 210), (640, 80), (210, 330), (430, 400), (80, 520), (600, 470)]


def generate():
    pictures = {42: dusk(), 43: lake(), 44: night()}
    for number, view in VIEWS.items():
        if view.animated:
            bundle = f"{SERVER}bgbundle_{number}.ab/"
            yield f"{bundle}bg{number}/sky.svg", svg(WIDTH, HEIGHT, pictures[number], density=1)
            yield f"{bundle}bg{number}/twinkle.svg", svg(48, 48, sparkle(24, 24, 22, "#FFF6D8"))
            yield bundle + "prefab_main_bg.prefab.json", _night_scene(f"bg{number}/")
        else:
            yield f"{SERVER}bg_{number}.svg", svg(WIDTH, HEIGHT, pictures[number], density=1)
        width, height = THUMBNAIL
        yield f"{SERVER}bg_{number}_small.svg", svg(width, height, at(0, 0, pictures[number], scale=width / WIDTH),
                                                    density=1)


def _ridge(base, amplitude, waves, phase, colour):
    points = " ".join(f"L{x} {base - amplitude * math.sin(x / WIDTH * math.tau * waves + phase):.1f}"
                      for x in range(0, WIDTH + 1, 24))
    return path(f"M0 {HEIGHT}{points}L{WIDTH} {HEIGHT}Z", colour)


def dusk():
    sky = linear("sky", "#2B2A5C", "#A8537A", "#F29E5C", "#F7C873")
    sun = radial("sun", ("#FFF3C4", 1), ("#FFD27A", 0.6), ("#FFD27A", 0))
    hills = [(760, 60, 1.2, 0.4, "#7A3F5E"), (860, 70, 1.6, 2.1, "#5B2F52"), (980, 50, 2.2, 1.0, "#3E2245"),
             (1100, 40, 1.4, 3.0, "#241631")]
    return (sky + sun + rect(0, 0, WIDTH, HEIGHT, 0, url("sky")) + circle(470, 700, 200, url("sun"))
            + circle(470, 700, 70, "#FFE9B0") + "".join(_ridge(*hill) for hill in hills))


def lake():
    sky = linear("sky", "#7EC8E3", "#CDEBF5")
    water = linear("water", "#5AA7C7", "#1F5F7A")
    peaks = path("M-20 640L140 380L250 500L380 260L520 480L610 400L740 640Z", "#5F7D95")
    snow = path("M380 260L330 350L360 340L390 370L420 330L440 345Z", "#FFFFFF")
    shore = _ridge(700, 26, 1.5, 0.8, "#2F6B3F")
    reflection = group(peaks, transform=f"translate(0 {2 * 700}) scale(1 -1)", opacity=0.25)
    trees = "".join(path(f"M{x} {y}l-18 46h36Z", "#1E4D2B") for x, y in ((60, 640), (100, 650), (620, 645), (660, 660)))
    return (sky + water + rect(0, 0, WIDTH, 700, 0, url("sky")) + peaks + snow + rect(0, 700, WIDTH, 580, 0, url("water"))
            + reflection + shore + trees)


def night():
    sky = linear("sky", "#070B24", "#16245A", "#3A3F7A")
    stars = "".join(circle(x, y, size, "#FFFFFF", opacity=0.4 + 0.2 * (size % 2)) for x, y, size in STARS)
    moon = circle(560, 260, 70, "#FDF3D0") + circle(590, 240, 62, "#16245A", opacity=0.9)
    land = _ridge(1080, 40, 1.3, 0.5, "#0C1230") + _ridge(1160, 30, 2.0, 2.2, "#05081A")
    return sky + rect(0, 0, WIDTH, HEIGHT, 0, url("sky")) + stars + moon + land


def _night_scene(folder):
    def twinkle(seconds, delay):
        return {"Default": "twinkle", "Clips": {"twinkle": {"Loop": True, "Tracks": [
            {"Node": ".", "Property": "Alpha", "Ease": "InOutSine",
             "Keys": [[0, 0.15], [delay, 0.15], [delay + seconds / 2, 1], [delay + seconds, 0.15]]},
            {"Node": ".", "Property": "Scale", "Ease": "InOutSine",
             "Keys": [[0, [0.6, 0.6]], [delay, [0.6, 0.6]], [delay + seconds / 2, [1, 1]], [delay + seconds, [0.6, 0.6]]]}]}}}

    stars = [{"name": f"star{n}", "position": [x - WIDTH / 2, HEIGHT / 2 - y], "size": [48, 48],
              "components": {"Image": {"Sprite": folder + "twinkle.png", "RaycastTarget": False},
                             "Animator": twinkle(2 + n % 3, n * 0.4)}}
             for n, (x, y) in enumerate(TWINKLERS)]
    return {"name": "prefab_main_bg", "stretch": [0, 0, 0, 0], "children": [
        {"name": "sky", "stretch": [0, 0, 0, 0], "components": {"Image": {"Sprite": folder + "sky.png", "RaycastTarget": False}}},
        *stars]}
