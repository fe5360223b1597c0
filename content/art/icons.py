"""The family of rounded line icons. They are white, to be tinted, and drawn on a grid of 48."""

from drawing import *

SIZE = 64
RING = circle(24, 24, 18)
CROWN = "M10 33L6 14L17 22L24 9L31 22L42 14L38 33Z"


def _dots(*places):
    return "".join(circle(x, y, 0.6) for x, y in places)


ICONS = {
    "settings": at(24, 24, path(polygon((19, 19, 14, 14), 32)), circle(0, 0, 6), turn=-5.6),
    "daily": rect(7, 10, 34, 31, 5) + path("M7 19H41M16 6V13M32 6V13M18 30L22.5 34L30 26"),
    "theme": path("M24 6C13 6 6 14 6 24S14 42 23 42C29 42 27 36 27 34C27 28 42 36 42 22C42 13 34 6 24 6Z")
    + "".join(circle(x, y, 1.2) for x, y in ((14.5, 25), (18, 16), (27, 13.5), (34, 20))),
    "cards": rect(17, 6, 24, 33, 4) + path("M11 13L8 14Q5 15 6 19L12 40Q13 44 17 43") + suit(SPADE, 29, 22, 14, "currentColor"),
    "play": path("M15 9L39 24L15 39Z"),
    "pause": path("M17 10V38M31 10V38"),
    "forward": path("M7 13L23 24L7 35ZM26 13L42 24L26 35Z"),
    "hint": path("M18 34C18 28 11 27 11 18A13 13 0 0 1 37 18C37 27 30 28 30 34ZM20 41H28M18 18Q18 12 24 12"),
    "undo": path("M17 8L8 17L17 26M8 17H29A11.5 11.5 0 0 1 29 40H16"),
    "wand": path("M7 41L25 23M14 8V14M11 11H17M38 32V38M35 35H41") + at(31, 17, path(star(11)), turn=45),
    "reveal": path("M4 24Q12 11 24 11T44 24Q36 37 24 37T4 24Z") + circle(24, 24, 6),
    "close": path("M12 12L36 36M36 12L12 36"),
    "back": path("M30 9L15 24L30 39"),
    "next": path("M18 9L33 24L18 39"),
    "up": path("M9 30L24 15L39 30"),
    "down": path("M9 18L24 33L39 18"),
    "check": path("M9 25L19 35L39 13"),
    "plus": path("M24 10V38M10 24H38"),
    "restart": path("M39.5 28A16 16 0 1 1 37 14.5L40 18M40 8V18H30"),
    "shuffle": path("M6 14H11C23 14 22 34 34 34H42M6 34H11Q15 34 18 30M42 14H34Q30 14 27 18M36 8L42 14L36 20M36 28L42 34L36 40"),
    "statistics": rect(7, 25, 8, 16, 2) + rect(20, 8, 8, 33, 2) + rect(33, 17, 8, 24, 2),
    "rules": path("M24 13Q16 7 6 10V37Q16 34 24 40Q32 34 42 37V10Q32 7 24 13V40"),
    "solution": circle(15, 32, 9) + path("M22 25L40 7M35 12L41 18M29 18L33 22"),
    "crown": path(CROWN + "M11 40H37"),
    "star": at(24, 25.5, path(star(19))),
    "video": rect(5, 10, 38, 28, 6) + path("M20 18L30 24L20 30Z"),
    "clock": RING + path("M24 13V24L31 29"),
    "moves": path("M8 16H39M32 9L39 16L32 23M40 32H9M16 25L9 32L16 39"),
    "trophy": path("M14 7H34V19A10 10 0 0 1 14 19ZM14 11H7Q6 22 15 23M34 11H41Q42 22 33 23M24 29V40M15 41H33"),
    "sound": path("M7 19H14L24 10V38L14 29H7ZM31 18Q35 24 31 30M37 12Q46 24 37 36"),
    "hand": path("M17 27V9A3.5 3.5 0 0 1 24 9V20L35 22Q40 23 39 29L37 42H19L8 29Q11 23 17 30"),
    "bolt": path("M27 5L10 27H23L21 43L38 21H25Z"),
    "letters": path("M4 38L16 9L28 38M8 29H24M43 24V38") + circle(37, 31.5, 6),
    "bell": path("M8 34Q13 29 13 19A11 11 0 0 1 35 19Q35 29 40 34ZM20 41H28"),
    "mail": rect(6, 11, 36, 27, 5) + path("M8 14L24 27L40 14"),
    "shield": path("M24 5Q31 10 40 10V23Q40 37 24 43Q8 37 8 23V10Q17 10 24 5ZM17 24L22 29L31 19"),
    "lock": rect(10, 21, 28, 21, 5) + path("M16 21V14A8 8 0 0 1 32 14V21M24 29V34"),
    "download": path("M24 7V30M15 22L24 31L33 22M8 33V37Q8 41 12 41H36Q40 41 40 37V33"),
    "help": RING + path("M18 19C18 11 30 11 30 19C30 23 24 23 24 27") + _dots((24, 34)),
    "info": RING + path("M24 22V34") + _dots((24, 15)),
    "offline": path("M5 18Q24 2 43 18M11 26Q24 15 37 26M18 33Q24 28 30 33M9 6L40 41") + _dots((24, 40)),
    "exit": path("M20 7H12Q8 7 8 11V37Q8 41 12 41H20M19 24H41M33 16L41 24L33 32"),
    "map": path("M6 12L18 8L30 13L42 9V36L30 40L18 35L6 39ZM18 8V35M30 13V40"),
    "flag": path("M11 42V8Q18 4 25 9T39 9V27Q32 32 25 27T11 26"),
    "picture": rect(6, 9, 36, 30, 5) + path("M7 34L18 23L27 32L32 27L41 35") + circle(32, 18, 2),
    "card_back": rect(11, 6, 26, 36, 4) + path("M24 15L30 24L24 33L18 24Z"),
    "card_face": rect(11, 6, 26, 36, 4) + suit(HEART, 24, 24, 15, "currentColor"),
    "search": circle(21, 21, 13) + path("M31 31L41 41"),
    "gift": rect(6, 16, 36, 8, 2) + path("M9 24V41H39V24M24 16V41M24 16C10 16 14 0 24 15C34 0 38 16 24 16"),
}
THEME_TABS = {"bg": "picture", "cb": "card_back", "cf": "card_face"}


def generate():
    for name in ICONS:
        yield f"common/texture/icon/{name}.svg", _picture(name, WHITE)
    for tab, name in THEME_TABS.items():
        yield f"common/texture/icon/theme_navi_icon_{tab}_1.svg", _picture(name, "#6B6250")
        yield f"common/texture/icon/theme_navi_icon_{tab}_2.svg", _picture(name, GREEN)
    yield "loading/check.svg", _picture("check", WHITE)


def icon(name, colour=WHITE, weight=3):
    """Centred on the origin."""
    return at(-24, -24, ICONS[name], color=colour, **pen(colour, weight))


def _picture(name, colour):
    return svg(SIZE, SIZE, icon(name, colour), view="-24 -24 48 48")
