"""The four underwater backgrounds: lit water with swaying weed, and the eleven fish that swim in it.

The fish ship in their own bundle, each as a body, a tail and a fin jointed into a skeleton that wags. They face left;
the game mirrors them when they swim to the right. A look's tail ends at its bubble offset, where the trail starts.
"""

import math
from typing import NamedTuple

from backgrounds import HEIGHT, THUMBNAIL, WIDTH
from drawing import *

FISH_FOLDER = "bundles/fish.ab/fish/"
WAG_SECONDS = 0.9
TAIL_TUCK = 0.12  # How far the tail's root lies inside the body, as a share of its length.


class Look(NamedTuple):
    half: float  # From the middle of the body to the end of the tail.
    depth: float  # Body height over length.
    body: str
    belly: str
    fin: str
    pattern: str = ""


# By number; the halves are the bubble offsets that the game knows each look by.
LOOKS = {
    1: Look(100, 0.42, "#F28C28", "#FFE1B0", "#FFFFFF", "bands"),
    2: Look(116, 0.36, "#2E86DE", "#BFE3FF", "#F5D142", "stripe"),
    3: Look(129, 0.30, "#7A8B99", "#E4ECF2", "#5B6B78", "spots"),
    4: Look(100, 0.62, "#F4D03F", "#FFF6C9", "#2C3E50", "bands"),
    5: Look(107, 0.40, "#E74C3C", "#FFD0C4", "#FFB199", ""),
    6: Look(113, 0.50, "#8E44AD", "#E8C8F5", "#F5B7F7", "spots"),
    7: Look(104, 0.44, "#16A085", "#B9F2E4", "#F39C12", "stripe"),
    8: Look(85, 0.48, "#FF7FA8", "#FFE0EA", "#FFFFFF", ""),
    9: Look(102, 0.38, "#34495E", "#AFC3D6", "#5DADE2", "spots"),
    10: Look(122, 0.34, "#27AE60", "#D5F5E3", "#F1C40F", "bands"),
    11: Look(87, 0.56, "#3FB8C4", "#E0FAFC", "#FF8A3D", "stripe"),
}


class Water(NamedTuple):
    top: str
    bottom: str
    sand: str
    weed: str
    rock: str
    looks: tuple
    coral: bool = False


SCENES = {
    38: Water("#57D3E0", "#0F6E8C", "#E9D7A8", "#2FA36B", "#6C7A86", (1, 5, 7, 8, 11, 2)),
    39: Water("#2F7FD0", "#081F4D", "#B9A47C", "#1F7A5C", "#3B4A5C", (2, 3, 6, 9, 10, 4, 1)),
    40: Water("#4FC3E8", "#11517A", "#F2DDB1", "#E8735A", "#8E6E53", (4, 5, 6, 8, 11), coral=True),
    41: Water("#3AB09E", "#0B3E45", "#D9C79A", "#3E8E3A", "#56646E", (1, 2, 3, 4, 7, 9, 10, 11)),
}

# Outward start, its two controls and end, then the same for the way back; in pixels from the middle of the screen.
PATHS = [
    ((-520, 380), (-200, 520), (200, 240), (520, 400), (520, 300), (200, 160), (-200, 420), (-520, 260)),
    ((520, 120), (180, -20), (-180, 260), (-520, 100), (-520, -40), (-160, 140), (160, -120), (520, 20)),
    ((-520, -180), (-180, -60), (180, -320), (520, -200), (520, -300), (180, -140), (-180, -420), (-520, -260)),
    ((520, -420), (200, -520), (-200, -300), (-520, -460), (-520, 560), (-160, 440), (160, 640), (520, 520)),
    ((-520, 620), (-180, 700), (180, 520), (520, 640), (520, -520), (160, -600), (-160, -440), (-520, -560)),
]


