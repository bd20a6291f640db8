"""The real program in a real window, driven only with the keyboard."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e"))


class EndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if os.path.exists(ARTEFACTS):
            shutil.rmtree(ARTEFACTS)
        cls.desktop = Desktop(ARTEFACTS)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.work.name, "data")
        self.config = os.path.join(self.work.name, "config")
        os.makedirs(self.folder)
        os.makedirs(self.config)

    def tearDown(self):
        self.desktop.quit_program()
        self.work.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def read(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def start(self):
        self.desktop.start(BINARY, self.folder, self.config)

    def test_first_start(self):
        self.start()
        self.assertEqual(self.desktop.active_title(), "Karteko  -  My karteko")
        self.desktop.screenshot("main_window_first_start")
        self.desktop.quit_program()
        self.assertEqual(sorted(os.listdir(self.folder)), [])

    def test_language_survives_a_restart(self):
        self.start()
        self.desktop.menu("alt+l", "h")  # Language > Hungarian
        self.desktop.wait_title("^Karteko  -  Saját címeim$")
        self.desktop.screenshot("main_window_hungarian")
        self.desktop.quit_program()
        self.start()
        self.assertEqual(self.desktop.active_title(), "Karteko  -  Saját címeim")
        self.desktop.menu("alt+n", "s")  # Nyelv > Szlovák
        self.desktop.wait_title("^Karteko  -  Moje adresy$")
        self.desktop.quit_program()
        self.start()
        self.assertEqual(self.desktop.active_title(), "Karteko  -  Moje adresy")
        self.desktop.menu("alt+j", "a")  # Jazyk > Anglický
        self.desktop.wait_title("^Karteko  -  My karteko$")

    def test_copy_an_entry(self):
        self.write("addr0000.dat", stored_bytes(entry("Adams", "1 Main St", "", "Springfield")
                                                + entry("Tóth Éva & Co", "Fő utca 12.", "1011 Budapest")))
        self.start()
        self.desktop.screenshot("main_window_with_entries")
        self.desktop.set_clipboard(b"marker")
        self.desktop.key("Down", "ctrl+c")
        copied = self.desktop.wait_clipboard_change(b"marker")
        self.assertEqual(copied.decode("utf-8"), "Tóth Éva & Co\r\nFő utca 12.\r\n1011 Budapest\r\n")

    def test_switching_groups(self):
        self.write("address.dat", stored_bytes(["Work", "addr0002.dat", "Friends", "addr0001.dat"]))
        self.write("addr0002.dat", stored_bytes(entry("Boss")))
        self.start()
        # The menu opens on "My karteko"; the user groups follow in name order.
        self.desktop.menu("alt+g", "Down", "Down", "Return")
        self.desktop.wait_title("^Karteko  -  Work$")
        self.desktop.menu("alt+g", "Down", "Return")
        self.desktop.wait_title("^Karteko  -  Friends$")
        self.desktop.menu("alt+g", "Return")
        self.desktop.wait_title("^Karteko  -  My karteko$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
