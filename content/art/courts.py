"""The Jack, Queen and King, as portraits and as plain emblems. Both stand in a box of about 100 by 124."""

from drawing import *

JACK, QUEEN, KING = 10, 11, 12
SKIN, BLUSH, OUTLINE = "#F8D9B8", "#EFA08C", "#3A2A24"
ROBES = {CLUB: ("#1F5C4A", "#16423A"), HEART: (RED, "#8E1524"), SPADE: (NAVY, "#182B4D"), DIAMOND: ("#D4452B", "#9C2420")}
HAIR = {CLUB: "#6B4226", HEART: "#D99A3A", SPADE: "#33292B", DIAMOND: "#9B4A22"}
EDGE = pen(OUTLINE, 1.2)


def portrait(value, index):
    robe, shade = ROBES[index]
    figure = {JACK: _jack, QUEEN: _queen, KING: _king}[value]
    return GILT_DEFINITION + figure(robe, shade, HAIR[index]) + _brooch(index)


def emblem(value, index):
    colour = suit_colour(index)
    shapes = {
        JACK: path("M0-48Q20-36 42-37V2Q42 36 0 54Q-42 36-42 2V-37Q-20-36 0-48Z", colour)
        + path("M0-40Q17-30 35-30V2Q35 31 0 46Q-35 31-35 2V-30Q-17-30 0-40Z", **pen(GOLD_LIGHT, 2)),
        QUEEN: path("M-34 36L-47-12Q-30 4-25-28Q-11 0 0-40Q11 0 25-28Q30 4 47-12L34 36Z", colour)
        + mirrored(circle(46, -18, 5, GOLD), circle(25, -34, 5, GOLD)) + circle(0, -46, 6, GOLD)
        + rect(-36, 40, 72, 10, 5, GOLD),
        KING: path("M-37 36C-64-22-22-38 0-22C22-38 64-22 37 36Z", colour)
        + path("M0-52V-27M-10-42H10", **pen(GOLD, 7)) + rect(-41, 40, 82, 12, 3, GOLD),
    }
    return shapes[value] + suit(index, 0, 2 if value == JACK else 11, 42 if value == JACK else 34, PAPER)


def _robe(robe, shade):
    return (path("M-50 62Q-50 30-15 21H15Q50 30 50 62Z", robe, **EDGE) + path("M-15 22H15L19 62H-19Z", shade)
            + mirrored(path("M16 24L20 60", **pen(GOLD, 3)), sparkle(35, 51, 5, GOLD_LIGHT)))


def _face():
    return (path("M-17-22H17V-4Q17 15 0 18Q-17 15-17-4Z", SKIN, **EDGE)
            + mirrored(circle(10, 3, 3.6, BLUSH, opacity=0.55), circle(7.2, -5, 1.8, OUTLINE),
                       path("M4-10Q8-12.5 12-9.5", **pen(OUTLINE, 1.1)))
            + path("M0-3L-1.8 3.5H1", **pen("#C48A66", 1.2)))


def _king(robe, shade, _hair):
    beard = "#ECE7DE"
    return (_robe(robe, shade)
            + mirrored(path("M10 17Q34 18 42 34Q28 46 8 36Z", PAPER, **EDGE),
                       suit(DIAMOND, 22, 31, 7, INK), suit(DIAMOND, 32, 31, 7, INK),
                       path("M12-26H22Q25-8 28 4Q29 15 16 15Z", beard, **EDGE))
            + _face() + path("M-17-1Q-12 8 0 5Q12 8 17-1Q22 24 0 36Q-22 24-17-1Z", beard, **EDGE)
            + path("M-3 13H3", **pen("#B5524A", 2)) + mirrored(path("M0 6Q7 3 14 11Q5 14 0 9Z", WHITE, **EDGE))
            + path("M-21-28Q-22-50 0-50Q22-50 21-28Z", robe, **EDGE)
            + path("M-22-22L-30-50L-13-36L0-56L13-36L30-50L22-22Z", GILT, **EDGE)
            + rect(-23.5, -26, 47, 9, 3, GILT, **EDGE) + circle(0, -57, 3.8, GILT, **EDGE) + suit(DIAMOND, 0, -36, 12, robe)
            + mirrored(circle(30, -51, 3.2, GILT, **EDGE), circle(13, -21.5, 2, robe)) + circle(0, -21.5, 2, robe))


def _queen(robe, shade, hair):
    pearls = "".join(circle(x, 30 - x * x / 20, 2.1, WHITE, **pen(OUTLINE, 0.6)) for x in range(-12, 13, 4))
    return (path("M0-34C34-34 25-4 34 12Q40 28 22 34H-22Q-40 28-34 12C-25-4-34-34 0-34Z", hair, **EDGE)
            + _robe(robe, shade) + path("M-6 12V20L-22 25Q0 50 22 25L6 20V12Z", SKIN, **EDGE)
            + path("M-23 25Q0 51 23 25", **pen(GOLD, 3)) + pearls + _face()
            + mirrored(path("M0-22Q6-11 19-8Q25-26 0-30Z", hair, **EDGE), circle(18, 6, 2.6, GILT, **pen(OUTLINE, 0.7)),
                       path("M8-6L11.5-7", **pen(OUTLINE, 1)))
            + path("M-5 9.5Q-2 7 0 8.5Q2 7 5 9.5Q0 14.5-5 9.5Z", RED)
            + path("M-19-25L-26-44Q-16-33-13-49Q-6-35 0-55Q6-35 13-49Q16-33 26-44L19-25Q0-31-19-25Z", GILT, **EDGE)
            + mirrored(circle(26, -46, 2.6, WHITE, **EDGE), circle(13, -51, 2.6, WHITE, **EDGE))
            + circle(0, -57, 3.2, WHITE, **EDGE) + circle(0, -35, 3, robe))


def _jack(robe, shade, hair):
    return (path("M-21-24H21Q22-4 26 6Q24 15 12 13H-12Q-24 15-26 6Q-22-4-21-24Z", hair, **EDGE)
            + _robe(robe, shade) + rect(-7, 10, 14, 18, 0, SKIN, **EDGE)
            + mirrored(path("M0 28L9 17L25 24L14 37Z", PAPER, **EDGE)) + _face()
            + path("M-5 9Q0 13 5 9", **pen("#A8473F", 1.6))
            + path("M-19-24H19V-10Q8-13 4-19Q-6-11-19-11Z", hair, **EDGE)
            + path("M-23-22C-44-34-18-50 6-47C30-46 36-32 22-25Z", robe, **EDGE)
            + path("M10-28C8-50 26-62 46-59C42-44 30-30 10-28Z", PAPER, **EDGE) + path("M11-29Q22-47 39-55", **pen(GOLD, 1.4))
            + path("M-23-26Q0-33 23-29V-21Q0-25-23-18Z", GILT, **EDGE) + circle(11, -27, 4, shade, **pen(GOLD_LIGHT, 1.4)))


def _brooch(index):
    return circle(0, 49, 11, PAPER, **pen(GOLD, 2)) + suit(index, 0, 49, 14)
