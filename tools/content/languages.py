"""Regroups the texts, written by topic with each key's translations together, into one file per language."""

from cache import ContentError
from sources import parse_json, to_json

FOLDER = "language/"
LANGUAGES = "en fr de pt es ja ko ru hi it zh_tw uk tr pl cs hu".split()


def merge(files):
    """`files` with the topic files replaced by the language files."""
    topics = [path for path in files if path.startswith(FOLDER)]
    texts = {language: {} for language in LANGUAGES}
    for path in topics:
        for key, translations in parse_json(path, files[path]).items():
            for language, text in translations.items():
                if language not in texts:
                    raise ContentError(f'{path}: "{key}" has a text in the unknown language "{language}"')
                texts[language][key] = text
    others = {path: data for path, data in files.items() if path not in topics}
    return others | {f"{FOLDER}{language}.json": to_json(texts[language]) for language in LANGUAGES}
