"""`cmake --install` into a scratch prefix, which is then moved: the desktop entry, the icons and the fonts' licence
are in their places, nothing points back into the build folder, and the moved game plays from consent to a first move
in a real window."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import window_test

BUILD = os.environ.get("KLONDIKE_BUILD_DIR", "")
CMAKE = os.environ.get("KLONDIKE_CMAKE", "cmake")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(file):
    with open(file, "rb") as picture:
        header = picture.read(24)
    if not header.startswith(PNG_SIGNATURE):
        return None
    return struct.unpack(">II", header[16:24])


class InstallTest(window_test.WindowTest):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        first = os.path.join(cls.scratch.name, "first")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", first], check=True, capture_output=True)
        cls.prefix = os.path.join(cls.scratch.name, "elsewhere", "moved")
        os.makedirs(os.path.dirname(cls.prefix))
        shutil.move(first, cls.prefix)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def program(self):
        return os.path.join(self.prefix, "bin", "klondike")

    def installed(self, path):
        return os.path.join(self.prefix, path)

    def test_the_desktop_entry_starts_the_game_with_its_icon(self):
        with open(self.installed("share/applications/klondike.desktop"), encoding="utf-8") as entry:
            lines = entry.read().splitlines()
        self.assertEqual(lines[0], "[Desktop Entry]")
        fields = dict(line.split("=", 1) for line in lines[1:] if "=" in line)
        self.assertEqual((fields["Type"], fields["Exec"], fields["Icon"]), ("Application", "klondike", "klondike"))
        self.assertIn("Game", fields["Categories"].split(";"))

    def test_the_icons_come_at_every_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                icon = self.installed(f"share/icons/hicolor/{size}x{size}/apps/klondike.png")
                self.assertEqual(png_size(icon), (size, size))
        with open(self.installed("share/icons/hicolor/scalable/apps/klondike.svg"), encoding="utf-8") as scalable:
            self.assertIn("<svg", scalable.read())

    def test_the_fonts_licence_is_shipped(self):
        folder = self.installed("share/doc/klondike/fonts")
        for package in ("fonts-noto-core", "fonts-noto-cjk"):
            with self.subTest(package=package), open(os.path.join(folder, f"{package}.copyright")) as copyright_file:
                text = copyright_file.read().upper()
                # The whole licence, not a mention of it.
                self.assertTrue("OPEN FONT LICENSE" in text and "PERMISSION & CONDITIONS" in text)

    def test_nothing_points_back_into_the_build_folder(self):
        built_content = os.path.join(os.path.realpath(BUILD), "data").encode()
        with open(self.program(), "rb") as program:
            self.assertNotIn(built_content, program.read())
        self.assertFalse(os.path.exists(os.path.join(self.prefix, "bin", "data")))
        self.assertTrue(os.path.isfile(self.installed("share/klondike/data/Resources/LoadingScene.prefab")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
