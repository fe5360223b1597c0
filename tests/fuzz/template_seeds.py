"""Writes every template of the built content, loose and in the bundles, into the seed corpus: DATA OUT."""
import hashlib
import pathlib
import sys
import zipfile


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    texts = [file.read_bytes() for file in (data / "Resources").rglob("*.prefab")]
    for bundle in sorted((data / "AssetBundles").glob("*.ab")):
        try:
            with zipfile.ZipFile(bundle) as archive:
                texts += [archive.read(name) for name in archive.namelist() if name.endswith(".prefab")]
        except zipfile.BadZipFile:
            continue
    for text in texts:
        (out / ("shipped-" + hashlib.sha1(text).hexdigest()[:16])).write_bytes(text)
    print(f"{len(texts)} shipped templates seed the corpus {out}")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
