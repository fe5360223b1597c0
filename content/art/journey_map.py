"""The journey map: an illustrated countryside that the path of levels winds up through, the level markers with
their path segments, the pointer, the figures and the badges. The templates of a level marker and of a group of six
are made here too, because their places and the pictures of the path must agree."""

import math
import random

from drawing import *

FOLDER = "common/texture/pushMap/"
PREFABS = "common/prefab/pushMap/"
TILE_WIDTH, TILE_HEIGHT = 720, 1280
TILES = 4
# A group of six levels, from the bottom up; the sixth awards a photo. Centres in the group from its lower left.
GROUP_WIDTH, GROUP_HEIGHT = 720, 820
PLACES = [(360, 110), (540, 240), (430, 380), (200, 500), (270, 630), (440, 740)]
NEXT_GROUP_FIRST = (PLACES[0][0], PLACES[0][1] + GROUP_HEIGHT)
# The last segment runs on into the next group; of its picture only this share, from the bottom, is path.
LAST_SEGMENT_SHARE = 0.605
TRAIL_WIDTH, SEGMENT_PAD = 14, 12
MARKER = 96
FRAME = (176, 216)
PHOTO = (164, 178)
PHOTO_RAISE = 13
MEADOW, MEADOW_DARK, MEADOW_LIGHT = "#8DBB6A", "#6E9F52", "#A9CF83"
TRAIL, TRAIL_DONE = "#F4EBD0", "#E2B33E"


def generate():
    for number in range(1, TILES + 1):
        yield f"{FOLDER}map_bg_{number}.svg", _tile(number)
    for index in range(6):
        width, height, curve, share = _segment(index)
        yield f"{FOLDER}path_{index + 1}.svg", _trail(width, height, curve, share, TRAIL, 0.8)
        yield f"{FOLDER}path_fill_{index + 1}.svg", _trail(width, height, curve, share, TRAIL_DONE, 1)
    yield from _markers()
    yield from _figures()
    yield f"{PREFABS}prefab_push_map_level.prefab.json", _level_template()
    yield f"{PREFABS}prefab_push_map_group.prefab.json", _group_template()


# The countryside


def _tile(number):
    """Meadow with woods, ponds, fields and rocks, all kept clear of the edges so that any tile fits any other,
    and clear of the middle, where the path runs."""
    r = random.Random(number * 131)
    parts = [linear("ground", MEADOW_LIGHT, MEADOW, MEADOW_LIGHT), rect(0, 0, TILE_WIDTH, TILE_HEIGHT, 0, url("ground"))]
    parts += [circle(r.uniform(0, TILE_WIDTH), r.uniform(0, TILE_HEIGHT), r.uniform(2, 4), "#FFF6C8", opacity=0.7)
              for _ in range(70)]
    for y in range(110, TILE_HEIGHT - 110, 280):
        for side in (0, 1):
            x = r.uniform(20, 140) if side == 0 else r.uniform(580, 700)
            parts.append(r.choice((_wood, _pond, _field, _rocks, _hill))(r, x, y + r.uniform(-40, 40)))
    return svg(TILE_WIDTH, TILE_HEIGHT, *parts, density=1)


def _tree(x, y, size, shade=0):
    crown = mix_green(shade)
    return (tag("ellipse", cx=x + size * 0.25, cy=y + size * 0.35, rx=size, ry=size * 0.55, fill=BLACK, opacity=0.15)
            + circle(x, y, size, crown) + circle(x - size * 0.3, y - size * 0.3, size * 0.45, WHITE, opacity=0.18))


def mix_green(shade):
    return ["#3F7D3A", "#2F6B35", "#4C8C40"][shade % 3]


def _wood(r, x, y):
    return "".join(_tree(x + r.uniform(-70, 70), y + r.uniform(-60, 60), r.uniform(18, 30), r.randint(0, 2))
                   for _ in range(9))


def _pond(r, x, y):
    rx, ry = r.uniform(60, 90), r.uniform(36, 52)
    return (tag("ellipse", cx=x, cy=y, rx=rx + 8, ry=ry + 8, fill="#CDBE8E")
            + tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill="#5FA8C8")
            + path(f"M{x - rx * 0.5:.0f} {y - 6:.0f}h{rx * 0.4:.0f}M{x:.0f} {y + 10:.0f}h{rx * 0.5:.0f}",
                   **pen(WHITE, 4, 0.6)))


