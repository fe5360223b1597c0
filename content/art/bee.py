"""The bee that crosses the table: its body and wings, and the jointed figure that flaps them.

It faces left. "loop" flies it leftwards; "loop_r" mirrors the whole figure to fly rightwards.
"""

from drawing import INK, WHITE, circle, clipped, group, linear, path, pen, svg, url

FOLDER = "common/texture/bee/"
YELLOW, AMBER, WING = "#F6C343", "#E0A21B", "#DCEFF7"
BODY_SIZE = (150, 104)
WING_SIZE = (84, 64)
# Seconds of one wing beat and of one bob of the body.
BEAT, BOB = 0.16, 0.8


def generate():
    yield FOLDER + "body.svg", svg(*BODY_SIZE, _body())
    yield FOLDER + "wing.svg", svg(*WING_SIZE, _wing())
    yield "common/bee/bee_SkeletonData.json", _skeleton()


def _body():
    abdomen = "M58 52C58 30 84 20 112 26C132 30 142 42 142 52C142 62 132 74 112 78C84 84 58 74 58 52Z"
    stripes = group(*(path(f"M{x} 18L{x + 14} 18L{x + 10} 86L{x - 4} 86Z", INK) for x in (78, 102, 124)))
    sting = path("M140 48L150 52L140 56Z", INK)
    head = group(circle(42, 52, 26, url("head")), circle(42, 52, 26, **pen(INK, 3)))
    eye = group(circle(30, 46, 8, WHITE), circle(27, 46, 5, INK), circle(25, 44, 1.8, WHITE))
    smile = path("M22 62Q30 70 38 63", **pen(INK, 3))
    antennae = group(path("M36 28Q28 10 16 8", **pen(INK, 3)), path("M46 27Q46 8 36 2", **pen(INK, 3)),
                     circle(16, 8, 4, INK), circle(36, 3, 3.5, INK))
    legs = group(*(path(f"M{x} 76L{x - 6} 96", **pen(INK, 4)) for x in (76, 96, 116)))
    return (linear("coat", YELLOW, YELLOW, AMBER) + linear("head", YELLOW, AMBER) + legs + sting
            + clipped("stripes", path(abdomen), path(abdomen, url("coat")), stripes)
            + path(abdomen, **pen(INK, 3)) + antennae + head + eye + smile)


def _wing():
    outline = "M6 58C2 30 22 4 50 4C74 4 82 22 76 36C68 52 36 62 6 58Z"
    vein = path("M10 54Q36 34 62 14", **pen("#9CC6D8", 2))
    return group(path(outline, WING, fill_opacity=0.85), vein, path(outline, **pen("#7FB2C8", 2.5)))


def _skeleton():
    body_w, body_h = BODY_SIZE
    wing_w, wing_h = WING_SIZE
    # The wings join the body just behind the head; a picture's centre lies up and back from its joint.
    wing_offset = [wing_w / 2 - 8, wing_h / 2 - 6]
    joint = [95 - body_w / 2, body_h / 2 - 30]
    bones = [
        {"Name": "root"},
        {"Name": "far_wing", "Parent": "root", "Position": [joint[0] + 10, joint[1] + 2], "Rotation": 20,
         "Sprite": FOLDER + "wing.png", "Offset": wing_offset, "Order": -1, "Alpha": 0.75},
        {"Name": "body", "Parent": "root", "Sprite": FOLDER + "body.png"},
        {"Name": "near_wing", "Parent": "root", "Position": joint, "Rotation": 10,
         "Sprite": FOLDER + "wing.png", "Offset": wing_offset, "Order": 1},
    ]

    def flight(facing):
        return {"Loop": True, "Length": BOB, "Tracks": [
            {"Node": "root", "Property": "Scale", "Keys": [[0, [facing, 1]]]},
            {"Node": "root", "Property": "Y", "Ease": "InOutSine", "Keys": [[0, -6], [BOB / 2, 6], [BOB, -6]]},
            _beat("near_wing", 10, 55), _beat("far_wing", 20, 60)]}

    return {"Bones": bones, "Clips": {"loop": flight(1), "loop_r": flight(-1)}}


def _beat(wing, low, high):
    beats = round(BOB / BEAT)
    keys = []
    for n in range(beats):
        keys += [[round(n * BEAT, 3), low], [round(n * BEAT + BEAT / 2, 3), high]]
    keys.append([BOB, low])
    return {"Node": wing, "Property": "Rotation", "Ease": "InOutSine", "Keys": keys}
