"""Seeds the version check with the local server's reply, the built version file, and one newer: DATA OUT."""
import json
import pathlib
import sys

import reply_seeds


def main(data: pathlib.Path, out: pathlib.Path) -> None:
    versions = json.loads((reply_seeds.config(data) / "configVersion.json").read_text())
#And one that offers every file newer, so that each is asked for.
    newer = dict(versions, timestamp=versions["timestamp"] + 1)
    for group in ["klondikeLevels", "common"]:
        newer[group] = {name: "9.9.9" for name in versions[group]}
    reply_seeds.write(out, [reply_seeds.reply(versions), reply_seeds.reply(newer)])


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
