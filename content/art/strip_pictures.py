"""The strip pictures as they ship: each scene with the cloths that cover it, its template, its list icon and the
blurred preview on the asset server. What each picture holds comes from the configuration file."""

import json
import pathlib

from drawing import *
from strip_scenes import HEIGHT, SCENES, WIDTH

CONFIG = pathlib.Path(__file__).parent.parent / "config" / "common" / "strip.json"
KIT = "common/prefab/strip/"
ICON = 240
ITEM = 110

# The colour of each kind of cloth, shared with the tokens that take it off.
CLOTH_COLOURS = {1: "#C4202F", 2: "#2F6FB0", 3: "#2E8B57", 4: "#7A4E8C", 5: "#E07B1F", 6: "#1F8C8C", 7: "#D4A63F",
                 10: "#D9577F", 11: "#8A5A3C"}
# Explore pictures are covered by dust sheets: the one before the lens, then the one that only the plus lens opens.
SHEET_COLOURS = {1: "#E8DCC0", 2: "#8FA7BF"}

# Where each picture's cloths lie (left, top, width, height) and, for Explore pictures, the centre of each hidden
# item in item order. Items stay within 330 of the middle across and 700 up or down, where the lens reaches them.
LAYOUT = {
    "1": {"cloths": {1: (230, 860, 620, 560), 2: (120, 420, 480, 640)}},
    "2": {"cloths": {1: (120, 1180, 840, 600), 2: (60, 560, 520, 560)}, "items": [(380, 1420), (400, 820)]},
    "3": {"cloths": {1: (110, 560, 420, 360), 3: (540, 560, 430, 360), 6: (110, 960, 860, 440)}},
    "4": {"cloths": {1: (240, 1180, 640, 520), 2: (180, 560, 720, 560)},
          "items": [(420, 1380), (700, 1540), (560, 800)]},
    "5": {"cloths": {2: (130, 760, 400, 520), 4: (480, 880, 460, 440), 7: (790, 880, 220, 360), 10: (300, 1440, 480, 240)}},
    "6": {"cloths": {1: (100, 1100, 880, 520), 2: (160, 420, 760, 600)},
          "items": [(300, 1300), (760, 1440), (420, 620), (680, 820)]},
    "7": {"cloths": {1: (110, 560, 340, 480), 3: (620, 560, 350, 480), 5: (400, 700, 280, 340), 6: (120, 1100, 420, 300),
                     11: (560, 1100, 420, 300)}},
    "8": {"cloths": {1: (110, 860, 860, 640), 2: (140, 200, 800, 560)},
          "items": [(300, 1080), (560, 1300), (800, 1120), (380, 420), (700, 560)]},
}


def generate():
    pictures = json.loads(CONFIG.read_text())["data"]
    for picture_id, picture in pictures.items():
        folder = ("server/" if picture["abUrl"] else "bundles/") + f"{picture['abName']}.ab/{picture['abName']}/"
        yield folder + "scene.svg", svg(WIDTH, HEIGHT, SCENES[picture_id](), density=1)
        for number, colour in _cloths(picture).items():
            left, top, width, height = LAYOUT[picture_id]["cloths"][number]
            yield f"{folder}cloth_{number}.svg", svg(width, height, drape(width, height, colour), density=1)
        yield folder.rsplit("/", 2)[0] + "/" + picture["prefabPath"] + ".json", _template(picture_id, picture)
        remote = bool(picture["iconUrl"])
        icon = svg(ICON, ICON, _thumbnail(picture_id), density=1 if remote else None, view=f"0 0 {WIDTH} {WIDTH}")
        if remote:
            yield f"server/klondike/StripIcon/strip_icon_{picture_id}.svg", icon
        else:
            yield f"bundles/strip_icon.ab/strip_icon/strip_icon_{picture_id}.svg", icon
        yield f"server/klondike/StripVagueIcon/strip_icon_vague_{picture_id}.svg", svg(
            ICON, ICON, blur("vague", 48), group(_thumbnail(picture_id), filter=url("vague")),
            density=1, view=f"0 0 {WIDTH} {WIDTH}")


def _cloths(picture):
    if picture["stripType"] == 1:
        return {number: SHEET_COLOURS[number] for number, depth in picture["clothDepth"]}
    return {number: CLOTH_COLOURS[number] for number in picture["changeParts"]}