def generate():
    yield FISH_FOLDER + "bubble.svg", svg(32, 32, circle(16, 16, 13, WHITE, fill_opacity=0.18, **pen(WHITE, 2, 0.8)),
                                         circle(11, 11, 3.5, WHITE, opacity=0.8))
    for number, look in LOOKS.items():
        name = f"bg_fish{number:02d}"
        for part, (width, height, picture) in _parts(look).items():
            yield f"{FISH_FOLDER}{name}_{part}.svg", svg(width, height, picture)
        yield f"{FISH_FOLDER}{name}_SkeletonData.json", _skeleton(name, look)
    for number, water in SCENES.items():
        bundle, folder = f"bundles/bgbundle_{number}.ab/", f"bg{number}/"
        yield f"{bundle}{folder}water.svg", svg(WIDTH, HEIGHT, backdrop(water, number), density=1)
        yield f"{bundle}{folder}weed.svg", svg(80, 360, _weed(water.weed))
        yield f"{bundle}{folder}ray.svg", svg(160, 1280, _ray(), density=1)
        yield bundle + "prefab_main_bg.prefab.json", _scene(water, folder)
        yield f"background/mainBg/small/sBg{number}.svg", _thumbnail(water, number)


# The fish

def _body_outline(length, depth):
    """Nose on the left at x = 0, tail root on the right at x = length."""
    h = depth / 2
    return (f"M0 {h:.1f}C{length * 0.12:.1f} {h * 0.1:.1f} {length * 0.4:.1f} 0 {length * 0.62:.1f} {h * 0.12:.1f}"
            f"C{length * 0.85:.1f} {h * 0.3:.1f} {length:.1f} {h * 0.72:.1f} {length:.1f} {h:.1f}"
            f"C{length:.1f} {h * 1.28:.1f} {length * 0.85:.1f} {h * 1.7:.1f} {length * 0.62:.1f} {h * 1.88:.1f}"
            f"C{length * 0.4:.1f} {depth:.1f} {length * 0.12:.1f} {h * 1.9:.1f} 0 {h:.1f}Z")


def _parts(look):
    """Each part's size and picture. The body runs from the nose to the tail root; the tail from its joint out."""
    body_length = look.half * 1.4
    depth = body_length * look.depth
    margin = 10
    outline = _body_outline(body_length, depth)
    pattern = {
        "bands": "".join(rect(body_length * share, 0, body_length * 0.07, depth, 0, WHITE, opacity=0.75)
                         for share in (0.3, 0.55)),
        "stripe": rect(0, depth * 0.42, body_length, depth * 0.12, 0, look.fin, opacity=0.8),
        "spots": "".join(circle(body_length * x, depth * y, depth * 0.06, WHITE, opacity=0.5)
                         for x, y in ((0.45, 0.3), (0.6, 0.55), (0.72, 0.32), (0.38, 0.6), (0.82, 0.5))),
    }.get(look.pattern, "")
    dorsal = path(f"M{body_length * 0.3:.1f} {depth * 0.12:.1f}Q{body_length * 0.5:.1f} {-depth * 0.35:.1f} "
                  f"{body_length * 0.78:.1f} {depth * 0.2:.1f}Z", look.fin, **pen(look.body, 1.5))
    eye = at(body_length * 0.16, depth * 0.4, circle(0, 0, depth * 0.09, WHITE), circle(1, 0, depth * 0.05, INK))
    shade = linear("belly", (look.body, 1), (look.body, 1), (look.belly, 1))
    width, height = body_length + 2 * margin, depth * 1.5 + 2 * margin
    body = at(margin, margin + depth * 0.35, dorsal, shade, clipped("skin", path(outline), path(outline, url("belly")),
              pattern), path(outline, **pen("#000000", 1.5, 0.25)), eye,
              path(f"M{body_length * 0.24:.1f} {depth * 0.25:.1f}Q{body_length * 0.3:.1f} {depth * 0.5:.1f} "
                   f"{body_length * 0.24:.1f} {depth * 0.75:.1f}", **pen("#000000", 1.5, 0.3)))
    tail_length = look.half - body_length * (0.5 - TAIL_TUCK) + margin
    spread = depth * 0.55
    tail = path(f"M0 {spread:.1f}C{tail_length * 0.4:.1f} {spread * 0.7:.1f} {tail_length * 0.8:.1f} 0 "
                f"{tail_length - 4:.1f} {spread * 0.1:.1f}Q{tail_length * 0.75:.1f} {spread:.1f} {tail_length - 4:.1f} "
                f"{spread * 1.9:.1f}C{tail_length * 0.8:.1f} {spread * 2:.1f} {tail_length * 0.4:.1f} {spread * 1.3:.1f} "
                f"0 {spread:.1f}Z", look.fin, **pen(look.body, 2))
    fin = path("M4 10Q30 0 44 14Q28 22 4 14Z", look.fin, opacity=0.9, **pen(look.body, 1.5))
    return {"body": (width, height, body), "tail": (tail_length, spread * 2, tail), "fin": (48, 24, fin)}


