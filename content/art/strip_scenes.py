"""The eight pictures of the strip activity, drawn at 1080 x 1920: rooms, gardens, shop windows and still lifes.
Each scene is drawn whole; the cloths that cover parts of it are separate pictures (strip_pictures.py)."""

import random

from drawing import *

WIDTH, HEIGHT = 1080, 1920
WOOD, WOOD_DARK, LEAF, LEAF_DARK, SKY, SKY_LOW = "#A8703E", "#6E4523", "#4E9A4A", "#2E6B34", "#7FB8E6", "#D8ECF7"


def ellipse(x, y, rx, ry, fill, **attributes):
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)


def backdrop(name, top, bottom, y, height):
    return linear(name, top, bottom) + rect(0, y, WIDTH, height, 0, url(name))


def room(wall, wall_low, floor, floor_low, floor_y=1340):
    """A wall, a floor with boards, and the skirting between them."""
    boards = "".join(path(f"M0 {floor_y + step * step * 9 + 20}H{WIDTH}", **pen(BLACK, 2, 0.12)) for step in range(1, 9))
    return (backdrop("wall", wall, wall_low, 0, floor_y) + backdrop("floor", floor, floor_low, floor_y, HEIGHT - floor_y)
            + boards + rect(0, floor_y - 28, WIDTH, 34, 0, PAPER, **pen(BLACK, 2, 0.15)))


