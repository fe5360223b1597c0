"""Decides where each asset ships, and packs the bundles with the files that describe them."""

import io
import zipfile

from cache import ContentError
from sources import to_json

RESIDENT = ["config", "language", "font", "shader", "card", "background", "common"]
BUILT_IN = "AssetBundles/"
PACKAGE = "Assets/AssetsPackage/"
MANIFEST = "manifest"
PATH_MAP = "assetsmap_bytes.ab"
LOCAL_BUNDLE = 0


def lay_out(assets):
    """The files of the data folder, by path."""
    files = {}
    bundles = {f"{BUILT_IN}{name}.ab": {} for name in RESIDENT}
    for path, data in assets.items():
        for destination in _destinations(path):
            bundle, inside, key = destination.partition(".ab/")
            if inside:
                bundles.setdefault(bundle + ".ab", {})[key] = data
            else:
                files[destination] = data
    built_in = {path.removeprefix(BUILT_IN): keys for path, keys in bundles.items() if path.startswith(BUILT_IN)}
    path_map = {name: [PACKAGE + key for key in keys if not key.endswith(".meta")] for name, keys in built_in.items()}
    bundles[BUILT_IN + PATH_MAP] = {"AssetsMap.bytes": to_json(path_map)}
    for path, keys in bundles.items():
        files[path] = _zip({(PACKAGE + key).lower(): data for key, data in keys.items()})
    names = [*built_in, PATH_MAP]
    return files | {
        BUILT_IN + "channel_name.bytes": MANIFEST.encode(),
        BUILT_IN + MANIFEST: _zip({"AssetBundleManifest": to_json({name: [] for name in names})}),
        BUILT_IN + "assetbundls_Info.bytes": to_json(
            {name: {"size": len(files[BUILT_IN + name]), "abType": LOCAL_BUNDLE} for name in names}),
    }


def _destinations(path):
    """Paths in the data folder; "x.ab/key" is an asset of the bundle x.ab."""
    top, _, rest = path.partition("/")
    if top == "config" and not rest.startswith(("Theme", "actionConfig/")):
        return ["Resources/" + path, "server/" + path]
    if top == "language":
        # The loading screen speaks before any bundle is loaded.
        return [f"{BUILT_IN}language.ab/{path}", "Resources/" + path]
    if top in RESIDENT:
        return [f"{BUILT_IN}{top}.ab/{path}"]
    if top == "bundles" and ".ab/" in rest:
        return [BUILT_IN + rest]
    places = {"resources": "Resources/" + rest, "loading": "Resources/" + path,
              "server": path, "solutions": "server/" + path}
    if top not in places:
        raise ContentError(f"{path} is in no folder that ships")
    return [places[top]]


def _zip(entries):
    """Entries carry no time, so the same assets always give the same bytes. Most are compressed already."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data in entries.items():
            archive.writestr(zipfile.ZipInfo(name), data)
    return buffer.getvalue()
