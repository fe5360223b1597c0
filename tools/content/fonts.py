"""Cuts the Noto fonts down to the characters that the texts and templates use."""

import tempfile
from pathlib import Path
from typing import NamedTuple

from cache import Job, ready, run_tool
from sources import to_json

FOLDER = "resources/fonts/"
SYSTEM_FONTS = Path("/usr/share/fonts")
WEIGHTS = {"regular": "Regular", "bold": "Bold"}
FIRST_SYMBOL = "\u2190"

# What code may put together at run time: ASCII, Latin-1, common punctuation and the narrow space that groups the
# digits of a number in French.
ALWAYS = {chr(code) for code in [*range(0x20, 0x7F), *range(0xA0, 0x100)]} | set("–—‘’“”•…−\u202f")


class Family(NamedTuple):
    name: str
    file: str
    face: int = 0
    language: str = ""  # Serves this language alone, which prefers it: Han shapes differ by region.
    lowest: str = " "   # Characters below this one come from an earlier family.


FAMILIES = [
    Family("sans", "truetype/noto/NotoSans-{}.ttf"),
    Family("devanagari", "truetype/noto/NotoSansDevanagari-{}.ttf", language="hi"),
    Family("japanese", "opentype/noto/NotoSansCJK-{}.ttc", 0, "ja", FIRST_SYMBOL),
    Family("korean", "opentype/noto/NotoSansCJK-{}.ttc", 1, "ko", FIRST_SYMBOL),
    Family("chinese", "opentype/noto/NotoSansCJK-{}.ttc", 3, "zh_tw", FIRST_SYMBOL),
    Family("symbols", "truetype/noto/NotoSansSymbols2-Regular.ttf", lowest=FIRST_SYMBOL),
]


def jobs_for(files):
    """The subsets, and fonts.json, which lists them in fallback order."""
    index = {weight: [] for weight in WEIGHTS} | {"preferred": {}}
    jobs = []
    for family in FAMILIES:
        characters = "".join(sorted(c for c in _characters(files, family.language) if c >= family.lowest))
        for weight, style in WEIGHTS.items() if characters else ():
            name = f"{family.name}_{weight}{'.otf' if family.file.endswith('.ttc') else '.ttf'}"
            jobs.append(Job(FOLDER + name, _subset, (family.file.format(style), family.face, characters)))
            index[weight].append(name)
            if family.language and family.lowest == FIRST_SYMBOL:
                index["preferred"].setdefault(family.language, {})[weight] = name
    return jobs + [ready(FOLDER + "fonts.json", to_json(index))]


def _characters(files, language):
    if language:
        return ALWAYS | set(files[f"language/{language}.json"].decode())
    texts = (data.decode() for path, data in files.items()
             if path.startswith("language/") or path.endswith(".prefab.json"))
    return ALWAYS.union(*texts)


def _subset(file, face, characters):
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "subset"
        run_tool(["hb-subset", f"--font-file={SYSTEM_FONTS / file}", f"--face-index={face}", "--no-hinting",
                  "--name-IDs=*",  # Keeps the copyright and licence notices.
                  "--unicodes=" + ",".join(f"{ord(c):x}" for c in characters), f"--output-file={output}"])
        return output.read_bytes()
