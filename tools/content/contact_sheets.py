#!/usr/bin/env python3
"""Draws contact sheets of the built content, to look at before shipping it.

Each card face becomes one sheet of its 52 cards, put together from the face's bundle exactly as the table places the
marks, followed by a fanned column of each suit as a covered card and the waste show them. A last sheet lays out the
kit's pictures, the card backs and the table's marks, on the felt or on ivory. The sheets are PNG files, drawn by rsvg-convert.
"""

import argparse
import base64
import json
import subprocess
import sys
import zipfile
from pathlib import Path

PACKAGE = "assets/assetspackage/"
SUITS, RANKS = 4, 13
CARD_WIDTH, CARD_HEIGHT = 150, 221
PICTURE_WIDTH, PICTURE_HEIGHT = 158, 229
# Centres of the marks on a card, from its top left corner: value, small suit, big suit.
MARKS = {"Num": (37, 37, 68, 68), "SmallSuit": (75, 54.5, 140, 108), "BigSuit": (75, 142.5, 140, 150)}
GAP = 16
TABLE_SCALE = 0.655  # Cards are drawn at this scale on the table, and these strips are screen pixels there.
COVERED = 46 / TABLE_SCALE  # The part of a card that the card on it leaves in view.
FAN = 44 / TABLE_SCALE  # The waste's step between shown cards.
FAN_ROWS = 3
FELT, IVORY = "#1F5B3D", "#FBF6EA"

# White pictures that the templates tint; they are shown on the felt.
TINTED = {"white", "round_8", "round_16", "round_24", "round_32", "frame", "circle", "ring", "star", "sparkle", "glow",
          "rays", "spinner"}

FACES = {1: "AssetBundles/card_face_1.ab", 2: "AssetBundles/card_face_2.ab", 3: "server/themes/card_face_3.ab"}


def picture(data, x, y, width, height):
    encoded = base64.b64encode(data).decode()
    return f'<image x="{x}" y="{y}" width="{width}" height="{height}" href="data:image/png;base64,{encoded}"/>'


def sheet(width, height, background, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<rect width="{width}" height="{height}" fill="{background}"/>{body}</svg>')


class Face:
    """The pictures of one card face, and its rows of sprite names."""

    def __init__(self, bundle):
        with zipfile.ZipFile(bundle) as archive:
            self.files = {name[len(PACKAGE):]: archive.read(name) for name in archive.namelist()}
        self.rows = json.loads(self.files["config.json"])

    def sprite(self, field, card):
        suit, value = divmod(card, RANKS)
        row = self.rows.get(str(card))
        name = row[field] if row else self.rows["999"][field].format(suit % 2 if field == "Num" else suit, value)
        return self.files[name]

    def card(self, card, x, y):
        left, top = x + (CARD_WIDTH - PICTURE_WIDTH) / 2, y + (CARD_HEIGHT - PICTURE_HEIGHT) / 2
        parts = [picture(self.files["card_face.png"], left, top, PICTURE_WIDTH, PICTURE_HEIGHT)]
        for field, (centre_x, centre_y, width, height) in MARKS.items():
            parts.append(picture(self.sprite(field, card), x + centre_x - width / 2, y + centre_y - height / 2,
                                 width, height))
        return "".join(parts)


def face_sheet(face):
    grid_width = RANKS * (CARD_WIDTH + GAP) + GAP
    grid_height = SUITS * (CARD_HEIGHT + GAP) + GAP
    cards = [face.card(suit * RANKS + value, GAP + value * (CARD_WIDTH + GAP), GAP + suit * (CARD_HEIGHT + GAP))
             for suit in range(SUITS) for value in range(RANKS)]
    # Below the grid: each suit as a covered column (the cards lie from the top down) and as a waste fan.
    fan_top = grid_height + GAP
    columns = []
    for suit in range(SUITS):
        left = GAP + suit * (2 * CARD_WIDTH + 2 * FAN + 3 * GAP)
        columns += [face.card(suit * RANKS + value, left, fan_top + value * COVERED) for value in range(RANKS)]
        columns += [face.card(suit * RANKS + value, left + CARD_WIDTH + GAP + (value % 3) * FAN,
                              fan_top + (value // 3) * (CARD_HEIGHT + GAP)) for value in range(3 * FAN_ROWS)]
    height = fan_top + max((RANKS - 1) * COVERED + CARD_HEIGHT, FAN_ROWS * (CARD_HEIGHT + GAP)) + GAP
    return sheet(grid_width, height, FELT, "".join(cards + columns))


def bundle_pictures(bundle, folders):
    with zipfile.ZipFile(bundle) as archive:
        return {name[len(PACKAGE):]: archive.read(name) for name in archive.namelist()
                if name.endswith(".png") and any(f"/{folder}/" in name for folder in folders)}


def kit_sheet(data):
    files = bundle_pictures(data / "AssetBundles/common.ab", ("kit", "button", "icon", "glyph", "number"))
    files |= bundle_pictures(data / "AssetBundles/card.ab", ("texture",))
    files |= {f"themes/{back.name}": back.read_bytes() for back in sorted((data / "server/themes").glob("card_back_*"))}
    parts, x, y, row_height, width = [], GAP, GAP, 0, 1440
    for name in sorted(files, key=lambda name: (name.split("/")[-2], name)):
        data = files[name]
        density = 1 if name.startswith("themes/") else 2
        size = int.from_bytes(data[16:20], "big") / density, int.from_bytes(data[20:24], "big") / density
        if x + size[0] + GAP > width:
            x, y, row_height = GAP, y + row_height + GAP, 0
        stem = name.split("/")[-1].removesuffix(".png")
        on_ivory = "/button/" in name or "/number/" in name or ("/kit/" in name and stem not in TINTED)
        ground = IVORY if on_ivory else FELT
        parts.append(f'<rect x="{x - 4}" y="{y - 4}" width="{size[0] + 8}" height="{size[1] + 8}" fill="{ground}"/>')
        parts.append(picture(data, x, y, *size))
        x, row_height = x + size[0] + GAP, max(row_height, size[1])
    return sheet(width, y + row_height + GAP, "#0B2A1E", "".join(parts))


def draw(svg_text, target):
    subprocess.run(["rsvg-convert", "-o", str(target)], input=svg_text.encode(), check=True)
    print(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("data", type=Path, help="the built data folder, such as build/data")
    parser.add_argument("out", type=Path, help="the folder that receives the sheets")
    arguments = parser.parse_args()
    arguments.out.mkdir(parents=True, exist_ok=True)
    for number, bundle in FACES.items():
        draw(face_sheet(Face(arguments.data / bundle)), arguments.out / f"card_face_{number}.png")
    draw(kit_sheet(arguments.data), arguments.out / "kit.png")


if __name__ == "__main__":
    sys.exit(main())