def _field(r, x, y):
    width, height, turn = r.uniform(110, 150), r.uniform(80, 110), r.uniform(-12, 12)
    rows = "".join(path(f"M{-width / 2 + 10:.0f} {row:.0f}H{width / 2 - 10:.0f}", **pen("#B98E3E", 5, 0.6))
                   for row in range(int(-height / 2) + 14, int(height / 2) - 8, 14))
    return at(x, y, rect(-width / 2, -height / 2, width, height, 10, "#E6C56A"), rows, turn=turn)


def _rocks(r, x, y):
    return "".join(at(x + r.uniform(-50, 50), y + r.uniform(-40, 40),
                      path(polygon((22, 18, 24, 16, 20), 7), "#A39A8C"), path(polygon((10, 8, 12), 5), "#C9C1B2"),
                      scale=r.uniform(0.7, 1.3)) for _ in range(4))


def _hill(r, x, y):
    return "".join(tag("ellipse", cx=x, cy=y, rx=90 - 22 * ring, ry=60 - 15 * ring,
                       fill=[MEADOW_DARK, "#7FAE5E", MEADOW_LIGHT][ring]) for ring in range(3)) + _tree(x, y - 6, 16)


# The path


def _segment(index):
    """The box of segment `index` from its own marker's centre: width, height, the curve in the box's pixels (y
    down) and the share of the box's height that it climbs."""
    x0, y0 = PLACES[index]
    x1, y1 = PLACES[index + 1] if index < 5 else NEXT_GROUP_FIRST
    dx, dy = x1 - x0, y1 - y0
    width = abs(dx) + 2 * SEGMENT_PAD
    climb = dy + 2 * SEGMENT_PAD
    share = LAST_SEGMENT_SHARE if index == 5 else 1
    height = climb / share
    start = (SEGMENT_PAD + max(0, -dx), height - SEGMENT_PAD)
    end = (start[0] + dx, start[1] - dy)
    curve = (f"M{start[0]:.1f} {start[1]:.1f}C{start[0]:.1f} {start[1] - dy * 0.55:.1f} "
             f"{end[0]:.1f} {end[1] + dy * 0.55:.1f} {end[0]:.1f} {end[1]:.1f}")
    return width, height, curve, share


def segment_place(index):
    """The centre of segment `index`'s box, from its marker's centre, in template units (y up)."""
    width, height, _, _ = _segment(index)
    dx = (PLACES[index + 1] if index < 5 else NEXT_GROUP_FIRST)[0] - PLACES[index][0]
    left = -SEGMENT_PAD - max(0, -dx)
    bottom = -SEGMENT_PAD
    return [round(left + width / 2, 1), round(bottom + height / 2, 1)], [round(width, 1), round(height, 1)]


def _trail(width, height, curve, share, colour, opacity):
    return svg(math.ceil(width), math.ceil(height),
               path(curve, **pen("#5B4A2A", TRAIL_WIDTH + 4, 0.25 * opacity)),
               path(curve, stroke_dasharray="1 20", **pen(colour, TRAIL_WIDTH, opacity)))


# Markers, pointer, figures and badges


def _disc(fill, ring, glow=None):
    size = MARKER + 16
    centre = size / 2
    halo = radial("halo", (glow, 0.8), (glow, 0)) + circle(centre, centre, centre, url("halo")) if glow else ""
    return svg(size, size, halo, circle(centre, centre + 3, 38, BLACK, opacity=0.25),
               circle(centre, centre, 38, fill, **pen(ring, 5)), circle(centre, centre, 30, **pen(WHITE, 2, 0.35)))