def window(x, y, width, height, night=False):
    sky = ("#1D2B57", "#4A4F8C") if night else (SKY, SKY_LOW)
    stars = "".join(circle(x + 30 + (i * 97) % (width - 60), y + 30 + (i * 61) % (height // 2), 3, WHITE)
                    for i in range(9)) if night else ""
    clouds = "" if night else ellipse(x + width * 0.3, y + height * 0.3, 70, 26, WHITE, opacity=0.9) + ellipse(
        x + width * 0.7, y + height * 0.45, 90, 30, WHITE, opacity=0.8)
    return (rect(x - 18, y - 18, width + 36, height + 36, 10, PAPER, **pen(WOOD_DARK, 3, 0.4))
            + linear(f"sky{x}{y}", *sky) + rect(x, y, width, height, 4, url(f"sky{x}{y}")) + stars + clouds
            + path(f"M{x + width / 2} {y}V{y + height}M{x} {y + height / 2}H{x + width}", **pen(PAPER, 14))
            + rect(x - 30, y + height + 14, width + 60, 22, 6, PAPER, **pen(BLACK, 2, 0.15)))


def books(x, y, width, seed):
    chance = random.Random(seed)
    drawn, left = [], x
    while left < x + width - 30:
        w, h = chance.randint(22, 40), chance.randint(90, 140)
        colour = chance.choice(["#B5473A", "#3C6E9E", "#D9A441", "#5E8C4A", "#7A4E8C", "#C9742F", "#2F5D62"])
        drawn.append(rect(left, y - h, w, h, 3, colour, **pen(BLACK, 1.5, 0.25)))
        drawn.append(rect(left + 4, y - h + 16, w - 8, 6, 1, WHITE, opacity=0.5))
        left += w + chance.randint(2, 6)
    return "".join(drawn)


def shelf(x, y, width, seed):
    return books(x + 10, y, width - 20, seed) + rect(x, y, width, 22, 4, WOOD, **pen(WOOD_DARK, 2))


def plant(x, y, size=1.0, pot="#C46A3C"):
    leaves = "".join(at(0, -120, ellipse(0, -60, 34, 90, LEAF if i % 2 else LEAF_DARK), turn=angle)
                     for i, angle in enumerate((-60, -35, -12, 12, 35, 60, 0)))
    return at(x, y, leaves, path("M-70-130H70L52 0H-52Z", pot, **pen(BLACK, 2, 0.2)),
              rect(-80, -150, 160, 28, 8, pot, **pen(BLACK, 2, 0.2)), scale=size)


def vase(x, y, colour, flowers=("#E4586E", "#F2C14E", "#FFFFFF"), size=1.0):
    stems = "".join(path(f"M0-120Q{dx / 2} -200 {dx}-{h}", **pen(LEAF_DARK, 6)) for dx, h in ((-60, 300), (0, 340), (60, 290)))
    blooms = "".join(at(dx, -h, around(6, ellipse(0, -24, 16, 26, flowers[i % len(flowers)])), circle(0, 0, 14, GOLD))
                     for i, (dx, h) in enumerate(((-60, 300), (0, 340), (60, 290))))
    body = path("M-50-140Q-90-60-60 0H60Q90-60 50-140Z", colour, **pen(BLACK, 2, 0.25))
    return at(x, y, stems, blooms, body, ellipse(-20, -80, 10, 34, WHITE, opacity=0.35), scale=size)


def table(x, y, width, top="#8B5A2B", height=220):
    legs = path(f"M{x + 40} {y}V{y + height}M{x + width - 40} {y}V{y + height}", **pen(WOOD_DARK, 22))
    return legs + rect(x, y - 30, width, 40, 10, top, **pen(WOOD_DARK, 3))


def rug(x, y, rx, ry, colour):
    return ellipse(x, y, rx, ry, colour, **pen(WHITE, 6, 0.5)) + ellipse(x, y, rx - 40, ry - 20, "none", **pen(WHITE, 3, 0.4))


def lamp(x, y, shade="#F2D28B"):
    return at(x, y, path("M0 0V-330", **pen(INK, 10)), ellipse(0, 0, 70, 18, INK),
              path("M-90-330L-55-460H55L90-330Z", shade, **pen(BLACK, 2, 0.2)),
              ellipse(0, -330, 90, 14, "#FFF3C4", opacity=0.7))


def painting(x, y, width, height):
    return (rect(x - 16, y - 16, width + 32, height + 32, 6, GOLD, **pen(GOLD_DARK, 3))
            + linear(f"art{x}", "#F6C98B", "#8FC1D9") + rect(x, y, width, height, 2, url(f"art{x}"))
            + path(f"M{x} {y + height}L{x + width * 0.35} {y + height * 0.45}L{x + width * 0.6} {y + height * 0.75}"
                   f"L{x + width * 0.8} {y + height * 0.5}L{x + width} {y + height}Z", LEAF_DARK)
            + circle(x + width * 0.75, y + height * 0.28, height * 0.1, "#FFF1B8"))


def sofa(x, y, width, colour):
    return (rect(x, y - 180, width, 180, 40, colour, **pen(BLACK, 3, 0.25))
            + rect(x - 40, y - 120, 80, 160, 30, colour, **pen(BLACK, 3, 0.25))
            + rect(x + width - 40, y - 120, 80, 160, 30, colour, **pen(BLACK, 3, 0.25))
            + rect(x + 30, y - 40, width - 60, 80, 20, colour, **pen(BLACK, 3, 0.3))
            + path(f"M{x + width / 2} {y - 170}V{y - 40}", **pen(BLACK, 3, 0.2)))


def tree(x, y, size=1.0):
    return at(x, y, rect(-22, -200, 44, 200, 10, WOOD_DARK), circle(0, -300, 150, LEAF_DARK), circle(-80, -240, 100, LEAF),
              circle(90, -250, 110, LEAF), circle(10, -380, 100, LEAF), scale=size)


def hedge(y, height, colour=LEAF_DARK):
    bumps = "".join(circle(x, y, height * 0.6, colour) for x in range(0, WIDTH + 80, 90))
    return bumps + rect(0, y, WIDTH, height, 0, colour)


def flowers(x0, x1, y, seed, colours=("#E4586E", "#F2C14E", "#FFFFFF", "#B07CD8")):
    chance = random.Random(seed)
    return "".join(at(chance.uniform(x0, x1), y + chance.uniform(-30, 30),
                      around(5, ellipse(0, -14, 10, 16, chance.choice(colours))), circle(0, 0, 8, GOLD))
                   for _ in range(int((x1 - x0) / 26)))


def fruit_bowl(x, y, size=1.0):
    fruit = (circle(-70, -70, 54, "#D8342F") + circle(60, -74, 52, "#F29E1F") + circle(-5, -110, 56, "#8CC63F")
             + path("M-5-166Q5-190 20-196", **pen(WOOD_DARK, 6)) + ellipse(-90, -90, 12, 18, WHITE, opacity=0.4))
    return at(x, y, fruit, path("M-150-50H150Q140 40 0 50Q-140 40-150-50Z", "#E9E2D0", **pen(BLACK, 3, 0.25)),
              scale=size)


def bread(x, y, size=1.0):
    cuts = "".join(path(f"M{dx - 18} -70Q{dx} -96 {dx + 18}-74", **pen("#8A4B16", 5)) for dx in (-50, 0, 50))
    return at(x, y, ellipse(0, -60, 110, 60, "#D58B3C", **pen("#8A4B16", 3)), cuts, scale=size)


def cake(x, y, size=1.0, cream="#FBE3EA", berry="#D8342F"):
    return at(x, y, rect(-90, -120, 180, 120, 14, "#E8B97F", **pen(BLACK, 2, 0.2)),
              path("M-90-120Q-60-90-30-120Q0-90 30-120Q60-90 90-120V-150H-90Z", cream),
              circle(0, -165, 20, berry), ellipse(0, 0, 120, 16, PAPER, **pen(BLACK, 2, 0.15)), scale=size)


def awning(y, colours):
    stripes = "".join(rect(x, y, 90, 110, 0, colours[(x // 90) % 2]) for x in range(0, WIDTH, 90))
    scallops = "".join(path(f"M{x} {y + 110}Q{x + 45} {y + 160} {x + 90} {y + 110}Z", colours[(x // 90) % 2])
                       for x in range(0, WIDTH, 90))
    return stripes + scallops


def shop_front(wall, frame):
    """A street-side shop: brick wall, a wide window with its sill, a door and the pavement."""
    bricks = "".join(rect((row % 2) * 60 + col * 120, row * 60, 114, 54, 4, wall, opacity=0.9)
                     for row in range(32) for col in range(10))
    return (rect(0, 0, WIDTH, HEIGHT, 0, "#7A3E2E") + bricks
            + rect(60, 420, 960, 980, 16, frame, **pen(BLACK, 4, 0.3))
            + linear("glass", "#FFF6DF", "#F3E2BE") + rect(90, 450, 900, 920, 8, url("glass"))
            + path("M140 470L260 470L120 900Z", WHITE, opacity=0.35)
            + rect(40, 1370, 1000, 46, 8, frame) + rect(0, 1620, WIDTH, 300, 0, "#9B9488")
            + path("M0 1620H1080", **pen(BLACK, 6, 0.2)))


def garden():
    fountain = at(540, 1300, ellipse(0, 0, 300, 70, "#BFC7CC", **pen(BLACK, 3, 0.2)), ellipse(0, -10, 260, 50, "#8FD0EE"),
                  rect(-40, -260, 80, 250, 10, "#D3D8DB", **pen(BLACK, 2, 0.2)), ellipse(0, -270, 120, 30, "#D3D8DB"),
                  path("M0-280Q-80-420-150-300M0-280Q80-420 150-300M0-280V-420", **pen("#8FD0EE", 10, 0.9)))
    arch = path("M180 1000V560A180 180 0 0 1 540 560V1000", **pen("#6E4523", 26)) + flowers(170, 550, 560, 3)
    return (backdrop("sky", SKY, SKY_LOW, 0, 900) + circle(860, 220, 90, "#FFE27A")
            + ellipse(300, 900, 700, 200, "#7DBF6A") + ellipse(900, 920, 600, 180, "#6AAE5A")
            + rect(0, 900, WIDTH, 1020, 0, "#78B85F") + tree(900, 900, 1.1) + tree(140, 860, 0.8) + hedge(1000, 140)
            + path("M440 1920L520 1160H560L640 1920Z", "#E5D3A8") + arch + flowers(40, 380, 1200, 4) + flowers(700, 1040, 1220, 5)
            + fountain + flowers(60, 1020, 1650, 6) + flowers(60, 1020, 1780, 7))


def living_room():
    return (room("#E9D8C0", "#D9C2A2", "#B9875A", "#8E6140") + window(620, 260, 340, 440) + painting(120, 300, 320, 230)
            + shelf(100, 800, 420, 11) + shelf(100, 1010, 420, 12) + lamp(880, 1330) + sofa(200, 1480, 640, "#4F7CAC")
            + rug(540, 1700, 420, 110, "#C9573E") + table(380, 1610, 320, "#8B5A2B", 120) + plant(960, 1700, 0.9))


def bakery():
    shelves = "".join(rect(110, y, 860, 18, 4, WOOD, **pen(WOOD_DARK, 2)) for y in (760, 1080, 1340))
    goods = (bread(250, 760) + bread(470, 760, 0.9) + cake(720, 760) + cake(880, 760, 0.8, "#FFF2CC", "#8CC63F")
             + bread(300, 1080, 1.1) + cake(560, 1080, 1.0, "#E7D1FF", "#7A4E8C") + bread(820, 1080)
             + "".join(circle(200 + i * 95, 1300, 38, "#C98A4B", **pen("#8A4B16", 3)) for i in range(8)))
    return shop_front("#A7503B", "#2F5D62") + awning(300, ("#C4202F", PAPER)) + shelves + goods + plant(150, 1610, 0.8, "#2F5D62") + plant(940, 1610, 0.8, "#2F5D62")


def study():
    return (room("#CFD9C9", "#B3C2AE", "#9A6B45", "#70492D") + window(380, 220, 320, 380, night=True)
            + shelf(60, 720, 300, 21) + shelf(60, 940, 300, 22) + shelf(60, 1160, 300, 23)
            + shelf(720, 720, 300, 24) + shelf(720, 940, 300, 25) + shelf(720, 1160, 300, 26)
            + table(300, 1420, 480, "#6E4523", 200) + lamp(620, 1400, "#CDE6C9") + rug(540, 1760, 440, 100, "#2F5D62")
            + painting(420, 700, 240, 300))


def still_life():
    drape = path("M0 1100Q300 1040 540 1120T1080 1080V1920H0Z", "#E9E2D0") + path(
        "M200 1100Q260 1500 180 1920M700 1120Q640 1500 760 1920", **pen(BLACK, 4, 0.08))
    return (backdrop("wall", "#3E4A5C", "#28303C", 0, 1200) + ellipse(540, 500, 520, 420, WHITE, opacity=0.06)
            + drape + vase(320, 1160, "#3C6E9E", size=1.5) + fruit_bowl(700, 1240, 1.4)
            + at(900, 1140, ellipse(0, 0, 60, 20, "#C9742F"), rect(-16, -160, 32, 160, 6, "#F2E8C9"),
                 path("M0-160Q-14-200 0-220Q14-200 0-160Z", "#FFC93C"))
            + at(520, 1560, path("M-160 0Q0-60 160 0L140 60H-140Z", "#B5473A", **pen(BLACK, 3, 0.2)))
            + ellipse(540, 1500, 420, 30, BLACK, opacity=0.1))


def greenhouse():
    panes = "".join(path(f"M{x} 200V1500", **pen(WHITE, 10, 0.8)) for x in range(60, 1080, 160)) + "".join(
        path(f"M0 {y}H1080", **pen(WHITE, 10, 0.8)) for y in range(200, 1500, 220))
    return (backdrop("sky", "#A7D8F0", "#E7F5EC", 0, 1500) + path("M0 200L540 20L1080 200Z", "#DDEFF3", **pen(WHITE, 10))
            + panes + rect(0, 1500, WIDTH, 420, 0, "#8E7B63") + tree(200, 1500, 0.9) + tree(860, 1480, 0.8)
            + "".join(plant(x, 1560, 0.8, pot) for x, pot in ((150, "#C46A3C"), (420, "#D9A441"), (700, "#3C6E9E"), (950, "#C46A3C")))
            + table(120, 1250, 840, "#A8703E", 250) + plant(300, 1220, 0.6) + plant(560, 1220, 0.6, "#7A4E8C") + plant(800, 1220, 0.6, "#2F5D62")
            + flowers(40, 1040, 1850, 31))


def flower_shop():
    buckets = "".join(at(x, 1340, path("M-80-160H80L60 0H-60Z", "#B9C3C9", **pen(BLACK, 2, 0.3)),
                         flowers(-90, 90, -200, seed, colours)) for x, seed, colours in (
                             (240, 41, ("#E4586E", "#FFB3C1")), (480, 42, ("#F2C14E", "#FFFFFF")),
                             (720, 43, ("#B07CD8", "#E7D1FF")), (900, 44, ("#FF8A3D", "#F2C14E"))))
    return (shop_front("#6E8B74", "#7A4E8C") + awning(300, ("#2F8F6A", PAPER)) + vase(300, 1000, "#F2C14E", size=1.3)
            + vase(760, 1000, "#E4586E", ("#FFFFFF", "#B07CD8"), 1.2) + rect(110, 1010, 860, 18, 4, WOOD, **pen(WOOD_DARK, 2))
            + plant(540, 1000, 0.9, "#3C6E9E") + buckets + plant(140, 1610, 0.8) + plant(940, 1610, 0.8))


def kitchen():
    tiles = "".join(rect(x, y, 118, 118, 6, "#F3F0E6", **pen("#CFC8B5", 2)) for x in range(0, WIDTH, 120) for y in (620, 740))
    cupboards = "".join(rect(x, 180, 240, 360, 14, "#6FA3A0", **pen(BLACK, 3, 0.25)) + circle(x + 200, 360, 10, GOLD)
                        for x in (40, 300, 760))
    return (room("#FBEBD3", "#F2DDBD", "#C9B79C", "#A8967B", 1480) + cupboards + window(560, 200, 170, 300) + tiles
            + rect(0, 860, WIDTH, 60, 6, "#E6E0D2", **pen(BLACK, 3, 0.2)) + rect(0, 920, WIDTH, 560, 0, "#6FA3A0")
            + "".join(rect(x, 960, 240, 480, 14, "#7DB3AF", **pen(BLACK, 3, 0.2)) + rect(x + 100, 990, 40, 10, 4, GOLD)
                      for x in (30, 290, 550, 810))
            + at(300, 860, ellipse(0, -50, 100, 60, "#C4202F", **pen(BLACK, 3, 0.2)), rect(-120, -60, 240, 20, 8, INK))
            + fruit_bowl(760, 860, 0.9) + rug(540, 1720, 380, 90, "#D9A441"))


SCENES = {"1": garden, "2": living_room, "3": bakery, "4": study, "5": still_life, "6": greenhouse, "7": flower_shop,
          "8": kitchen}
