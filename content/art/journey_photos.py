"""The journey's 70 photos: layered travel-poster landscapes, each with its locked silhouette, card back and table
background. The first few ship with the game; the rest are small bundles on the server."""

import random

from backgrounds import CLOTHS
from card_faces import card_picture, outline, paper
from drawing import *

COUNT = 70
BUILT_IN = range(1, 5)
SERVER = "http://game.invalid/journey/"
SCENE_WIDTH, SCENE_HEIGHT = 720, 1280
PHOTO = (250, 324)
CARD_WIDTH, CARD_HEIGHT, CARD_MARGIN, CARD_CORNER = 150, 221, 4, 13
# The ground of the card back that stands in while a photo's own is on its way: light and dark.
LOADING_BACK = ("#6F7884", "#434A54")
MUTED = "#6B6250"
KINDS = ["mountains", "coast", "desert", "forest", "skyline", "aurora"]

# Sky from the top down, the light, and the colour that distance fades into, for each hour.
HOURS = {
    "dawn": dict(sky=("#3B4A7A", "#C7789A", "#F6C79A"), light="#FFE7B8", haze="#E9A98F"),
    "day": dict(sky=("#2F7FC1", "#7DB9E0", "#D7ECF2"), light="#FFF6D8", haze="#A9CFE0"),
    "dusk": dict(sky=("#2A1E4F", "#B0456A", "#F39A4C"), light="#FFD27A", haze="#C8667A"),
    "night": dict(sky=("#060B24", "#16255A", "#2C4778"), light="#F3F1DC", haze="#2A3D6A"),
}
HOUR_ORDER = ["day", "dusk", "night", "dawn"]
# The nearest layer of each kind, which the farther ones fade from towards the haze.
GROUND = {
    "mountains": "#1F3B3A", "coast": "#20343F", "desert": "#7A3B1E",
    "forest": "#0F3324", "skyline": "#1A1E33", "aurora": "#0C1F2A",
}


def generate():
    catalogue = {}
    for number in range(1, COUNT + 1):
        photo_id = str(number)
        built_in = number in BUILT_IN
        folder = "bundles/" if built_in else "server/journey/"
        photo_bundle, bg_bundle = f"photo_{photo_id}", f"photo_bg_{photo_id}"
        scene = Scene(number)
        inside = f"{folder}{photo_bundle}.ab/{photo_bundle}/"
        yield f"{inside}photo_{photo_id}.svg", scene.photo()
        yield f"{inside}photo_shadow_{photo_id}.svg", scene.shadow()
        yield f"{inside}photo_card_back_{photo_id}.svg", scene.card_back()
        yield f"{folder}{bg_bundle}.ab/{bg_bundle}/photo_bg_{photo_id}.svg", scene.background()
        catalogue[photo_id] = {
            "id": photo_id, "photoAbName": photo_bundle, "bgAbName": bg_bundle,
            "bgAbUrl": "" if built_in else f"{SERVER}{bg_bundle}.ab",
            "bgAssetPath": f"{bg_bundle}/photo_bg_{photo_id}.png",
            "photoAbUrl": "" if built_in else f"{SERVER}{photo_bundle}.ab",
        }
    yield "config/common/photo.json", {"version": "1.0.0", "data": catalogue}
    yield from loading_pictures()


def loading_pictures():
    """What a photo shows while its bundle is on its way. Each keeps the look of what it stands for, with a small
    spinner's dots on it: a sand frame in the album, a plain cloth on the table, and a card back that is still plainly
    a card on the cloth, with a white edge around a slate ground."""
    width, height = PHOTO
    yield "common/texture/pushMap/push_map_photo_loading.svg", svg(
        width, height, linear("wait", "#DCD3BE", "#C9BFA6"), rect(0, 0, width, height, 10, url("wait")),
        at(width / 2, height / 2, _waiting(MUTED), scale=1.6))
    yield "common/texture/pushMapBg/push_map_photo_bg_loading.svg", svg(
        SCENE_WIDTH, SCENE_HEIGHT, _bare_cloth(CLOTHS[1]),
        at(SCENE_WIDTH / 2, SCENE_HEIGHT / 2, _waiting(WHITE, 0.6), scale=1.5), density=1)
    yield "common/texture/pushMap/push_map_cardback_loading.svg", card_picture(
        paper(), linear("wait", *LOADING_BACK), outline(6, url("wait")), outline(12, **pen(WHITE, 1, 0.35)),
        at(CARD_WIDTH / 2, CARD_HEIGHT / 2, _waiting(WHITE), scale=0.8))