def drape(width, height, colour):
    """A cloth hung over something: gathered folds, a sagging top edge and a fringed hem."""
    folds = max(3, width // 110)
    stops = "".join(tag("stop", offset=f"{step / (2 * folds):.3f}", stop_color=colour if step % 2 else WHITE,
                        stop_opacity=0 if step % 2 else 0.28) for step in range(2 * folds + 1))
    shade = tag("linearGradient", stops, id="folds", x1=0, y1=0, x2=1, y2=0)
    edge = linear("edge", (BLACK, 0), (BLACK, 0), (BLACK, 0.32))
    hem = height - 46
    outline = f"M8 26Q{width / 2} 0 {width - 8} 26L{width - 4} {hem}" + "".join(
        f"Q{width * (folds - step - 0.5) / folds:.1f} {hem + (26 if step % 2 else 8)} {width * (folds - step - 1) / folds:.1f} {hem}"
        for step in range(folds)) + f"L4 {hem}Q-4 {height / 2} 8 26Z"
    fringe = "".join(path(f"M{x} {hem + 10}V{height - 4}", **pen(colour, 5, 0.9)) for x in range(14, width - 10, 16))
    return (shade + edge + fringe + path(outline, colour, **pen(BLACK, 3, 0.25)) + path(outline, url("folds"))
            + path(outline, url("edge")) + path(f"M20 {hem - 16}H{width - 20}", **pen(GOLD_LIGHT, 4, 0.6)))


def _node(name, centre, size, **extra):
    x, y = centre
    return {"name": name, "position": [round(x - WIDTH / 2, 1), round(HEIGHT / 2 - y, 1)], "size": list(size), **extra}


def _image(sprite, **fields):
    return {"Image": {"Sprite": sprite, "RaycastTarget": False, **fields}}


def _cloth_node(folder, number, box, explore):
    left, top, width, height = box
    components = _image(f"{folder}/cloth_{number}.png")
    if explore:
        components["SoftMask"] = {"enabled": False, "Invert": True, "Shape": "common/texture/strip/strip_lens_shape.png",
                                  "Areas": ["img_normalMagnifierMask", "img_plusMagnifierMask", "img_scanLightMask"]}
    return _node(f"cloth_{number}", (left + width / 2, top + height / 2), (width, height), components=components)


def _template(picture_id, picture):
    folder = picture["abName"]
    layout = LAYOUT[picture_id]
    explore = picture["stripType"] == 1
    children = [{"name": "scene", "stretch": [0, 0, 0, 0], "components": _image(f"{folder}/scene.png")}]
    if explore:
        depths = dict(picture["clothDepth"])
        items = [(index, item, layout["items"][index]) for index, item in enumerate(picture["exParam"])]
        for layer in sorted(depths, key=lambda number: -depths[number]):
            children += [_node(f"ctn_hidden_{index}", centre, (ITEM, ITEM), children=[
                {"name": "icon", "stretch": [0, 0, 0, 0], "active": False,
                 "components": _image(f"common/texture/strip/strip_hidden_{item[1]}.png")}])
                for index, item, centre in items if item[0] == depths[layer]]
            children.append(_cloth_node(folder, layer, layout["cloths"][layer], True))
    else:
        children += [_cloth_node(folder, number, layout["cloths"][number], False) for number in picture["changeParts"]]
    children += [
        {"name": "img_magnifierBg", "active": False, "stretch": [0, 0, 0, 0],
         "components": _image("common/texture/kit/white.png", Color="#04140E66")},
        {"name": "img_normalMagnifierMask", "include": KIT + "strip_lens_normal.prefab", "active": False},
        {"name": "img_plusMagnifierMask", "include": KIT + "strip_lens_plus.prefab", "active": False},
        {"name": "img_scanLightMask", "include": KIT + "strip_scan_light.prefab", "active": False},
    ]
    return {"name": f"strip_{picture_id}", "size": [WIDTH, HEIGHT], "components": {"StripBg": {}}, "children": children}


def _thumbnail(picture_id):
    """The middle of the finished scene, square."""
    return at(0, -(HEIGHT - WIDTH) / 2, SCENES[picture_id]())
