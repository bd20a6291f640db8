"""The exchange in the real program: a file imported through the preview with
one row unchecked, then the shown group exported, driven only with the
keyboard."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import ProgramCase, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e-exchange"))


class Exchange(ProgramCase):
    ARTEFACTS = ARTEFACTS

    def active_window(self):
        return self.desktop.xdotool("getactivewindow", check=False)

    def wait_next_window(self, before, pattern, timeout=15):
        """Waits until a window other than `before` is active and titled so:
        the file dialogs and the windows after them share their titles."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            now = self.active_window()
            if now and now != before:
                return self.desktop.wait_title(pattern, timeout=max(1, deadline - time.time()))
            time.sleep(0.05)
        self.desktop.screenshot("timeout")
        raise AssertionError(f"no new window titled /{pattern}/")

    def path(self, name):
        return os.path.join(self.folder, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_import_through_the_preview_then_export(self):
        # The file dialogs open in the working folder: the files lie there.
        with open(self.path("in.csv"), "wb") as f:
            f.write("Name,Line 1,Line 2\r\nZoltán,Fő u. 1,Pécs\r\nÁdám,Kert u. 2,Győr\r\n"
                    "Béla,Ház u. 3,Vác\r\n".encode("utf-8"))
        self.desktop.start(BINARY, self.folder, self.config)

        self.desktop.menu("alt+f", "i")
        self.desktop.wait_title("^Import$")
        time.sleep(0.5)
        self.desktop.type("in.csv")
        dialog = self.active_window()
        self.desktop.key("Return")
        self.wait_next_window(dialog, "^Import$")  # the preview
        self.desktop.key("Down", "space")  # the second row: Ádám
        self.desktop.screenshot("exchange_import_preview")
        preview = self.active_window()
        self.desktop.key("alt+o")
        self.wait_next_window(preview, "^Import$")  # the message
        self.desktop.screenshot("exchange_import_done")
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.assertEqual(self.read("addr0000.dat"),
                         stored_bytes(entry("Béla", "Ház u. 3", "Vác") + entry("Zoltán", "Fő u. 1", "Pécs")))

        self.desktop.menu("alt+f", "e")
        self.desktop.wait_title("^Export$")
        # The dialog opens on what to export; Alt+F goes to the format: CSV with semicolons.
        self.desktop.key("alt+f", "End")
        self.desktop.screenshot("exchange_export_dialog")
        dialog = self.active_window()
        self.desktop.key("alt+o")
        self.wait_next_window(dialog, "^Export$")  # the file dialog
        time.sleep(0.5)
        self.desktop.key("ctrl+a")
        # The dialog opens in the documents folder, never in the data folder.
        self.desktop.type(self.path("out.csv"))
        dialog = self.active_window()
        self.desktop.key("Return")
        self.wait_next_window(dialog, "^Export$")  # the message
        self.desktop.screenshot("exchange_export_done")
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.assertEqual(self.read("out.csv"),
                         ("\ufeffName;Line 1;Line 2;Line 3;Line 4;Line 5;Line 6;Line 7;Line 8;Line 9\r\n"
                          "Béla;Ház u. 3;Vác;;;;;;;\r\nZoltán;Fő u. 1;Pécs;;;;;;;\r\n").encode("utf-8"))


if __name__ == "__main__":
    unittest.main()