def _skeleton(name, look):
    body_length = look.half * 1.4
    depth = body_length * look.depth
    parts = _parts(look)
    tail_width, _, _ = parts["tail"]
    # The body picture has the dorsal fin's room above the body, so its middle lies a tenth of the depth higher.
    body_offset = [0, round(depth * 0.1, 1)]
    bones = [
        {"Name": "body", "Sprite": f"fish/{name}_body.png", "Offset": body_offset},
        {"Name": "tail", "Parent": "body", "Position": [round(body_length * (0.5 - TAIL_TUCK), 1), 0],
         "Sprite": f"fish/{name}_tail.png", "Offset": [round(tail_width / 2, 1), 0], "Order": -1},
        {"Name": "fin", "Parent": "body", "Position": [round(-body_length * 0.18, 1), round(-depth * 0.12, 1)],
         "Sprite": f"fish/{name}_fin.png", "Offset": [20, 0], "Order": 1},
    ]

    def wag(bone, swing, phase=0):
        keys = [[round(step * WAG_SECONDS / 4, 3), round(swing * math.sin(math.pi / 2 * step + phase), 2)]
                for step in range(5)]
        return {"Node": bone, "Property": "Rotation", "Ease": "InOutSine", "Keys": keys}

    bob = {"Node": "body", "Property": "Y", "Ease": "InOutSine",
           "Keys": [[0, 0], [WAG_SECONDS / 2, 3], [WAG_SECONDS, 0]]}
    return {"Bones": bones,
            "Clips": {"swim": {"Loop": True, "Length": WAG_SECONDS,
                               "Tracks": [wag("tail", 16), wag("fin", 18, math.pi / 2), bob]}}}


# The water

def backdrop(water, number):
    light = radial("light", ("#FFFFFF", 0.35), ("#FFFFFF", 0), cx=0.5, cy=0, r=0.7)
    depth = linear("depth", water.top, water.bottom)
    floor = (f"M0 1120Q180 1070 360 1110T720 1090V1280H0Z")
    rocks = "".join(path(f"M{x - w} 1280Q{x - w * 0.8} {1200 - h} {x} {1180 - h}Q{x + w * 0.9} {1190 - h} {x + w} 1280Z",
                         water.rock, **pen("#000000", 2, 0.15))
                    for x, w, h in ((110 + number * 7, 90, 40), (560 - number * 5, 120, 70), (360, 60, 10)))
    corals = "".join(at(x, 1160, _coral(colour), scale=s) for x, colour, s in
                     ((220, "#FF8A65", 1.1), (470, "#F06292", 0.9), (640, "#FFB74D", 1.2))) if water.coral else ""
    pebbles = "".join(circle((n * 97 + number * 31) % 720, 1150 + (n * 53) % 120, 4 + n % 5, "#FFFFFF", opacity=0.12)
                      for n in range(24))
    return (depth + light + rect(0, 0, WIDTH, HEIGHT, 0, url("depth")) + rect(0, 0, WIDTH, HEIGHT, 0, url("light"))
            + path(floor, water.sand) + pebbles + rocks + corals)


def _coral(colour):
    branches = "".join(path(f"M0 0Q{dx * 0.3} -40 {dx} {-70 - abs(dx) * 0.4}", **pen(colour, 14)) for dx in (-44, -14, 18, 46))
    return branches + circle(0, 0, 16, colour)


def _weed(colour):
    blade = path("M40 360C10 280 70 220 36 150C14 100 56 50 40 0", **pen(colour, 16))
    leaves = "".join(path(f"M{38 + side * 2} {y}q{side * 22} -16 {side * 26} -40", **pen(colour, 8))
                     for side, y in ((1, 300), (-1, 240), (1, 170), (-1, 110), (1, 60)))
    return blade + leaves


def _ray():
    return linear("ray", ("#FFFFFF", 0.28), ("#FFFFFF", 0)) + path("M50 0H110L160 1280H0Z", url("ray"))


