"""The windows with drop-downs as a screen reader meets them over AT-SPI: the
real program under Xvfb and openbox with the desktop's accessibility bus
switched on (as a screen reader switches it on); the export dialog, the
import preview, the column map, Modify and Delete opened with the keyboard in
each language and read back through Debian's pyatspi. Every focusable control
that shows has a name; the drop-downs are named by their labels; the
preview's table and the check box of each row read as a screen reader says
them."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import ProgramCase, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e-atspi"))

# Imported once the desktop's bus is known.
HAVE_PYATSPI = importlib.util.find_spec("pyatspi") is not None

# Per language: the stored code, the File menu's access key, the window titles
# and the names the screen reader must hear.
LANGUAGES = {
    "English": {"code": "E", "file": "alt+f", "export": "Export", "import": "Import", "format": "Format:",
                "modify": ("Modify address", "Modify name/address:"),
                "delete": ("Delete address", "Delete name/address:"),
                "columns": "Columns",
                "into": "Into:", "table": "Entries in the file",
                "row": "Bíró Ján, Štúrova 39., My karteko, duplicate, not checked"},
    "Hungarian": {"code": "H", "file": "alt+l", "export": "Exportálás", "import": "Importálás",
                  "modify": ("Cím változtatása", "Változtatandó név/cím:"),
                  "delete": ("Cím törlése", "Törlendő név/cím:"),
                  "columns": "Oszlopok",
                  "format": "Formátum:", "into": "Hová:", "table": "A fájl bejegyzései",
                  "row": "Bíró Ján, Štúrova 39., Saját címeim, már megvan, nincs bejelölve"},
    "Slovak": {"code": "S", "file": "alt+s", "export": "Export", "import": "Import", "format": "Formát:",
               "modify": ("Zmenenie adresy", "Meno/adresa na zmenenie:"),
               "delete": ("Zmazanie adresy", "Zmazať meno/adresu:"),
               "columns": "Stĺpce",
               "into": "Kam:", "table": "Záznamy v súbore",
               "row": "Bíró Ján, Štúrova 39., Moje adresy, duplicitná, nezačiarknuté"},
}

CARD = ("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bíró Ján\r\nADR:;;Štúrova 39.;Bratislava;;81101;\r\n"
        "END:VCARD\r\n")


@unittest.skipUnless(HAVE_PYATSPI, "Debian's python3-pyatspi is not installed (run this with /usr/bin/python3)")
class ScreenReader(ProgramCase):
    ARTEFACTS = ARTEFACTS

    def setUp(self):
        super().setUp()
        env = self.desktop.env
        # What a screen reader does when it starts: the accessibility bus on.
        subprocess.run(["dbus-send", "--session", "--type=method_call", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:IsEnabled", "variant:boolean:true"],
                       env=env, check=True, capture_output=True, timeout=10)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = env["DISPLAY"]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        self.pyatspi = pyatspi

    def tearDown(self):
        # A check that failed may leave a dialog open over the main window.
        for _ in range(3):
            if self.desktop.program and self.desktop.program.poll() is None and \
                    not self.desktop.active_title().startswith("Karteko  -  "):
                self.desktop.key("Escape")
                time.sleep(0.3)
        super().tearDown()

    def window(self, title, timeout=15):
        """The program's window of that title, as the accessibility bus shows it."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for app in self.pyatspi.Registry.getDesktop(0):
                if app is None or app.name != "Karteko":
                    continue
                for window in app:
                    if window is not None and window.name == title and \
                            window.getState().contains(self.pyatspi.STATE_ACTIVE):
                        return window
            time.sleep(0.1)
        self.desktop.screenshot("atspi_timeout")
        raise AssertionError(f"no window {title!r} on the accessibility bus")

    def nodes(self, node, depth=0):
        """Every node under `node` that shows, with its state."""
        if node is None or depth > 40:
            return
        state = node.getState()
        if not state.contains(self.pyatspi.STATE_SHOWING):
            return
        yield node, state
        # A table's rows beyond the first few are the same again.
        for i in range(min(node.childCount, 60)):
            yield from self.nodes(node.getChildAtIndex(i), depth + 1)

    def unnamed(self, window):
        return [f"{node.getRoleName()} in {window.name}" for node, state in self.nodes(window)
                if state.contains(self.pyatspi.STATE_FOCUSABLE) and not node.name.strip()]

    def named(self, window, role):
        return [node.name for node, _ in self.nodes(window) if node.getRoleName() == role]

    def check_language(self, language):
        texts = LANGUAGES[language]
        with open(os.path.join(self.folder, "cards.vcf"), "wb") as f:
            f.write((CARD + CARD).encode("utf-8"))
        with open(os.path.join(self.folder, "other.csv"), "wb") as f:
            f.write(b"Nev;Tel;Varos\r\nKiss;123;Pecs\r\n")
        with open(os.path.join(self.folder, "addr0000.dat"), "wb") as f:
            f.write(stored_bytes(entry("Adams", "Main Street")))
        os.makedirs(os.path.join(self.config, "Karteko"), exist_ok=True)
        with open(os.path.join(self.config, "Karteko", "Karteko.conf"), "w") as f:
            f.write(f"[Language]\nLang={texts['code']}\n")
        self.desktop.start(BINARY, self.folder, self.config)
        counts = {}

        self.desktop.menu(texts["file"], "e")
        self.desktop.wait_title(f"^{texts['export']}$")
        export = self.window(texts["export"])
        counts["export"] = self.unnamed(export)
        print(f"{language}, export: {len(counts['export'])} unnamed focusable controls", file=sys.stderr)
        export_combos = self.named(export, "combo box")
        focused = [node.getRoleName() for node, state in self.nodes(export)
                   if state.contains(self.pyatspi.STATE_FOCUSED)]
        self.desktop.key("Escape")
        self.desktop.wait_title(r"^Karteko  -  ")

        self.desktop.menu(texts["file"], "i")
        self.desktop.wait_title(f"^{texts['import']}$")
        time.sleep(0.5)
        self.desktop.type("cards.vcf")
        self.desktop.key("Return")
        preview = self.window(texts["import"])
        deadline = time.time() + 10
        while not self.named(preview, "table") and time.time() < deadline:
            time.sleep(0.1)
        counts["import preview"] = self.unnamed(preview)
        print(f"{language}, import preview: {len(counts['import preview'])} unnamed focusable controls",
              file=sys.stderr)
        preview_combos = self.named(preview, "combo box")
        tables = self.named(preview, "table")
        names = [node.name for node, _ in self.nodes(preview)]
        self.desktop.key("Escape")
        self.desktop.wait_title(r"^Karteko  -  ")

        # The name lists of Modify and Delete.
        combos = {}
        for kind, key in (("modify", "ctrl+m"), ("delete", "ctrl+d")):
            title, _ = texts[kind]
            self.desktop.key(key)
            self.desktop.wait_title(f"^{title}$")
            dialog = self.window(title)
            counts[kind] = self.unnamed(dialog)
            combos[kind] = self.named(dialog, "combo box")
            self.desktop.key("Escape")
            self.desktop.wait_title(r"^Karteko  -  ")

        # The column map. (The list of what a column holds, made when a row is
        # changed, is reached by the focus, not by the table's children: its
        # name is checked inside the program by tst_accessibility.)
        self.desktop.menu(texts["file"], "i")
        self.desktop.wait_title(f"^{texts['import']}$")
        time.sleep(0.5)
        self.desktop.type("other.csv")
        self.desktop.key("Return")
        title = texts["columns"]
        self.desktop.wait_title(f"^{title}$")
        columns = self.window(title)
        deadline = time.time() + 10
        while not self.named(columns, "table") and time.time() < deadline:
            time.sleep(0.1)
        counts["columns"] = self.unnamed(columns)
        self.desktop.key("Escape")
        self.desktop.wait_title(r"^Karteko  -  ")
        for kind in ("modify", "delete", "columns"):
            print(f"{language}, {kind}: {len(counts[kind])} unnamed focusable controls", file=sys.stderr)

        self.assertIn(texts["format"], export_combos)
        for kind in ("modify", "delete"):
            self.assertIn(texts[kind][1], combos[kind], kind)
        self.assertEqual(focused, ["radio button"])
        self.assertIn(texts["into"], preview_combos)
        self.assertIn(texts["table"], tables)
        self.assertIn(texts["row"], names)
        self.assertEqual(counts, {kind: [] for kind in ("export", "import preview", "modify", "delete", "columns")})

    def test_english(self):
        self.check_language("English")

    def test_hungarian(self):
        self.check_language("Hungarian")

    def test_slovak(self):
        self.check_language("Slovak")


if __name__ == "__main__":
    unittest.main(verbosity=2)
