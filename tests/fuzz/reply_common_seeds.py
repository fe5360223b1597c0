"""Seeds the common files with the built ones, each after the byte that chooses it: DATA OUT."""
import pathlib
import sys

import reply_seeds

#In the order of the target's files.
FILES = ["pushMap", "photo", "strip"]


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    folder = reply_seeds.config(data) / "common"
    reply_seeds.write(out, [bytes([index]) + (folder / f"{name}.json").read_bytes() for index, name in enumerate(FILES)])


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