def _markers():
    yield f"{FOLDER}level_passed.svg", _disc(GOLD, IVORY)
    yield f"{FOLDER}level_current.svg", _disc(GREEN, IVORY, GOLD_LIGHT)
    yield f"{FOLDER}level_locked.svg", svg(
        MARKER + 16, MARKER + 16, circle(56, 59, 38, BLACK, opacity=0.2), circle(56, 56, 38, "#B9B2A2", **pen(SAND, 5)),
        at(56, 56, _padlock("#6B6250")))
    width, height = FRAME
    yield f"{FOLDER}photo_frame.svg", svg(
        width, height, rect(1, 3, width - 2, height - 3, 5, BLACK, opacity=0.25),
        rect(0.75, 0.75, width - 1.5, height - 3.5, 5, PAPER, **pen(LINE, 1.5)))
    yield f"{FOLDER}photo_frame_current.svg", svg(
        width + 40, height + 40, blur("glow", 8), rect(14, 14, width + 12, height + 12, 14, **pen(GOLD_LIGHT, 10),
                                                         filter=url("glow")))
    yield f"{FOLDER}photo_tape.svg", svg(88, 34, path("M4 4L84 1L86 31L2 33Z", "#F1E3B6", opacity=0.85))
    yield f"{FOLDER}photo_lock.svg", svg(64, 64, circle(32, 32, 30, NIGHT, opacity=0.8), at(32, 32, _padlock(IVORY)))
    yield f"{FOLDER}pointer.svg", svg(
        84, 112, blur("soft", 2), path("M42 108C42 108 8 66 8 40A34 34 0 0 1 76 40C76 66 42 108 42 108Z", BLACK,
                                       opacity=0.25, filter=url("soft")),
        path("M42 104C42 104 10 64 10 40A32 32 0 0 1 74 40C74 64 42 104 42 104Z", RED, **pen("#8E1220", 2)),
        circle(42, 40, 20, IVORY), at(42, 40, path(star(15), GOLD)))
    yield f"{FOLDER}pointer_light.svg", svg(
        160, 64, radial("light", (GOLD_LIGHT, 0.9), (GOLD_LIGHT, 0.4), (GOLD_LIGHT, 0)),
        tag("ellipse", cx=80, cy=32, rx=80, ry=32, fill=url("light")))
    yield f"{FOLDER}badge_new.svg", svg(72, 72, at(36, 36, path(polygon((34, 26), 16), GREEN, **pen(IVORY, 3)),
                                                   path(star(14), GOLD_LIGHT)))
    yield f"{FOLDER}badge_hard.svg", svg(72, 72, at(36, 36, path(polygon((34, 26), 16), RED, **pen(IVORY, 3)),
                                                    path(_FLAME, GOLD_LIGHT)))
    yield f"{FOLDER}level_bubble.svg", svg(
        96, 88, path("M12 4H84Q92 4 92 12V56Q92 64 84 64H58L48 82L38 64H12Q4 64 4 56V12Q4 4 12 4Z", IVORY,
                     **pen(GOLD, 2.5)), at(48, 34, path(star(18), GOLD)))


_FLAME = "M0-16C7-8 11-2 8 6C6 12 2 15 0 16C-2 15-6 12-8 6C-10-1-4-6-2-12C0-6 3-5 4-8C4-11 2-13 0-16Z"


def _padlock(colour):
    return (path("M-9-4V-11A9 9 0 0 1 9-11V-4", **pen(colour, 4.5)) + rect(-14, -5, 28, 22, 5, colour))


def _figures():
    """What the level to play asks for: a balloon over the meadow for an easy one, a compass for a new kind of
    task, a summit flag for a hard one."""
    size = 144
    balloon = (path("M72 98C40 82 26 62 26 46A46 46 0 0 1 118 46C118 62 104 82 72 98Z", RED, **pen("#8E1220", 2))
               + path("M72 98C60 82 54 62 54 46C54 20 62 4 72 0C82 4 90 20 90 46C90 62 84 82 72 98Z", IVORY,
                      opacity=0.9)
               + path("M60 100L62 112M84 100L82 112", **pen("#6B4A22", 3))
               + rect(58, 110, 28, 20, 4, "#9A6A32", **pen("#6B4A22", 2)))
    compass = (circle(72, 72, 56, GOLD, **pen(GOLD_DARK, 4)) + circle(72, 72, 44, IVORY)
               + "".join(path(f"M72 {30 + 0}L72 38", **pen(INK, 3), transform=f"rotate({turn} 72 72)")
                         for turn in range(0, 360, 45))
               + path("M72 36L82 72L72 108L62 72Z", INK) + path("M72 36L82 72H62Z", RED) + circle(72, 72, 5, GOLD))
    summit = (path("M8 132L60 40L84 76L100 56L136 132Z", "#6E7F91") + path("M60 40L72 61L62 58L52 66Z", WHITE)
              + path("M100 56L110 77L100 72L92 78Z", WHITE) + path("M60 40V8", **pen(INK, 4))
              + path("M62 10L92 20L62 30Z", RED))
    for name, drawing in (("heart", balloon), ("new", compass), ("hard", summit)):
        yield f"{FOLDER}figure_{name}.svg", svg(size, size, drawing)


# Templates


