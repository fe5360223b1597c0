"""Seeds the level files with the built ones, each after the byte that chooses it: DATA OUT."""
import pathlib
import sys

import reply_seeds

#In the order of the target's files.
FILES = ["fixedLevels", "guideLevels", "randomLevels", "newDealLevels3", "newDealLevels2", "dailyLevels",
         "draw3RandomLevels", "draw3NewDealLevels", "draw3DailyLevels", "protectLevels", "journeyMaps1",
         "journeyMaps1b", "stripLevels"]


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    folder = reply_seeds.config(data)
    reply_seeds.write(out, [bytes([index]) + (folder / f"{name}.json").read_bytes() for index, name in enumerate(FILES)])


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
