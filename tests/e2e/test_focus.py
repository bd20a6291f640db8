"""The keyboard comes back to the window that opened a dialog or a message box,
every time: the real program under Xvfb and openbox, each kind of closing done
many times over, the misses counted and printed (a miss is a closing after
which no window has the keyboard)."""

import os
import re
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
# A folder of its own: the other end-to-end test empties its own when it starts.
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e-focus"))
CLOSINGS = int(os.environ.get("KARTEKO_FOCUS_CLOSINGS", "100"))
MAIN = r"^Karteko  -  "


class FocusComesBack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(ARTEFACTS)
        cls.work = tempfile.TemporaryDirectory()
        folder = os.path.join(cls.work.name, "data")
        config = os.path.join(cls.work.name, "config")
        os.makedirs(folder)
        os.makedirs(config)
        with open(os.path.join(folder, "addr0000.dat"), "wb") as f:
            f.write(stored_bytes(entry("Adams", "Main Street") + entry("Brown", "High Street")))
        with open(os.path.join(folder, "address.dat"), "wb") as f:
            f.write(stored_bytes(["Work", "addr0001.dat"]))
        try:
            cls.desktop.start(BINARY, folder, config)
        except BaseException:
            cls.desktop.close()
            raise
        cls.folder = folder
        cls.results = {}

    @classmethod
    def tearDownClass(cls):
        for kind, (misses, closings) in sorted(cls.results.items()):
            print(f"focus misses, {kind}: {misses} of {closings} closings", file=sys.stderr)
        cls.desktop.close()
        cls.work.cleanup()

    def settled(self, pattern, timeout=3.0):
        """Whether a window titled so becomes the active one."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if re.search(pattern, self.desktop.active_title()):
                return True
            time.sleep(0.03)
        return False

    def recover(self):
        window = self.desktop.xdotool("search", "--name", MAIN, check=False).split()
        if window:
            self.desktop.xdotool("windowactivate", "--sync", window[0], check=False)
        self.desktop.wait_title(MAIN)

    def count(self, kind, open_and_close):
        misses = 0
        for i in range(CLOSINGS):
            open_and_close()
            if not self.settled(MAIN):
                misses += 1
                if misses == 1:
                    self.desktop.screenshot(f"miss_{kind.replace(' ', '_')}")
                self.recover()
        self.results[kind] = (misses, CLOSINGS)
        print(f"focus misses, {kind}: {misses} of {CLOSINGS} closings", file=sys.stderr)
        self.assertEqual(misses, 0, f"{kind}: {misses} of {CLOSINGS} closings left the keyboard on no window")

    def test_find_first_miss(self):
        def once():
            d = self.desktop
            d.key("ctrl+f")
            d.wait_title("^Search address$")
            d.type("zzz")
            d.key("Tab", "Tab", "Return")
            d.wait_title("^Search$")
            d.key("Return")
        self.count("find-first miss, Return", once)

    def test_delete_question_escape(self):
        def once():
            d = self.desktop
            d.key("ctrl+d")
            d.wait_title("^Delete address$")
            d.key("Tab", "Return")
            d.wait_title("^Deleting address...$")
            d.key("Escape")
        self.count("delete question, Esc", once)

    def test_delete_question_no(self):
        def once():
            d = self.desktop
            d.key("ctrl+d")
            d.wait_title("^Delete address$")
            d.key("Tab", "Return")
            d.wait_title("^Deleting address...$")
            d.key("n")
        self.count("delete question, No", once)

    def test_group_delete_question_no(self):
        def once():
            d = self.desktop
            d.menu("alt+f", "d")
            d.wait_title("^Delete group$")
            d.key("Home", "Tab", "Return")  # the first group, O.K.
            d.wait_title("^Deleting group...$")
            d.key("n")
        self.count("group delete question, No", once)

    def test_dialog_escape(self):
        def once():
            d = self.desktop
            d.key("ctrl+m")
            d.wait_title("^Modify address$")
            d.key("Escape")
        self.count("dialog, Esc", once)


if __name__ == "__main__":
    unittest.main(verbosity=2)
