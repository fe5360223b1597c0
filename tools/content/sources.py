"""Gathers the sources: the files of content/, and the files that the scripts of content/art/ draw."""

import hashlib
import importlib
import json
import re
import sys

from cache import ContentError, Job

SCRIPTS = "art"


def collect(content, cache, pool):
    """Every source as bytes, by its path below content/."""
    files = {}
    for file in content.rglob("*"):
        path = file.relative_to(content)
        if file.is_file() and path.parts[0] != SCRIPTS and file.suffix != ".md" and not file.name.startswith("."):
            files[path.as_posix()] = file.read_bytes()
    jobs = [Job(f"{SCRIPTS}/{script.name}", _generate, (str(script.parent), script.stem, _fingerprint(script)))
            for script in sorted((content / SCRIPTS).glob("*.py"))]
    for script, generated in cache.run(jobs, pool).items():
        for path, data in generated:
            if path in files:
                raise ContentError(f"{script} makes {path}, which exists already")
            files[path] = data
    return dict(sorted(files.items()))


def parse_json(path, data):
    try:
        return json.loads(data)
    except ValueError as error:
        raise ContentError(f"{path}: {error}") from None


def to_json(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


def _fingerprint(script):
    """A hash of the script and of the neighbours it imports, directly or not."""
    scripts = [script]
    for current in scripts:
        for name in re.findall(r"^(?:from|import) (\w+)", current.read_text("utf-8"), re.MULTILINE):
            neighbour = script.with_name(name + ".py")
            if neighbour.exists() and neighbour not in scripts:
                scripts.append(neighbour)
    return hashlib.sha256(b"".join(file.read_bytes() for file in scripts)).hexdigest()


def _generate(folder, module_name, _fingerprint_for_the_cache):
    sys.dont_write_bytecode = True
    if folder not in sys.path:
        sys.path.insert(0, folder)
    generate = getattr(importlib.import_module(module_name), "generate", list)
    return [(path, _as_bytes(value)) for path, value in generate()]


def _as_bytes(value):
    if isinstance(value, bytes):
        return value
    return value.encode() if isinstance(value, str) else to_json(value)
