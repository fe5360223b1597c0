"""Writes the shipped bundles and those that the server offers into the seed corpus: DATA OUT. A large bundle is cut
down to its first entries, so that each seed is quick to run."""
import hashlib
import io
import pathlib
import sys
import zipfile

LARGEST = 400_000
ENTRIES = 12


def cut_down(bundle: pathlib.Path) -> bytes:
    out = io.BytesIO()
    with zipfile.ZipFile(bundle) as archive, zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as kept:
        for name in archive.namelist()[:ENTRIES]:
            kept.writestr(name, archive.read(name))
    return out.getvalue()


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    bundles = sorted((data / "AssetBundles").glob("*.ab")) + sorted((data / "server").rglob("*.ab"))
    written = 0
    for bundle in bundles:
        try:
            bytes_ = bundle.read_bytes() if bundle.stat().st_size <= LARGEST else cut_down(bundle)
        except zipfile.BadZipFile:
            continue
        if not bytes_ or len(bytes_) > LARGEST:
            continue
        (out / ("shipped-" + hashlib.sha1(bytes_).hexdigest()[:16])).write_bytes(bytes_)
        written += 1
    print(f"{written} shipped bundles seed the corpus {out}")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
