"""The recipes of the sounds. Cards are shaped noise; rewards are bells in C major."""

from synth import WOOD, drop, master, mix, note, room, rustle, struck

# Levels: what is heard at every move stays below what is heard once a game.
QUIET, NORMAL, FESTIVE = 0.55, 0.8, 1.2
FOUNDATION_STEPS = 10


def generate():
    for name, (level, samples) in _recipes().items():
        yield f"common/sound/{name}.wav", master(samples, level)


def _card(seed=0):
    """A card flicked, and its landing on the felt."""
    return mix((0, 0.45, rustle(1600, 3600, 0.05, 0.6, seed)), (0.035, 1, rustle(2600, 1300, 0.05, 0.06, seed + 100)),
               (0.038, 2.2, rustle(380, 220, 0.07, 0.08, seed + 200)))


def _tap(frequency):
    return mix((0, 1, struck(frequency, 0.08, WOOD)), (0, 0.25, rustle(2500, 1500, 0.02)))


def _run(degrees, gap, ring):
    """Bells one after another."""
    return mix(*((step * gap, 1, struck(note(degree), ring)) for step, degree in enumerate(degrees)))


def _shimmer(degrees, gap):
    air = rustle(1800, 5000, gap * len(degrees) + 0.2, 0.5)
    return room(mix((0, 1, _run(degrees, gap, 0.45)), (0, 0.22, air)))


def _recipes():
    deal = mix(*((step * 0.062, 0.75 + 0.25 * (step % 3 == 0), _card(step)) for step in range(16)))
    fanfare = mix((0, 1, _run((4, 7, 9, 11), 0.12, 0.6)), (0.52, 0.7, _run((0, 7, 9, 11, 14), 0.018, 1.7)))
    recipes = {
        "btn_click": (QUIET, _tap(620)),
        "common_select": (QUIET, mix((0, 0.8, _tap(note(9))), (0.05, 1, _tap(note(11))))),
        "toggle_click": (QUIET, mix((0, 1, _tap(480)), (0.04, 0.7, _tap(820)))),
        "panel_open": (QUIET, mix((0, 1, rustle(500, 1700, 0.18, 0.55)), (0.07, 0.4, drop(390, 590, 0.14)))),
        "panel_close": (QUIET, mix((0, 1, rustle(1500, 450, 0.16, 0.3)), (0.03, 0.4, drop(520, 330, 0.13)))),
        "page_change": (QUIET, mix((0, 0.7, rustle(1100, 3000, 0.17, 0.6)), (0.13, 0.8, rustle(2000, 900, 0.07)))),
        "game_open_card": (NORMAL, _card()),
        "game_undo": (QUIET, mix((0, 0.7, rustle(3000, 900, 0.14, 0.5)), (0.11, 2, rustle(380, 220, 0.07)))),
        "card_shake": (NORMAL, mix(*((step * 0.075, 0.75 ** step, rustle(620, 300, 0.07, 0.15, step)) for step in range(3)))),
        "klondike_deal": (NORMAL, deal),
        "game_hint": (NORMAL, room(_run((11, 14), 0.09, 0.45))),
        "magic_wand": (NORMAL, _shimmer((7, 9, 11, 12, 14, 16, 18, 21), 0.055)),
        "auto_collect_pop": (NORMAL, mix((0, 1, drop(330, 760, 0.11)), (0.06, 0.45, struck(note(11), 0.3)))),
        "klondike_daily": (FESTIVE, room(mix((0, 1, _run((7, 11, 9), 0.11, 0.5)), (0.35, 0.8, _run((7, 11, 14), 0.02, 1.1))))),
        "game_vectory": (FESTIVE, room(fanfare)),
        "cards_congratulation": (FESTIVE, _shimmer((0, 2, 4, 7, 4, 7, 9, 11, 9, 11, 14, 16, 14, 16, 18, 21), 0.085)),
        "prop_out": (NORMAL, mix((0, 1, drop(420, 980, 0.12)), (0.07, 0.5, _run((14, 18), 0.05, 0.3)))),
        "prop_fly": (NORMAL, mix((0, 1, rustle(600, 3200, 0.42, 0.65)), (0.36, 0.6, struck(note(16), 0.4)))),
        "switch_token_card": (NORMAL, mix((0, 1, _card(3)), (0.06, 0.5, _run((9, 12), 0.07, 0.35)))),
        "strip_cloth_sound": (NORMAL, mix((0, 1, rustle(700, 2400, 0.38, 0.45)), (0.16, 0.6, rustle(2600, 800, 0.34, 0.3, 1)))),
        "strip_light_sound": (NORMAL, _shimmer((14, 18, 16, 21), 0.07)),
    }
    for step in range(FOUNDATION_STEPS):
        chime = room(struck(note(7 + step), 0.5))
        recipes[f"game_recover_{step}"] = (NORMAL, mix((0, 0.35, _card(step)), (0.035, 1, chime)))
    return recipes
