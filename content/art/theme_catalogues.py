"""The three catalogues of the theme panel, made from the same tables as the pictures they list."""

import card_backs
import scenery
import underwater
from backgrounds import CLOTHS
from card_faces import FACES

SERVER = "http://game.invalid/themes/"
BACKGROUND_MEGABYTES, SCENE_MEGABYTES, FACE_MEGABYTES = 1.2, 0.4, 0.6
# The default background comes first, and the other underwater scenes after it.
UNDERWATER_ORDER = (41, 38, 39, 40)


def generate():
    yield "config/ThemeBgConfig.json", {
        position: entry for position, entry in enumerate(_backgrounds(), start=1)}
    yield "config/ThemeCardBackConfig.json", {
        number: {"id": number} | _origin(number in card_backs.BUILT_IN, f"card_back_{number}.png")
        for number in card_backs.BACKS}
    yield "config/ThemeCardFaceConfig.json", {
        number: {"id": number, "isAb": True}
        | _origin(face.built_in, f"card_face_{number}.ab", sUrl=f"{SERVER}card_face_{number}.png", size=FACE_MEGABYTES)
        for number, face in FACES.items()}


def _backgrounds():
    assert set(UNDERWATER_ORDER) == set(underwater.SCENES)
    for number in UNDERWATER_ORDER:
        yield {"id": number, "isAb": True, "isLocal": True, "isAdRewardOnly": False, "isBeauty": True}
    for number, cloth in CLOTHS.items():
        yield {"id": number, "isAb": False, "isAdRewardOnly": cloth.ad_only, "isBeauty": False} | _origin(
            cloth.built_in, f"bg_{number}.png", sUrl=f"{SERVER}bg_{number}_small.png", size=BACKGROUND_MEGABYTES)
    for number, view in scenery.VIEWS.items():
        file = f"bgbundle_{number}.ab" if view.animated else f"bg_{number}.png"
        yield {"id": number, "isAb": view.animated, "isAdRewardOnly": view.ad_only, "isBeauty": True} | _origin(
            False, file, sUrl=f"{SERVER}bg_{number}_small.png", size=SCENE_MEGABYTES if view.animated else BACKGROUND_MEGABYTES)


def _origin(built_in, file, **download):
    return {"isLocal": True} if built_in else {"isLocal": False, "url": SERVER + file, **download}