def _bare_cloth(cloth):
    """The cloth's light and shade without its nap, which would make this picture that the game always carries several
    times as large."""
    shade = radial("shade", *((cloth.dark, share) for share in (0, 0.08, 0.3, 0.62, 0.95)), cy=0.44, r=0.78)
    return (rect(0, 0, SCENE_WIDTH, SCENE_HEIGHT, 0, cloth.light) + shade
            + rect(0, 0, SCENE_WIDTH, SCENE_HEIGHT, 0, url("shade")))


def _waiting(colour, strength=1):
    """A spinner's eight dots, fading round the ring, 45 across."""
    return "".join(circle(0, -18, 4.5, colour, opacity=round((0.25 + 0.09 * step) * strength, 3),
                          transform=f"rotate({45 * step})") for step in range(8))


def card(*children):
    width, height = CARD_WIDTH + 2 * CARD_MARGIN, CARD_HEIGHT + 2 * CARD_MARGIN
    return svg(width, height, *children, view=f"{-CARD_MARGIN} {-CARD_MARGIN} {width} {height}")


def _card_shape(fill, inset=0, **attributes):
    return rect(inset, inset, CARD_WIDTH - 2 * inset, CARD_HEIGHT - 2 * inset, CARD_CORNER - inset * 0.6, fill,
                **attributes)


