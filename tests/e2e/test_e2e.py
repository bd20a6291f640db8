"""The real program in a real window, driven only with the keyboard."""

import os
import subprocess
import sys
import time
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import ProgramCase, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e"))


class EndToEnd(ProgramCase):
    ARTEFACTS = ARTEFACTS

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


    def add_entry(self, *lines):
        self.desktop.key("ctrl+a")
        self.desktop.wait_title("^Add new address$")
        for i in range(10):
            if i < len(lines):
                self.desktop.type(lines[i])
            self.desktop.key("Return")  # to the next box, from the last to O.K.
        self.desktop.key("Return")  # O.K.
        self.desktop.wait_title("^Karteko  -  ")

    def test_entries_are_kept_in_name_order(self):
        self.start()
        self.add_entry("Zoltán Kiss", "Fő utca 1.", "Budapest")
        self.add_entry("Ádám Nagy", "Hlavná 7")
        self.desktop.key("ctrl+a")
        self.desktop.wait_title("^Add new address$")
        self.desktop.type("Anna Tóth")
        self.desktop.screenshot("dialog_add_address")
        self.desktop.key(*["Return"] * 11)
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.assertEqual(self.read("addr0000.dat"),
                         stored_bytes(entry("Anna Tóth") + entry("Zoltán Kiss", "Fő utca 1.", "Budapest")
                                      + entry("Ádám Nagy", "Hlavná 7")))
        self.desktop.screenshot("main_window_three_entries")

        # Anna is selected; the next one down is Zoltán: rename him.
        self.desktop.key("Down", "ctrl+m")
        self.desktop.wait_title("^Modify address$")
        self.desktop.screenshot("dialog_modify_address")
        self.desktop.key("Tab", "ctrl+a")
        self.desktop.type("Béla Kiss")
        self.desktop.key(*["Return"] * 11)
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.assertEqual(self.read("addr0000.dat"),
                         stored_bytes(entry("Anna Tóth") + entry("Béla Kiss", "Fő utca 1.", "Budapest")
                                      + entry("Ádám Nagy", "Hlavná 7")))

        # Delete Ádám, the last one, after saying yes.
        self.desktop.key("Down", "ctrl+d")
        self.desktop.wait_title("^Delete address$")
        self.desktop.screenshot("dialog_delete_address")
        self.desktop.key("Tab", "Return")
        self.desktop.wait_title("^Deleting address...$")
        self.desktop.screenshot("question_delete_address")
        self.desktop.key("y")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.assertEqual(self.read("addr0000.dat"),
                         stored_bytes(entry("Anna Tóth") + entry("Béla Kiss", "Fő utca 1.", "Budapest")))

    def test_create_rename_and_delete_a_group(self):
        self.start()
        self.desktop.menu("alt+f", "n")
        self.desktop.wait_title("^New group$")
        self.desktop.type("Család")
        self.desktop.screenshot("dialog_new_group")
        self.desktop.key("Tab", "Return")
        self.desktop.wait_title("^Karteko  -  Család$")
        self.assertEqual(self.read("address.dat"), stored_bytes(["Család", "addr0001.dat"]))
        self.assertIsNone(self.read("addr0001.dat"))

        self.desktop.menu("alt+f", "r")
        self.desktop.wait_title("^Rename group$")
        self.desktop.key("Tab")
        self.desktop.type("Barátok")
        self.desktop.screenshot("dialog_rename_group")
        self.desktop.key("Tab", "Return")
        self.desktop.wait_title("^Karteko  -  Barátok$")
        self.assertEqual(self.read("address.dat"), stored_bytes(["Barátok", "addr0001.dat"]))

        self.add_entry("Péter")
        self.assertEqual(self.read("addr0001.dat"), stored_bytes(entry("Péter")))
        self.desktop.menu("alt+f", "d")
        self.desktop.wait_title("^Delete group$")
        self.desktop.screenshot("dialog_delete_group")
        self.desktop.key("Tab", "Return")
        self.desktop.wait_title("^Deleting group...$")
        self.desktop.key("y")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        self.assertEqual(self.read("address.dat"), b"")
        self.assertIsNone(self.read("addr0001.dat"))

    def test_search_finds_an_entry_in_another_group(self):
        self.write("addr0000.dat", stored_bytes(entry("Adams", "Main Street")))
        self.write("address.dat", stored_bytes(["Work", "addr0001.dat"]))
        self.write("addr0001.dat", stored_bytes(entry("Boss Kovács", "Fő utca 1.")))
        self.start()
        self.desktop.key("ctrl+f")
        self.desktop.wait_title("^Search address$")
        self.desktop.type("kovács")
        self.desktop.screenshot("dialog_search")
        self.desktop.key("Tab", "Tab", "Return")
        self.desktop.wait_title("^Karteko  -  Work$")
        self.desktop.key("ctrl+n")
        self.desktop.wait_title("^Search$")
        self.desktop.screenshot("message_not_found")
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  Work$")

    def test_information_boxes(self):
        self.start()
        self.desktop.menu("alt+i", "w")
        self.desktop.wait_title("^Information$")
        self.desktop.screenshot("box_warning")
        self.desktop.key("Escape")
        self.desktop.wait_title("^Karteko  -  ")
        self.desktop.menu("alt+i", "b")
        self.desktop.wait_title("^Informations$")
        self.desktop.screenshot("box_abbreviations")
        self.desktop.key("Escape")
        self.desktop.wait_title("^Karteko  -  ")
        self.desktop.menu("alt+i", "a")
        self.desktop.wait_title("^Information$")
        self.desktop.screenshot("box_about")
        self.desktop.key("Escape")
        self.desktop.wait_title("^Karteko  -  ")

    def test_print_to_the_default_printer(self):
        out = os.environ.get("KARTEKO_QUEUE_OUT")
        if not out:
            self.skipTest("no printer queue of the test's own (it needs root)")
        self.write("addr0000.dat", stored_bytes(entry("Tóth Éva", "Fő utca 12.", "1011 Budapest")))
        before = set(os.listdir(out)) if os.path.isdir(out) else set()
        self.start()
        self.desktop.key("ctrl+p")
        self.desktop.wait_title("^Printing address$")
        self.desktop.screenshot("dialog_print")
        for key, title, shot in (("alt+a", "^Setup of addressee$", "dialog_print_addressee"),
                                 ("alt+s", "^Setup of sender$", "dialog_print_sender"),
                                 ("alt+p", "^Page setup$", "dialog_print_page_setup")):
            self.desktop.key(key)
            self.desktop.wait_title(title)
            self.desktop.screenshot(shot)
            self.desktop.key("Escape")
            self.desktop.wait_title("^Printing address$")
        self.desktop.key("alt+r")  # P&rint
        self.desktop.wait_title("^Karteko  -  My karteko$")
        deadline = time.time() + 60
        page = None
        while time.time() < deadline and page is None:
            new = [n for n in (set(os.listdir(out)) - before) if n.endswith(".pdf")]
            if new:
                path = os.path.join(out, new[0])
                size = os.path.getsize(path)
                time.sleep(0.5)
                if size > 0 and os.path.getsize(path) == size:
                    page = path
            time.sleep(0.1)
        self.assertIsNotNone(page, "no page came out of the printer queue")
        info = subprocess.run(["pdfinfo", page], capture_output=True, text=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")
        self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 842(\.\d+)? pts")

    def wait_queued_pdf(self, out, before):
        deadline = time.time() + 60
        while time.time() < deadline:
            new = [n for n in (set(os.listdir(out)) - before) if n.endswith(".pdf")]
            if new:
                path = os.path.join(out, new[0])
                size = os.path.getsize(path)
                time.sleep(0.5)
                if size > 0 and os.path.getsize(path) == size:
                    return path
            time.sleep(0.1)
        self.fail("no page came out of the printer queue")

    def test_print_several_addresses(self):
        out = os.environ.get("KARTEKO_QUEUE_OUT")
        if not out:
            self.skipTest("no printer queue of the test's own (it needs root)")
        self.write("addr0000.dat", stored_bytes(entry("Bee Maya", "Hive 1", "London")
                                                + entry("Smith & Sons", "Kings Road 25", "London")
                                                + entry("Tóth Éva", "Fő utca 12.", "1011 Budapest")))
        self.start()
        # Envelopes: the filter checks the two in London, the preview shows
        # both pages, one job prints them.
        before = set(os.listdir(out))
        self.desktop.key("ctrl+shift+p")
        self.desktop.wait_title("^Printing several addresses$")
        self.desktop.key("alt+f")
        self.desktop.type("london")
        time.sleep(0.3)
        self.desktop.key("alt+x")  # Ne&xt
        time.sleep(0.3)
        self.desktop.screenshot("dialog_print_several")
        self.desktop.key("alt+r")  # P&rint
        # The system's print dialog: the default printer, all pages, Print.
        self.desktop.wait_title("^Print$")
        self.desktop.screenshot("dialog_print_several_system")
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        page = self.wait_queued_pdf(out, before)
        info = subprocess.run(["pdfinfo", page], capture_output=True, text=True).stdout
        self.assertRegex(info, r"Pages:\s+2\n")
        self.assertRegex(info, r"Page size:\s+595(\.\d+)? x 842(\.\d+)? pts")
        # Labels: all three on one 3 x 7 sheet.
        before = set(os.listdir(out))
        self.desktop.key("ctrl+shift+p")
        self.desktop.wait_title("^Printing several addresses$")
        self.desktop.key("alt+o", "Down")  # Print &on: the first label grid
        time.sleep(0.3)
        self.desktop.screenshot("dialog_print_several_labels")
        self.desktop.key("alt+r")
        self.desktop.wait_title("^Print$")
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  My karteko$")
        page = self.wait_queued_pdf(out, before)
        info = subprocess.run(["pdfinfo", page], capture_output=True, text=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
