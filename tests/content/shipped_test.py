"""What the game would stay silent about: a missing translation, glyph, theme file or sound."""

import collections
import json
import os
import re
import struct
import subprocess
import unittest
import zipfile
import zlib
from pathlib import Path

SOURCE = Path(__file__).parents[2]
DATA = Path(os.environ["KLONDIKE_DATA_DIR"])
LANGUAGE_COUNT = 16


def read_json(file):
    return json.loads(file.read_bytes())


def read_bundle(path):
    with zipfile.ZipFile(DATA / path) as archive:
        return {name.removeprefix("assets/assetspackage/"): archive.read(name) for name in archive.namelist()}


def without_choices(text):
    """The text with each choice of words, such as `{0, plural, one {# card} other {# cards}}`, as its argument."""
    while choice := re.search(r"{(\d+), *(?:plural|select) *,", text):
        depth = 0
        for end in range(choice.start(), len(text)):
            depth += {"{": 1, "}": -1}.get(text[end], 0)
            if depth == 0:
                break
        text = text[:choice.start()] + "{" + choice[1] + "}" + text[end + 1:]
    return text


def chosen_by_gender(text, genders):
    """The arguments that the text uses only to choose its words by a rank's grammatical gender, which a language
    without genders has no use for: `{2, select, feminine {une} other {un}}`."""
    by_gender = collections.Counter()
    for choice in re.finditer(r"{(\d+), *select *,", text):
        depth, word, keywords = 1, "", set()
        for c in text[choice.end():]:
            if c == "{" and depth == 1:
                keywords.add(word.strip())
            if c in "{}":
                depth += 1 if c == "{" else -1
                word = ""
                if depth == 0:
                    break
            elif depth == 1:
                word += c
        if keywords <= genders | {"other"}:
            by_gender[choice[1]] += 1
    used = collections.Counter(re.findall(r"{(\d+)", text))
    return {argument for argument, count in by_gender.items() if used[argument] == count}


def found_in(folder, pattern):
    return {match for file in (SOURCE / folder).rglob("*") if file.suffix in (".h", ".cpp", ".json")
            for match in re.findall(pattern, file.read_text("utf-8"))}


class TextsTest(unittest.TestCase):
    languages = {file.stem: read_json(file) for file in (DATA / "Resources/language").glob("*.json")}

    def test_every_language_has_every_key_with_the_same_placeholders(self):
        def outline(text, genders):
            agreeing = chosen_by_gender(text, genders)
            arguments = sorted(set(re.findall(r"{(\d+)", text)) - agreeing)
            choices = sorted({choice for choice in re.findall(r"{(\d+), *(plural|select) *,", text)
                              if choice[0] not in agreeing})
            plain = without_choices(text)
            return arguments, choices, sorted(re.findall(r"{\d*}|[{}]|<[^>]*>", re.sub(r"{\d+}", "", plain)))

        def outlines(texts):
            genders = {text for key, text in texts.items() if key.startswith("rank_gender_")}
            return {key: outline(text, genders) for key, text in texts.items() if text}

        self.assertEqual(len(self.languages), LANGUAGE_COUNT)
        for language, texts in self.languages.items():
            with self.subTest(language):
                self.assertEqual(outlines(texts), outlines(self.languages["en"]))

    def test_a_key_is_written_once(self):
        keys = collections.Counter(key for file in (SOURCE / "content/language").glob("*.json")
                                   for key, _ in json.loads(file.read_bytes(), object_pairs_hook=list))
        self.assertEqual([key for key, count in keys.items() if count > 1], [])

    def test_the_keys_that_code_and_templates_name_exist(self):
        named = (found_in("src", r'Localization::(?:GetString|Format)\("(\w+)"[,)]')
                 | found_in("content", r'"LocalizationText":\s*{\s*"Key":\s*"(\w+)"'))
        self.assertEqual(named - self.languages["en"].keys(), set())

    def test_every_character_has_a_glyph(self):
        fonts = read_json(DATA / "Resources/fonts/fonts.json")
        characters = {c for texts in self.languages.values() for text in texts.values() for c in text} - {"\n"}
        for weight in ("regular", "bold"):
            missing = sorted(characters)
            for font in fonts[weight]:
                shaped = subprocess.run(
                    ["hb-shape", "--shapers=fallback", "--no-glyph-names", "--no-positions", "--no-clusters",
                     DATA / "Resources/fonts" / font],
                    input="".join(c + "\n" for c in missing), capture_output=True, encoding="utf-8", check=True,
                    env=os.environ | {"LC_ALL": "C.UTF-8"})
                missing = [c for c, glyph in zip(missing, shaped.stdout.splitlines(), strict=True) if glyph == "[0]"]
            self.assertEqual(missing, [], weight)


