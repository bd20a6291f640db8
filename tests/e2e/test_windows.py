"""The main window with the real mouse under Xvfb and openbox: a click shows
the entry, a click below the names keeps it, a right click on the scroll bar
opens the list's pop-up, the wheel scrolls; and screenshots of the window
with a ten-line entry of fifty-character lines in each language (also with
a larger font), to be looked at."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import ProgramCase, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
# A folder of its own: the other end-to-end test empties its own when it starts.
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e-windows"))

LONG = entry("Kovácsné Szabó Éva Dr. és Társa Kft. ügyvezetője 1",
             "Dózsa György út 123. III. emelet 12. ajtó, kapu 45",
             "Ing. Ľubomír Šťastný, Štúrova 1234/56, 040 01 Koši",
             "Smith & Sons Ltd, 25 Kings Road, London SW3 4UD UK",
             "Postafiók 1234, Budapest 62. postahivatal, 1900 BP",
             "Nagyváradi Mihály Ferenc György Károly Zsigmondné ",
             "Hlavná 1, 811 01 Bratislava - Staré Mesto, Slovens",
             "Telefon: +36 1 234 5678, +421 2 1234 5678, fax: 12",
             "Ďalšia adresa: Nám. SNP 15, 974 01 Banská Bystrica",
             "Poznámka: doručiť do 12:00, zvoniť dvakrát, ďakujem")
NAMES = ["Name %03d" % i for i in range(40)]


def copied_text(lines):
    last = max((i for i, line in enumerate(lines) if line), default=-1)
    return "".join(line + "\r\n" for line in lines[:last + 1])


class MainWindowWithTheMouse(ProgramCase):
    ARTEFACTS = ARTEFACTS

    def setUp(self):
        super().setUp()
        data = LONG + sum((entry(n, "Street %d" % i) for i, n in enumerate(NAMES)), [])
        with open(os.path.join(self.folder, "addr0000.dat"), "wb") as f:
            f.write(stored_bytes(data))

    def start(self, **env):
        saved = dict(self.desktop.env)
        self.desktop.env.update(env)
        try:
            self.desktop.start(BINARY, self.folder, self.config)
        finally:
            self.desktop.env = saved
            self.desktop.env.update({k: v for k, v in env.items() if k == "DISPLAY"})

    def client(self):
        """The main window's client area: x, y, width, height on the screen."""
        window = self.desktop.xdotool("search", "--name", r"^Karteko  -  ").split()[0]
        info = subprocess.run(["xwininfo", "-id", window], env=self.desktop.env, capture_output=True,
                              text=True).stdout
        values = {}
        for line in info.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key.strip()] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def copy(self):
        self.desktop.set_clipboard(b"marker")
        self.desktop.key("ctrl+c")
        try:
            return self.desktop.wait_clipboard_change(b"marker", timeout=3).decode("utf-8")
        except AssertionError:
            return None

    def click(self, x, y, button=1):
        self.desktop.xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(0.1)
        self.desktop.xdotool("click", str(button))
        time.sleep(0.3)

    def test_mouse_on_the_list(self):
        self.start()
        x, y, width, height = self.client()
        # The list: 8 px in from the left, below the menu bar; rows from the
        # top of the list. The first row is the long entry, the others follow.
        menu_bar = height - 228
        list_left, list_top = x + 8, y + menu_bar + 8
        row = None
        for guess in range(12, 22):  # find the row height from what a click selects
            self.click(list_left + 40, list_top + 2 + guess * 2 + guess // 2)
            if self.copy() == copied_text(entry(NAMES[1], "Street 1")):
                row = guess
                break
        self.assertIsNotNone(row, "no click on the third row selected it")
        self.desktop.screenshot("click_selects")
        # A click on another row shows and copies that one.
        self.click(list_left + 40, list_top + 2 + row * 4 + row // 2)
        self.assertEqual(self.copy(), copied_text(entry(NAMES[3], "Street 3")))
        # The wheel scrolls and keeps the selection.
        for _ in range(3):
            self.click(list_left + 40, list_top + 60, button=5)
        self.assertEqual(self.copy(), copied_text(entry(NAMES[3], "Street 3")))
        # A right click on the scroll bar opens the list's pop-up: its first
        # item copies the selected entry.
        bar_x = list_left + 185 - 10
        self.click(bar_x, list_top + 100, button=3)
        self.desktop.screenshot("right_click_on_the_scroll_bar")
        self.desktop.set_clipboard(b"marker")
        self.desktop.key("Down", "Return")
        copied = self.desktop.wait_clipboard_change(b"marker").decode("utf-8")
        self.assertEqual(copied, copied_text(entry(NAMES[3], "Street 3")))

    def test_click_below_the_names_keeps_the_entry(self):
        with open(os.path.join(self.folder, "addr0000.dat"), "wb") as f:
            f.write(stored_bytes(entry("Adams", "Main") + entry("Brown", "High")))
        self.start()
        x, y, width, height = self.client()
        menu_bar = height - 228
        self.desktop.key("Down")
        self.assertEqual(self.copy(), copied_text(entry("Brown", "High")))
        self.click(x + 50, y + menu_bar + 200)
        self.assertEqual(self.copy(), copied_text(entry("Brown", "High")))
        self.click(x + 50, y + menu_bar + 200, button=3)
        self.desktop.screenshot("right_click_below_the_names")
        self.desktop.key("Escape")

    def test_screenshots_of_a_long_entry(self):
        for language, key, title, name in (("E", None, "My karteko", "english"),
                                           ("H", ("alt+l", "h"), "Saját címeim", "hungarian"),
                                           ("S", ("alt+n", "s"), "Moje adresy", "slovak")):
            self.start()
            if key:
                self.desktop.menu(*key)
            self.desktop.wait_title("^Karteko  -  " + title + "$")
            time.sleep(0.3)
            self.desktop.screenshot(f"main_window_long_entry_{name}")
            self.desktop.quit_program()
        # A larger font (144 dpi) in the language the last run left.
        self.start(QT_FONT_DPI="144")
        self.desktop.screenshot("main_window_long_entry_slovak_144dpi")
        self.desktop.menu("alt+j", "a")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.desktop.screenshot("main_window_long_entry_english_144dpi")


if __name__ == "__main__":
    unittest.main(verbosity=2)
