"""What the reply targets' seed scripts share: the replies of the local server, made from the built content."""
import hashlib
import json
import pathlib


def reply(data) -> bytes:
    """A successful reply of the game server, as the local server writes it."""
    return json.dumps({"code": 0, "reason": "", "data": data}, separators=(",", ":")).encode()


def write(out: pathlib.Path, seeds: list[bytes]) -> None:
    for seed in seeds:
        (out / ("shipped-" + hashlib.sha1(seed).hexdigest()[:16])).write_bytes(seed)
    print(f"{len(seeds)} shipped replies seed the corpus {out}")


def config(data: pathlib.Path) -> pathlib.Path:
    return data / "server" / "config"
