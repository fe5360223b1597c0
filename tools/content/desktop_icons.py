#!/usr/bin/env python3
"""Draws the desktop's icons for an installed game, from the same picture as the window's icon, in the folders of the
desktop's icon theme: share/icons/hicolor/SIZExSIZE/apps/ and scalable/apps/."""

import argparse
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True

NAME = "klondike"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def draw(content, output):
    sys.path.insert(0, str(content / "art"))
    import ornaments

    picture = ornaments.window_icon().encode()
    scalable = output / "scalable/apps" / f"{NAME}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_bytes(picture)
    for size in SIZES:
        png = output / f"{size}x{size}/apps" / f"{NAME}.png"
        png.parent.mkdir(parents=True, exist_ok=True)
        drawn = subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size)], input=picture,
                               capture_output=True, check=True)
        png.write_bytes(drawn.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the folder of sources")
    parser.add_argument("output", type=Path, help="the hicolor folder to fill")
    arguments = parser.parse_args()
    draw(arguments.content.resolve(), arguments.output)


if __name__ == "__main__":
    main()