def png_pixels(data):
    """The RGBA pixels of an 8-bit PNG without interlace, row by row."""
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, kind = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert depth == 8 and kind in (2, 6), "an 8-bit RGB or RGBA picture"
    channels = 4 if kind == 6 else 3
    raw, stride, previous = zlib.decompress(chunks[b"IDAT"]), width * channels, bytearray(width * channels)
    for row in range(height):
        start = row * (stride + 1)
        method, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            estimate = left + up - corner
            nearest = ((abs(estimate - left), 0, left), (abs(estimate - up), 1, up), (abs(estimate - corner), 2, corner))
            paeth = min(nearest)[2]
            line[x] = (line[x] + (0, left, up, (left + up) // 2, paeth)[method]) & 0xFF
        for x in range(0, stride, channels):
            yield tuple(line[x:x + channels]) + (() if channels == 4 else (255,))
        previous = line


def contrast(first, second):
    def luminance(colour):
        channels = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class LookTest(unittest.TestCase):
    LEAST_CONTRAST = 4.5
    LIGHT_GROUNDS = ("#FBF6EA", "#EFE6D0")  # The ivory of the dialogs and the sand of their rows.
    DARK_GROUNDS = ("#0B2A1E", "#17663F")  # The night of the bars and the darkest felt.
    # A shape reads at a lower contrast than a text, and from its edge alone.
    LEAST_SHAPE_CONTRAST = 3
    LEAST_READING_SHARE = 0.15

    @staticmethod
    def code_colours(folder, kind):
        """The colours that code gives to a text (kind "Text") or lays under one ("Ground")."""
        return {"#" + digits for digits in found_in(folder, r"k\w+" + kind + r" = (?:engine::)?Rgb\(0x([0-9A-Fa-f]{6})")}

    def test_every_text_colour_reads_on_the_grounds_of_its_kind(self):
        colours = (found_in("content", r'"Text":\s*{[^{}]*?"Color":\s*"(#[0-9A-Fa-f]{6})')
                   | self.code_colours("src", "Text") | found_in("src", r"<color=(#[0-9A-Fa-f]{6})>"))
        self.assertGreaterEqual(len(self.code_colours("src", "Text")), 3)
        for colour in colours:
            grounds = self.LIGHT_GROUNDS if contrast(colour, "#000000") < contrast(colour, "#FFFFFF") else self.DARK_GROUNDS
            with self.subTest(colour):
                self.assertGreaterEqual(min(contrast(colour, ground) for ground in grounds), self.LEAST_CONTRAST)

    def test_every_text_reads_on_the_colours_drawn_beneath_it(self):
        """In a template, the tinted picture of a text's parent and the tinted pictures that cover the parent before
        it. A picture that the template hides shows only in a state that code sets up, with its own colours."""
        def tint(node, component):
            colour = node.get("components", {}).get(component, {}).get("Color", "")
            return colour[:7] if re.fullmatch(r"#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?", colour) else None

        def pairs(node, ground):
            grounds = [ground] if ground else []
            for child in node.get("children", []):
                if text := tint(child, "Text"):
                    yield from ((child.get("name"), text, beneath) for beneath in grounds)
                picture = tint(child, "Image") if child.get("active", True) else None
                yield from pairs(child, picture)
                if picture and child.get("stretch") == [0, 0, 0, 0]:
                    grounds.append(picture)

        checked = 0
        for file in (SOURCE / "content").rglob("*.prefab.json"):
            for name, text, ground in pairs(read_json(file), None):
                checked += 1
                with self.subTest(template=file.name, text=name, ground=ground):
                    self.assertGreaterEqual(contrast(text, ground), self.LEAST_CONTRAST, text)
        self.assertGreater(checked, 20)

    def test_a_settings_switch_writes_its_word_to_read_on_the_track_of_its_state(self):
        """Code colours the word as the switch turns; the template draws the track of each state beneath it."""
        code = (SOURCE / "src/ui/settings/set_panel.cpp").read_text("utf-8")
        words = {state.lower(): "#" + digits
                 for state, digits in re.findall(r"kWord(On|Off)Text = Rgb\(0x([0-9A-Fa-f]{6})\)", code)}

        def find(node, name):
            if node.get("name") == name:
                return node
            return next((found for child in node.get("children", []) if (found := find(child, name))), None)

        switch = find(read_json(SOURCE / "content/common/prefab/prefab_game_settings.prefab.json"), "switch")
        tracks = {child["name"]: child["components"]["Image"]["Color"][:7] for child in switch["children"]
                  if child["name"] in ("on", "off")}
        self.assertEqual(words.keys(), {"on", "off"})
        self.assertEqual(tracks.keys(), {"on", "off"})
        for state, word in words.items():
            with self.subTest(state):
                self.assertGreaterEqual(contrast(word, tracks[state]), self.LEAST_CONTRAST)

    def test_the_stand_ins_labels_read_on_their_own_grounds(self):
        labels, grounds = self.code_colours("src/sdk", "Text"), self.code_colours("src/sdk", "Ground")
        self.assertTrue(labels and grounds)
        for label in labels:
            for ground in grounds:
                with self.subTest(label=label, ground=ground):
                    self.assertGreaterEqual(contrast(label, ground), self.LEAST_CONTRAST)

    def test_the_card_glyphs_inside_texts_read_on_the_bars(self):
        """Texts hold the ranks and suits of cards, each a picture, on the night of the bars: enough of each one reads
        there, as a shape does, whatever the colour of the card it names."""
        ground = self.DARK_GROUNDS[0]
        glyphs = {name: data for name, data in read_bundle("AssetBundles/common.ab").items()
                  if re.fullmatch(r"common/texture/glyph/\d+\.png", name)}
        self.assertEqual(len(glyphs), 13 * 3 + 4)
        for name, data in glyphs.items():
            inked = reading = 0
            for red, green, blue, alpha in png_pixels(data):
                if alpha < 128:
                    continue
                inked += 1
                shown = "#" + "".join(f"{round((c * alpha + int(ground[i:i + 2], 16) * (255 - alpha)) / 255):02X}"
                                      for c, i in ((red, 1), (green, 3), (blue, 5)))
                reading += contrast(shown, ground) >= self.LEAST_SHAPE_CONTRAST
            with self.subTest(name):
                self.assertGreater(inked, 0)
                self.assertGreaterEqual(reading / inked, self.LEAST_READING_SHARE)

    def test_a_rank_inside_a_text_is_as_wide_as_its_letters(self):
        """A text gives a glyph the width of its picture, so a rank's picture has little room beside its letters, or
        an English plural would read "Q s", and none of its ink is cut off at the sides."""
        most_room = 0.08
        common = read_bundle("AssetBundles/common.ab")
        for number in range(13 * 3):
            data = common[f"common/texture/glyph/{number}.png"]
            width, height = struct.unpack(">II", data[16:24])
            columns = {index % width for index, pixel in enumerate(png_pixels(data)) if pixel[3] >= 8}
            with self.subTest(number):
                self.assertGreater(min(columns), 0)
                self.assertLess(max(columns), width - 1)
                self.assertLessEqual(min(columns), most_room * height)
                self.assertLessEqual(width - 1 - max(columns), most_room * height)


class AssetsTest(unittest.TestCase):
    resident = {key: data for name in ("config", "card", "background", "common")
                for key, data in read_bundle(f"AssetBundles/{name}.ab").items()}

    def catalogue(self, name):
        entries = json.loads(self.resident[f"config/theme{name}config.json"])
        self.assertEqual(list(entries), [str(key + 1) for key in range(len(entries))])
        return entries.values()

    @staticmethod
    def served(url):
        return DATA / url.replace("http://game.invalid", "server")

    def test_every_theme_has_its_pictures(self):
        built_in = {"bg": "background/mainbg/small/sbg{}.png", "cardback": "card/texture/cardback{}.png",
                    "cardface": "background/mainbg/small/cardfacesmall{}.png"}
        for name, thumbnail in built_in.items():
            for entry in self.catalogue(name):
                with self.subTest(catalogue=name, id=entry["id"]):
                    if entry["isLocal"]:
                        self.assertTrue(thumbnail.format(entry["id"]) in self.resident)
                    else:
                        self.assertTrue(all(self.served(entry[url]).is_file() for url in {"url", "sUrl"} & entry.keys()))
        for default in (1, 56, 63, 64, 65):
            self.assertTrue(f"background/mainbg/big/bg{default}.png" in self.resident, default)

    def test_every_face_draws_52_different_cards(self):
        for entry in self.catalogue("cardface"):
            face = read_bundle(f"AssetBundles/card_face_{entry['id']}.ab" if entry["isLocal"] else self.served(entry["url"]))
            rows = json.loads(face["config.json"])
            looks = set()
            for card in range(52):
                suit, value = divmod(card, 13)
                row = rows.get(str(card), rows["999"])
                self.assertTrue(row["BigSuit"].format(suit) in face, card)
                looks.add((face[row["Num"].format(suit % 2, value)], face[row["SmallSuit"].format(suit)]))
            self.assertEqual(len(looks), 52)
            self.assertLessEqual({"card_face.png", "cardmask.png"}, face.keys())

    def test_every_sound_that_the_code_names_ships(self):
        named = {path.format(step) for path in found_in("src", r'"(common/sound/[^"]+\.mp3)"') for step in range(10)}
        self.assertEqual(named, {key for key in self.resident if key.endswith(".mp3")})