def _segment_nodes():
    nodes = []
    for index in range(6):
        position, size = segment_place(index)
        nodes.append({
            "name": f"img_line_{index + 1}", "position": position, "size": size, "active": False,
            "components": {"Image": {"Sprite": f"{FOLDER}path_{index + 1}.png", "RaycastTarget": False}},
            "children": [{"name": "fill", "stretch": [0, 0, 0, 0], "components": {"Image": {
                "Sprite": f"{FOLDER}path_fill_{index + 1}.png", "Type": "Filled", "FillFrom": "Bottom",
                "FillAmount": 0, "RaycastTarget": False}}}]})
    return nodes


def _image(name, sprite, size, **more):
    return {"name": name, "size": size, **more,
            "components": {"Image": {"Sprite": FOLDER + sprite, "RaycastTarget": False}}}


def _level_template():
    frame_width, frame_height = FRAME
    photo_width, photo_height = PHOTO
    return {
        "name": "prefab_push_map_level", "size": [MARKER, MARKER],
        "components": {"PushMapLevel": {
            "ctn_imgLevel": "ctn_imgLevel", "ctn_normalLevel": "ctn_normalLevel", "text_level": "text_level",
            "img_curLevel": "img_curLevel", "img_lockedLevel": "img_lockedLevel", "img_passedLevel": "img_passedLevel",
            "img_lockedImgLevel": "img_lockedImgLevel", "img_curImgLevel": "img_curImgLevel",
            "img_photo": "img_photo", "img_photoShadow": "img_photoShadow", "img_bubble": "img_bubble",
            "ani_bubble": "img_bubble", "btn_photo": "btn_photo"}},
        "children": _segment_nodes() + [
            {"name": "ctn_normalLevel", "stretch": [0, 0, 0, 0], "children": [
                _image("img_passedLevel", "level_passed.png", [112, 112]),
                _image("img_curLevel", "level_current.png", [112, 112]),
                _image("img_lockedLevel", "level_locked.png", [112, 112])]},
            {"name": "ctn_imgLevel", "position": [0, 20], "size": [frame_width, frame_height], "children": [
                _image("img_curImgLevel", "photo_frame_current.png", [frame_width + 40, frame_height + 40]),
                {"name": "img_imgBg", "size": [frame_width, frame_height], "rotation": -4,
                 "components": {"Image": {"Sprite": FOLDER + "photo_frame.png", "RaycastTarget": False}},
                 "children": [
                     {"name": "img_photo", "position": [0, PHOTO_RAISE], "size": [photo_width, photo_height],
                      "components": {"Image": {"RaycastTarget": False}}},
                     {"name": "img_photoShadow", "position": [0, PHOTO_RAISE], "size": [photo_width, photo_height],
                      "components": {"Image": {"RaycastTarget": False}}},
                     _image("img_tape", "photo_tape.png", [88, 34], position=[0, frame_height / 2 + 2]),
                     {"name": "btn_photo", "stretch": [0, 0, 0, 0],
                      "components": {"HitArea": {}, "ScaleAniBtn": {}}}]},
                _image("img_lockedImgLevel", "photo_lock.png", [64, 64], position=[0, PHOTO_RAISE])]},
            {"name": "img_bubble", "position": [118, 150], "size": [96, 88], "scale": [0, 0],
             "components": {"Image": {"Sprite": FOLDER + "level_bubble.png", "RaycastTarget": False},
                            "Animator": {"Clips": {"ani_push_map_level_bubble": {"Loop": True, "Tracks": [
                                {"Property": "Scale", "Keys": [[0, 0], [0.35, 1.1, "OutBack"], [0.5, 1], [2.5, 1]]},
                                {"Property": "Y", "Ease": "InOutSine",
                                 "Keys": [[0, 130], [0.5, 150], [1.5, 158], [2.5, 150]]}]}}}}},
            {"name": "text_level", "size": [96, 56], "components": {"Text": {
                "Size": 34, "MinSize": 20, "Bold": True, "Color": IVORY, "Align": "Center",
                "OutlineWidth": 3, "OutlineColor": "#5C4A1E"}}},
        ]}


def _group_template():
    """The cell of the map's list: six markers, the first at the bottom."""
    return {"name": "prefab_push_map_group", "size": [GROUP_WIDTH, GROUP_HEIGHT], "children": [
        {"name": f"level_{index + 1}", "include": f"{PREFABS}prefab_push_map_level.prefab", "anchor": [0, 0],
         "position": [x, y]} for index, (x, y) in enumerate(PLACES)]}
