"""The player's program in a real window under a virtual X display: consent and Start are clicked with xdotool at the
places that the driver reports for the same screen, then the stock is tapped, and the store shows all three. A close of
the window, as a window manager's close button sends it, ends the game at once in its first seconds, at rest or during
a victory show, without a sound device, and even when the environment tells SDL to go on running once its last window
closes."""

import ctypes
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = os.environ.get("KLONDIKE_BUILD_DIR", "")
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan_suppressions.txt")
SCREEN = (720, 1280)
STOCK_PILE = 8
# Until the loading screen takes touches, and until the dealt cards have landed and the table does.
START_SECONDS = 3
DEAL_SECONDS = 3
# The close comes this many seconds after the window shows, and the game must be gone this soon after it; the
# sanitizers' own work at the end, their leak check above all, takes longer.
CLOSE_AFTER_SECONDS = (4, 5)
CLOSED_WITHIN_SECONDS = 3 if os.environ.get("KLONDIKE_SANITIZED") == "ON" else 0.6
# A game that ends this long after its close ended slowly; one still running then ignored the close.
IGNORED_AFTER_SECONDS = 10
# Closes of each kind; KLONDIKE_CLOSE_RUNS asks for more.
CLOSE_RUNS = int(os.environ.get("KLONDIKE_CLOSE_RUNS", "3"))
PILES = ["Waste", "Table1", "Table2", "Table3", "Table4", "Table5", "Table6", "Table7", "Stock",
         "Foundation1", "Foundation2", "Foundation3", "Foundation4"]


def driver_positions(data_dir):
    """The consent toggle, the Start button, the OK of the rules that greet a new player and the stock, from the
    driver, in logical pixels from the top left."""
    commands = "wait 3\nscene\ntap {toggle}\ntap {start}\nwait 6\nscene\nquit\n"
    driver = [os.path.join(BUILD, "klondike-driver"), "--data-dir", data_dir, "--server", "none"]
    first = subprocess.run(driver, input="wait 3\nscene\nquit\n", capture_output=True, text=True, check=True)
    buttons = {b["name"]: (b["x"], b["y"]) for b in json.loads(first.stdout.splitlines()[1])["buttons"]}
    toggle, start = buttons["Toggle"], buttons["Start"]
    script = commands.format(toggle=f"{toggle[0]} {toggle[1]}", start=f"{start[0]} {start[1]}")
    second = subprocess.run(driver, input=script, capture_output=True, text=True, check=True)
    dealt = json.loads(second.stdout.splitlines()[5])
    rules_ok = next((b["x"], b["y"]) for b in dealt["buttons"] if b["name"] == "ok")
    stock = next((c["x"], c["y"]) for c in dealt["cards"] if c["pile"] == STOCK_PILE)
    return toggle, start, rules_ok, stock


def read_store(data_dir):
    try:
        with sqlite3.connect(f"file:{os.path.join(data_dir, 'store.db')}?mode=ro", uri=True) as store:
            return dict(store.execute("SELECT key, value FROM prefs"))
    except sqlite3.Error:
        return {}


