"""The content builder, run as the build runs it, over a few small sources."""

import json
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

BUILDER = Path(__file__).parents[2] / "tools/content/build.py"
PICTURE = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6" data-border="1 2 3 2"/>'
PACKAGE = "assets/assetspackage/"


class BuilderTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = Path(folder.name)
        self.data = self.root / "data"

    def build(self, sources):
        for path, text in sources.items():
            file = self.root / "content" / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        return subprocess.run([sys.executable, BUILDER, self.root / "content", self.root], capture_output=True, text=True)

    def asset(self, bundle, entry):
        with zipfile.ZipFile(self.data / bundle) as archive:
            return archive.read(entry)

    def write_times(self):
        return {file.relative_to(self.data).as_posix(): file.stat().st_mtime_ns
                for file in self.data.rglob("*") if file.is_file()}

    def test_sources_ship_in_their_places(self):
        self.build({"card/Back.svg": PICTURE, "server/themes/a.svg": PICTURE, "server/b.ab/c.prefab.json": "{ }",
                    "config/levels.json": "[1]", "bundles/extra.ab/d.txt": "d"})

        picture = self.asset("AssetBundles/card.ab", PACKAGE + "card/back.png")
        self.assertEqual(struct.unpack(">II", picture[16:24]), (20, 12))
        self.assertEqual(json.loads(self.asset("AssetBundles/card.ab", PACKAGE + "card/back.png.meta")),
                         {"density": 2, "border": [1, 2, 3, 2]})
        self.assertEqual(struct.unpack(">II", (self.data / "server/themes/a.png").read_bytes()[16:24]), (10, 6))
        self.assertEqual(self.asset("server/b.ab", PACKAGE + "c.prefab"), b"{}")
        self.assertLessEqual({"Resources/config/levels.json", "server/config/levels.json"}, self.write_times().keys())

        manifest = "AssetBundles/" + (self.data / "AssetBundles/channel_name.bytes").read_text()
        sizes = json.loads((self.data / "AssetBundles/assetbundls_Info.bytes").read_text())
        self.assertEqual(json.loads(self.asset(manifest, "AssetBundleManifest")).keys(), sizes.keys())
        self.assertEqual(sizes["extra.ab"]["size"], (self.data / "AssetBundles/extra.ab").stat().st_size)
        path_map = json.loads(self.asset("AssetBundles/assetsmap_bytes.ab", PACKAGE + "assetsmap.bytes"))
        self.assertEqual(path_map["card.ab"], ["Assets/AssetsPackage/card/Back.png"])

    def test_only_what_changed_is_rebuilt(self):
        script = "from palette import INK\ndef generate():\n    yield 'resources/ink.txt', INK"
        self.build({"art/notes.py": script, "art/palette.py": "INK = 'blue'", "card/a.svg": PICTURE, "resources/old.txt": ""})
        before = self.write_times()

        (self.root / "content/resources/old.txt").unlink()
        self.build({"art/palette.py": "INK = 'red'"})

        changed = {path for path, _ in before.items() ^ self.write_times().items()}
        self.assertEqual(changed, {"Resources/ink.txt", "Resources/old.txt"})
        self.assertEqual((self.data / "Resources/ink.txt").read_text(), "red")

    def test_a_bad_source_fails_the_build_by_name(self):
        self.build({"card/twice.png": ""})
        for path, text in {"common/a.prefab.json": "{", "card/b.svg": "<svg", "nowhere/c.txt": "",
                           "card/twice.svg": PICTURE, "language/d.json": '{"key": {"xx": ""}}'}.items():
            with self.subTest(path):
                result = self.build({path: text})
                (self.root / "content" / path).unlink()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("content: error: " + path.partition(".")[0], result.stderr)