def mix(first, second, share):
    """The colour `share` of the way from the first to the second."""
    a = [int(first[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(second[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * share):02X}" for x, y in zip(a, b))


class Scene:
    """One landscape, drawn on the table's 720x1280 and cropped for the smaller pictures."""

    def __init__(self, number):
        self.random = random.Random(number * 7919)
        self.kind = KINDS[(number - 1) % len(KINDS)]
        self.hour = HOUR_ORDER[((number - 1) // len(KINDS) + number) % len(HOUR_ORDER)]
        if self.kind == "aurora":
            self.hour = "night"
        self.colours = HOURS[self.hour]
        self.horizon = self.random.uniform(0.52, 0.64) * SCENE_HEIGHT
        self.sun = (self.random.uniform(150, 570), self.horizon - self.random.uniform(120, 330))
        self.body = self._draw()

    # The pictures

    def background(self):
        return svg(SCENE_WIDTH, SCENE_HEIGHT, self.body, density=1)

    def photo(self, tone=""):
        width, height = PHOTO
        crop = SCENE_WIDTH * height / width
        top = min(max(self.horizon - crop * 0.58, 0), SCENE_HEIGHT - crop)
        return svg(width, height, tone, group(self.body, filter=tone and url("tone")),
                   view=f"0 {top:.1f} {SCENE_WIDTH} {crop:.1f}")

    def shadow(self):
        """The locked photo: the same shapes in one cold, dim tone, as if seen through frosted glass."""
        tone = tag("filter", tag("feColorMatrix", type="matrix", values=(
            "0.12 0.2 0.05 0 0.16  0.12 0.2 0.05 0 0.2  0.12 0.2 0.05 0 0.27  0 0 0 1 0")),
            id="tone", x=0, y=0, width=1, height=1)
        return self.photo(tone)

    def card_back(self):
        crop = SCENE_WIDTH * CARD_HEIGHT / CARD_WIDTH
        top = min(max(self.horizon - crop * 0.6, 0), SCENE_HEIGHT - crop)
        scale = CARD_WIDTH / SCENE_WIDTH
        scene = at(0, -top * scale, self.body, scale=scale)
        return card(blur("shadow", 1.3), at(0, 0.8, _card_shape(BLACK, opacity=0.3, filter=url("shadow"))),
                    clipped("face", _card_shape(WHITE), scene),
                    _card_shape("none", 5, **pen(WHITE, 3, 0.9)), _card_shape("none", 0.5, **pen("#5C5446", 1)))

    # The layers

    def _draw(self):
        c = self.colours
        parts = [linear("sky", *c["sky"]), rect(0, 0, SCENE_WIDTH, SCENE_HEIGHT, 0, url("sky"))]
        if self.hour == "night" or self.kind == "aurora":
            parts.append(self._stars())
        if self.kind == "aurora":
            parts.append(self._aurora_sky())
        parts.append(self._light())
        if self.hour != "night":
            parts.append(self._clouds())
        parts.append(getattr(self, "_" + self.kind)())
        return "".join(parts)

    def _fade(self, depth):
        """The colour of a layer `depth` from the nearest (0) to the farthest (1)."""
        return mix(GROUND[self.kind], self.colours["haze"], depth)

    def _stars(self):
        r = self.random
        return "".join(circle(r.uniform(0, SCENE_WIDTH), r.uniform(0, self.horizon * 0.8), r.uniform(0.8, 2.4), WHITE,
                              opacity=round(r.uniform(0.3, 0.95), 2)) for _ in range(90))

    def _light(self):
        x, y = self.sun
        radius = 34 if self.hour == "night" else 56
        glow = radial("glow", (self.colours["light"], 0.75), (self.colours["light"], 0.22), (self.colours["light"], 0))
        return glow + circle(x, y, radius * 5, url("glow")) + circle(x, y, radius, self.colours["light"])

    def _clouds(self):
        r = self.random
        shapes = []
        for _ in range(r.randint(2, 4)):
            x, y, size = r.uniform(-40, SCENE_WIDTH), r.uniform(120, self.horizon - 160), r.uniform(0.7, 1.4)
            puffs = "".join(tag("ellipse", cx=dx * 60, cy=dy * 20, rx=70, ry=34, fill=WHITE)
                            for dx, dy in ((0, 0), (1, -0.8), (2, 0.1), (-1, 0.4)))
            shapes.append(at(x, y, puffs, scale=size, opacity=0.55))
        return "".join(shapes)

    def _ridge(self, base, height, colour, roughness=0.5, steps=7, smooth=False):
        """A filled skyline of hills or peaks, from `base` up by as much as `height`, down to the bottom."""
        r = self.random
        points = [(0, base - r.uniform(0, height)), (SCENE_WIDTH, base - r.uniform(0, height))]
        spread = height
        for _ in range(steps):
            spread *= roughness
            refined = [points[0]]
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                refined += [((x0 + x1) / 2, (y0 + y1) / 2 + r.uniform(-spread, spread)), (x1, y1)]
            points = refined
        if smooth:
            outline = f"M0 {points[0][1]:.1f}" + "".join(
                f"Q{x0:.1f} {y0:.1f} {(x0 + x1) / 2:.1f} {(y0 + y1) / 2:.1f}"
                for (x0, y0), (x1, y1) in zip(points[::8], points[8::8]))
            outline += f"L{SCENE_WIDTH} {points[-1][1]:.1f}"
        else:
            outline = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)
        return path(outline + f"L{SCENE_WIDTH} {SCENE_HEIGHT}L0 {SCENE_HEIGHT}Z", colour)

    def _water(self, top, depth=0.35):
        """A lake or the sea below `top`, with the light's path on it."""
        x, _ = self.sun
        shine = "".join(rect(x - w / 2, top + 14 + 22 * step, w, 4, 2, self.colours["light"], opacity=0.5)
                        for step, w in enumerate(self.random.uniform(40, 160) for _ in range(12)))
        return (linear("water", self._fade(depth), self._fade(0.05))
                + rect(0, top, SCENE_WIDTH, SCENE_HEIGHT - top, 0, url("water")) + shine)

    def _pines(self, base, count, size, colour, spread=SCENE_WIDTH):
        r = self.random
        trees = []
        for _ in range(count):
            x, height = r.uniform(-20, spread + 20), size * r.uniform(0.7, 1.3)
            tiers = "".join(path(f"M0 {-height * (0.35 + 0.22 * t):.1f}L{height * (0.2 - 0.04 * t):.1f} "
                                 f"{-height * (0.05 + 0.22 * t):.1f}L{-height * (0.2 - 0.04 * t):.1f} "
                                 f"{-height * (0.05 + 0.22 * t):.1f}Z", colour) for t in range(3))
            trees.append(at(x, base + r.uniform(-8, 8), rect(-3, -height * 0.08, 6, height * 0.1, 0, colour) + tiers))
        return "".join(trees)

    def _mountains(self):
        h = self.horizon
        layers = [self._ridge(h - 60 + 50 * i, 380 - 80 * i, self._fade(0.85 - 0.27 * i), 0.55) for i in range(4)]
        snow = self._ridge(h - 40, 360, WHITE, 0.55)
        return (layers[0] + group(snow, opacity=0.25) + "".join(layers[1:])
                + self._water(h + 190, 0.3) + self._ridge(h + 330, 60, self._fade(0), 0.5, smooth=True))

    def _coast(self):
        h = self.horizon
        left = self.random.random() < 0.5
        cliff = path(f"M0 {h - 160:.1f}Q150 {h - 190:.1f} 230 {h - 60:.1f}Q270 {h + 60:.1f} 340 {h + 160:.1f}"
                     f"L340 {SCENE_HEIGHT}L0 {SCENE_HEIGHT}Z", self._fade(0.2))
        headland = group(cliff, transform="" if left else f"translate({SCENE_WIDTH} 0) scale(-1 1)")
        return (self._ridge(h + 10, 90, self._fade(0.8), 0.5, smooth=True) + self._water(h + 20, 0.55) + headland
                + self._lighthouse(h) + self._ridge(h + 420, 40, self._fade(0), 0.4, smooth=True))

    def _lighthouse(self, h):
        x = self.random.uniform(250, 470)
        tower = path("M-14 0L-9-90H9L14 0Z", IVORY) + rect(-9, -62, 18, 12, 0, RED) + rect(-9, -34, 18, 12, 0, RED)
        lamp = rect(-11, -104, 22, 14, 3, self.colours["light"]) + path("M-13-104L0-118L13-104Z", INK)
        return at(x, h + 60, path("M-60 0Q0-30 60 0Z", self._fade(0.3)), tower, lamp, scale=1.3)

    def _desert(self):
        h = self.horizon
        mesa = "".join(at(self.random.uniform(40, 680), h + 20,
                          path("M-90 0L-70-110L70-110L90 0Z", self._fade(0.55)), scale=self.random.uniform(0.6, 1.2))
                       for _ in range(3))
        dunes = "".join(self._ridge(h + 60 + 120 * i, 120, self._fade(0.5 - 0.16 * i), 0.5, smooth=True)
                        for i in range(4))
        return self._ridge(h, 60, self._fade(0.9), 0.5, smooth=True) + mesa + dunes + self._cacti(h + 470)

    def _cacti(self, base):
        colour = mix(GROUND["desert"], "#1F3B22", 0.7)
        plants = []
        for _ in range(3):
            arm = path("M0-60H-26V-100", **pen(colour, 14)) + path("M0-80H24V-120", **pen(colour, 14))
            plants.append(at(self.random.uniform(60, 660), base + self.random.uniform(0, 200),
                             path("M0 0V-150", **pen(colour, 22)), arm, scale=self.random.uniform(0.8, 1.4)))
        return "".join(plants)

    def _forest(self):
        h = self.horizon
        hills = [self._ridge(h - 20 + 90 * i, 200 - 30 * i, self._fade(0.8 - 0.26 * i), 0.5, smooth=True)
                 for i in range(4)]
        return (hills[0] + self._pines(h + 10, 26, 70, self._fade(0.7)) + hills[1]
                + self._pines(h + 130, 18, 130, self._fade(0.45)) + hills[2]
                + self._pines(h + 280, 12, 220, self._fade(0.2)) + hills[3]
                + self._pines(h + 520, 7, 380, self._fade(0)))

    def _skyline(self):
        h = self.horizon
        r = self.random
        lit = self.hour in ("night", "dusk")
        rows = []
        for depth, base, tallest in ((0.75, h, 420), (0.45, h + 40, 320)):
            x = -20
            blocks = []
            while x < SCENE_WIDTH:
                width, height = r.uniform(40, 90), r.uniform(80, tallest)
                blocks.append(rect(x, base - height, width, height + 2, 0, self._fade(depth)))
                if r.random() < 0.25:
                    blocks.append(path(f"M{x + width / 2:.1f} {base - height - 60:.1f}V{base - height:.1f}",
                                       **pen(self._fade(depth), 4)))
                if lit:
                    blocks += [rect(x + 8 + 16 * col, base - height + 14 + 24 * row, 8, 12, 1, self.colours["light"],
                                    opacity=0.75) for col in range(int(width // 16) - 1) for row in
                               range(int(height // 24) - 1) if r.random() < 0.3]
                x += width + r.uniform(2, 14)
            rows.append("".join(blocks))
        bridge = path(f"M-10 {h + 80}Q360 {h - 20} 730 {h + 80}", **pen(self._fade(0.3), 6))
        return (rows[0] + rows[1] + self._water(h + 40, 0.4) + bridge
                + self._ridge(h + 460, 30, self._fade(0), 0.4, smooth=True))

    def _aurora_sky(self):
        """Curtains of light: a wavy lower hem, glowing green, fading to violet and then to nothing upwards."""
        r = self.random
        curtains = [linear("curtain", ("#B48CFF", 0), ("#9A6CFF", 0.35), ("#5CFFB0", 0.85), ("#C8FFE4", 0.9))]
        for _ in range(3):
            hem, rise = r.uniform(320, 520), r.uniform(180, 300)
            waves = [(120 * step - 60, hem + r.uniform(-70, 70)) for step in range(8)]
            lower = "".join(f"Q{x - 60:.1f} {y + r.uniform(-50, 50):.1f} {x:.1f} {y:.1f}" for x, y in waves[1:])
            upper = "".join(f"L{x:.1f} {y - rise - r.uniform(0, 90):.1f}" for x, y in reversed(waves))
            curtains.append(path(f"M{waves[0][0]} {waves[0][1]:.1f}{lower}{upper}Z", url("curtain"), opacity=0.6))
        return "".join(curtains)

    def _aurora(self):
        h = self.horizon
        snow = mix(WHITE, self.colours["haze"], 0.55)
        return (self._ridge(h - 10, 160, snow, 0.5, smooth=True) + self._water(h + 80, 0.6)
                + self._pines(h + 90, 20, 110, self._fade(0.35))
                + self._ridge(h + 380, 60, mix(WHITE, self.colours["haze"], 0.7), 0.4, smooth=True)
                + self._pines(h + 560, 8, 300, self._fade(0)))