def wait_for_store(data_dir, condition, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition(read_store(data_dir)):
            return True
        time.sleep(0.2)
    return False


class Display:
    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "900x1500x24", "-nolisten",
                                        "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.name = ":" + pipe.readline().strip()
        return self

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def close_window(display, window):
    """Asks the window to close with WM_DELETE_WINDOW, as a window manager's close button does."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def write_store(data_dir, values):
    os.makedirs(data_dir, exist_ok=True)
    with sqlite3.connect(os.path.join(data_dir, "store.db")) as store:
        store.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")
        store.executemany("INSERT OR REPLACE INTO prefs VALUES(?, ?)", values.items())


def won_table():
    """Every card on its foundation, as a game killed in the frame that won leaves it: the next start shows the win."""
    piles = {name: {"Up": [], "Down": []} for name in PILES}
    for suit in range(4):
        piles[f"Foundation{suit + 1}"]["Up"] = [{"Id": suit * 13 + value, "Token": -1} for value in range(13)]
    return json.dumps(piles)


def start_game(program, display, data_dir, environment=None):
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy",
               LSAN_OPTIONS=f"suppressions={SUPPRESSIONS}:print_suppressions=0")
    return subprocess.Popen([program, "--data-dir", data_dir, "--server", "none"], env={**env, **(environment or {})})


def xdotool(display, *words):
    return subprocess.run(["xdotool", *words], capture_output=True, text=True, timeout=30,
                          env=dict(os.environ, DISPLAY=display), check=True).stdout


class WindowTest(unittest.TestCase):
    def program(self):
        return os.path.join(BUILD, "klondike")

    def test_clicks_reach_the_game_from_consent_to_a_first_move(self):
        with tempfile.TemporaryDirectory() as scratch, Display() as display:
            toggle, start, rules_ok, stock = driver_positions(os.path.join(scratch, "driver"))
            data_dir = os.path.join(scratch, "player")
            game = start_game(self.program(), display, data_dir)
            try:
                window = xdotool(display.name, "search", "--sync", "--onlyvisible", "--name", "Klondike").split()[0]
                time.sleep(START_SECONDS)
                geometry = dict(line.strip().split(": ", 1) for line in
                                xdotool(display.name, "getwindowgeometry", window).splitlines()[1:])
                width, height = (int(n) for n in geometry["Geometry"].split("x"))
                scale = min(width / SCREEN[0], height / SCREEN[1])
                left, top = (width - SCREEN[0] * scale) / 2, (height - SCREEN[1] * scale) / 2

                def click(point):
                    x, y = round(left + point[0] * scale), round(top + point[1] * scale)
                    xdotool(display.name, "mousemove", "--window", window, str(x), str(y), "click", "1")
                    time.sleep(0.5)

                # A click lost while the machine is busy is clicked again; a second toggle would undo the first,
                # so the consent pair is repeated only after a long wait.
                for attempt in range(2):
                    if attempt:
                        time.sleep(START_SECONDS)
                    click(toggle)
                    click(start)
                    if wait_for_store(data_dir, lambda v: v.get("GameCards"), seconds=20):
                        break
                self.assertTrue(read_store(data_dir).get("GameCards"), "no deal was stored")
                for _ in range(3):
                    time.sleep(DEAL_SECONDS)
                    click(rules_ok)
                    click(stock)
                    if wait_for_store(data_dir, lambda v: v.get("GameUndoCurStack"), seconds=5):
                        break
                self.assertTrue(read_store(data_dir).get("GameUndoCurStack"), "the tap made no move")
            finally:
                game.send_signal(signal.SIGTERM)
                self.assertEqual(game.wait(timeout=30), 0)
            self.assertEqual(read_store(data_dir).get("PrivacyCheck"), 1)


class WindowCloseTest(unittest.TestCase):
    def test_a_close_in_the_first_seconds_ends_the_game_at_rest_and_during_a_victory_show(self):
        at_rest = {"PrivacyCheck": 1}
        kinds = {"at rest": (at_rest, {}),
                 "during a victory show": ({"PrivacyCheck": 1, "GameCards": won_table()}, {}),
                 # No audio driver opens, so the game plays on a silent device of its own.
                 "without a sound device": (at_rest, {"SDL_AUDIODRIVER": "none-on-this-machine"}),
                 "with SDL told not to quit on a close": (at_rest, {"SDL_QUIT_ON_LAST_WINDOW_CLOSE": "0"})}
        with Display() as display:
            for kind, (stored, environment) in kinds.items():
                for run in range(CLOSE_RUNS):
                    with self.subTest(kind=kind, run=run), tempfile.TemporaryDirectory() as data_dir:
                        write_store(data_dir, stored)
                        game = start_game(os.path.join(BUILD, "klondike"), display, data_dir, environment)
                        try:
                            window = int(xdotool(display.name, "search", "--sync", "--onlyvisible", "--name",
                                                 "Klondike").split()[0])
                            time.sleep(random.uniform(*CLOSE_AFTER_SECONDS))
                            close_window(display.name, window)
                            closed = time.monotonic()
                            try:
                                self.assertEqual(game.wait(timeout=IGNORED_AFTER_SECONDS), 0)
                            except subprocess.TimeoutExpired:
                                self.fail("the game is still running after its window was closed")
                            ended = time.monotonic() - closed
                            self.assertLess(ended, CLOSED_WITHIN_SECONDS,
                                            f"the game ran on for {ended:.2f} s after its window was closed")
                        finally:
                            if game.poll() is None:
                                game.kill()
                                game.wait()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
