"""Writes the pictures that the server offers, and the small shipped ones, into the seed corpus: DATA OUT."""
import hashlib
import pathlib
import sys

LARGEST = 200_000


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    written = 0
    for folder in (data / "server", data / "Resources"):
        for picture in sorted(folder.rglob("*")):
            if picture.suffix.lower() not in (".png", ".jpg", ".jpeg") or picture.stat().st_size > LARGEST:
                continue
            bytes_ = picture.read_bytes()
            (out / ("shipped-" + hashlib.sha1(bytes_).hexdigest()[:16])).write_bytes(bytes_)
            written += 1
    print(f"{written} shipped pictures seed the corpus {out}")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
