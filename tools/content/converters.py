"""Turns one source into the files that ship: SVG into PNG, WAV into MP3, JSON into checked, compact JSON."""

import re
import tempfile
from pathlib import Path

from cache import Job, ready, run_tool
from sources import parse_json, to_json

DEFAULT_DENSITY = 2


def jobs_for(path, data):
    stem = path.rpartition(".")[0]
    if path.endswith(".svg"):
        return _picture_jobs(stem + ".png", data)
    if path.endswith(".wav"):
        return [Job(stem + ".mp3", _encode_mp3, (data,))]
    if path.endswith(".json"):
        return [ready(stem if path.endswith(".prefab.json") else path, to_json(parse_json(path, data)))]
    return [ready(path, data)]


def _picture_jobs(path, svg):
    # A picture downloaded on its own arrives without its sidecar, so it has one texel per pixel.
    downloaded_alone = path.startswith("server/") and ".ab/" not in path
    meta = {"density": float(_attribute(svg, "data-density") or (1 if downloaded_alone else DEFAULT_DENSITY))}
    if border := _attribute(svg, "data-border"):
        meta["border"] = [float(side) for side in border.split()]
    picture = Job(path, _rasterise, (svg, meta["density"]))
    return [picture] if downloaded_alone else [picture, ready(path + ".meta", to_json(meta))]


def _attribute(svg, name):
    found = re.search(rf'<svg\b[^>]*\s{name}="([^"]*)"', svg.decode())
    return found and found.group(1)


def _rasterise(svg, density):
    return run_tool(["rsvg-convert", "--zoom", str(density)], svg)


def _encode_mp3(wav):
    # Only into a real file can lame write the header that lets a player skip the encoder's lead-in.
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "sound.mp3"
        run_tool(["lame", "--quiet", "-V", "3", "-", str(output)], wav)
        return output.read_bytes()
