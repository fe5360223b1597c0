#!/usr/bin/env python3
"""Builds the game's data folder from content/. content/README.md says what ships as what."""

import argparse
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True

import bundles
import converters
import fonts
import languages
import sources
from cache import Cache, ContentError, write_atomically


def build(content, data, cache):
    """Brings `data` up to date and returns the number of files written or removed."""
    with ProcessPoolExecutor() as pool:
        files = languages.merge(sources.collect(content, cache, pool))
        jobs = [job for path, source in files.items() for job in converters.jobs_for(path, source)]
        assets = cache.run(jobs + fonts.jobs_for(files), pool)
    changed = synchronise(data, bundles.lay_out(assets))
    cache.prune()
    return changed


def synchronise(folder, outputs):
    """Makes `folder` hold exactly `outputs`, leaving alone the files that are already right."""
    stale = [file for file in folder.rglob("*")
             if file.is_file() and file.relative_to(folder).as_posix() not in outputs]
    for file in stale:
        file.unlink()
    fresh = [path for path, data in outputs.items()
             if not (folder / path).is_file() or (folder / path).read_bytes() != data]
    for path in fresh:
        write_atomically(folder / path, outputs[path])
    return len(stale) + len(fresh)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the folder of sources")
    parser.add_argument("build", type=Path, help="the build folder; its data/ and content-cache/ are written")
    arguments = parser.parse_args()
    try:
        changed = build(arguments.content.resolve(), arguments.build / "data", Cache(arguments.build / "content-cache"))
    except ContentError as error:
        sys.exit(f"content: error: {error}")
    if changed:
        print(f"content: {changed} files updated")


if __name__ == "__main__":
    main()