def _scene(water, folder):
    """The bundle's scene: water, swinging rays, swaying weed, rising bubbles, and one fish per path."""

    def sway(name, degrees, seconds, offset=0):
        keys = [[0, -degrees], [seconds / 2, degrees], [seconds, -degrees]]
        return {"Default": "sway", "Clips": {"sway": {"Loop": True, "Tracks": [
            {"Node": ".", "Property": "Rotation", "Ease": "InOutSine", "Keys": keys}]}}}

    def glow(seconds, low, high):
        return {"Default": "glow", "Clips": {"glow": {"Loop": True, "Tracks": [
            {"Node": ".", "Property": "Alpha", "Ease": "InOutSine",
             "Keys": [[0, low], [seconds / 2, high], [seconds, low]]}]}}}

    rays = [{"name": f"ray{n}", "position": [x, 0], "size": [160, 1280], "rotation": turn,
             "components": {"Image": {"Sprite": folder + "ray.png", "RaycastTarget": False},
                            "Animator": glow(5 + n, 0.35, 1)}}
            for n, (x, turn) in enumerate(((-220, 12), (-20, 8), (190, 4)))]
    weeds = [{"name": f"weed{n}", "position": [x, -640], "pivot": [0.5, 0], "size": [80, h],
              "components": {"Image": {"Sprite": folder + "weed.png", "RaycastTarget": False},
                             "Animator": sway(f"weed{n}", 4 + n % 3, 3 + n * 0.6)}}
             for n, (x, h) in enumerate(((-300, 360), (-250, 280), (120, 320), (290, 380), (330, 260)))]
    bubbles = {"name": "bubbles", "position": [0, -600], "components": {"ParticleSystem": {
        "Sprite": "fish/bubble.png", "Loop": True, "Duration": 4, "Rate": 2.5, "Area": [620, 20],
        "Lifetime": [6, 9], "Speed": [70, 120], "Direction": [85, 95], "Size": [8, 22], "AlphaOverLife": [0, 1, 1, 0]}}}
    fish = [_fish(n, path_points) for n, path_points in enumerate(PATHS)]
    looks = [f"fish/bg_fish{number:02d}_SkeletonData.json" for number in water.looks]
    return {"name": "prefab_main_bg", "stretch": [0, 0, 0, 0],
            "components": {"FishController": {"Looks": looks}},
            "children": [{"name": "water", "stretch": [0, 0, 0, 0],
                          "components": {"Image": {"Sprite": folder + "water.png", "RaycastTarget": False}}},
                         *rays, bubbles, *weeds[:3], *fish, *weeds[3:]]}


def _fish(number, points):
    names = ["startPoint", "controlPoint1", "controlPoint2", "endPoint",
             "backStartPoint", "backControlPoint1", "backControlPoint2", "backEndPoint"]
    scale = (0.9, 0.75, 1.0, 0.65, 0.8)[number]
    return {"name": f"fish{number}", "position": list(points[0]), "size": [220, 120], "components": {
        "Skeleton": {"Animation": "swim"},
        "Fish": {"fishController": "prefab_main_bg", "skeleton": ".", "fishScale": [scale, scale],
                 "speedUpTime": 1.6, "speedUpRatio": 2.5, "oriWagRatio": 1, "wagUpRatio": 3,
                 **{name: list(point) for name, point in zip(names, points)}}}}


def _thumbnail(water, number):
    width, height = THUMBNAIL
    fish = "".join(at(x, y, _fish_sketch(LOOKS[water.looks[n]]), scale=0.6)
                   for n, (x, y) in enumerate(((200, 420), (480, 640), (300, 860))))
    weeds = "".join(at(x, HEIGHT - 360, _weed(water.weed)) for x in (20, 480, 600))
    # The thumbnail is narrower than the screen: it keeps the sea floor and lets the top of the water go.
    scale = width / WIDTH
    return svg(width, height, at(0, height - HEIGHT * scale, backdrop(water, number), weeds, fish, scale=scale), density=1)


def _fish_sketch(look):
    """A still fish for the thumbnail, drawn from the same parts, with the tail on its joint."""
    body_length = look.half * 1.4
    depth = body_length * look.depth
    margin = 10
    parts = _parts(look)
    _, tail_height, tail = parts["tail"]
    tail_x = margin + body_length * (1 - TAIL_TUCK)
    return at(tail_x, margin + depth * 0.85 - tail_height / 2, tail) + parts["body"][2]
