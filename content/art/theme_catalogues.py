"""The three catalogues of the theme panel, made from the same tables as the pictures they list."""

import card_backs
from backgrounds import CLOTHS
from card_faces import FACES

SERVER = "http://game.invalid/themes/"
BACKGROUND_MEGABYTES, FACE_MEGABYTES = 1.2, 0.6


def generate():
    yield "config/ThemeBgConfig.json", {
        position: {"id": number, "isAb": False, "isAdRewardOnly": cloth.ad_only, "isBeauty": cloth.ad_only}
        | _origin(cloth.built_in, f"bg_{number}.png", sUrl=f"{SERVER}bg_{number}_small.png", size=BACKGROUND_MEGABYTES)
        for position, (number, cloth) in enumerate(CLOTHS.items(), start=1)}
    yield "config/ThemeCardBackConfig.json", {
        number: {"id": number} | _origin(number in card_backs.BUILT_IN, f"card_back_{number}.png")
        for number in card_backs.BACKS}
    yield "config/ThemeCardFaceConfig.json", {
        number: {"id": number, "isAb": True}
        | _origin(face.built_in, f"card_face_{number}.ab", sUrl=f"{SERVER}card_face_{number}.png", size=FACE_MEGABYTES)
        for number, face in FACES.items()}


def _origin(built_in, file, **download):
    return {"isLocal": True} if built_in else {"isLocal": False, "url": SERVER + file, **download}
