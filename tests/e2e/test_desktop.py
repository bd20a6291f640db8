"""The program as a desktop starts it: through the menu entry's Exec line, in a
home folder of its own; ended by the signals a desktop or a terminal sends; and
writing no file but its own. Runs the real program under Xvfb."""

import configparser
import os
import shlex
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, entry, stored_bytes  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
DESKTOP_FILE = os.environ.get("KARTEKO_DESKTOP_FILE", "")
SESSION_MANAGER = os.environ.get("KARTEKO_SESSION_MANAGER", "")
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e-desktop"))


def exec_line(path):
    """The Exec line of a desktop entry, split as a launcher splits it."""
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    words = shlex.split(parser["Desktop Entry"]["Exec"])
    # Field codes (%f, %u, ...) stand for files the launcher passes; none here.
    return [w for w in words if not (len(w) == 2 and w.startswith("%"))]


def all_files(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


class AsTheDesktopStartsIt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(ARTEFACTS)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="karteko-desktop-")
        self.root = self.work.name
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        os.makedirs(self.home)
        self.process = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.work.cleanup()

    def env(self, **extra):
        env = dict(self.desktop.env, QT_QPA_PLATFORM="xcb", HOME=self.home,
                   PATH=os.path.dirname(BINARY) + os.pathsep + os.environ.get("PATH", ""),
                   # No printer: printing offers the PDF file instead.
                   CUPS_SERVER=os.path.join(self.root, "no-cups-here"))
        # A sanitizer build reports leaks in the session bus library at exit.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-suppressions.txt")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS", ""),
                                                      "suppressions=" + suppressions]))
        env.pop("XDG_CONFIG_HOME", None)
        env.pop("XDG_DATA_HOME", None)
        env.update(extra)
        return env

    def start(self, command, cwd, env):
        self.log = open(os.path.join(ARTEFACTS, "karteko-desktop.log"), "ab")
        self.process = subprocess.Popen(command, cwd=cwd, env=env, stdout=self.log, stderr=self.log)
        self.desktop.program = self.process
        self.desktop.wait_title(r"^Karteko  -  ")

    def quit(self):
        self.desktop.key("ctrl+q")
        self.assertEqual(self.process.wait(10), 0)
        self.desktop.program = None
        self.log.close()

    def add_entry(self, name, check_icon=False):
        self.desktop.key("ctrl+a")
        self.desktop.wait_title("^Add new address$")
        if check_icon:
            icons = self.window_icon_sizes()
            self.assertTrue("Icon (16 x 16)" in icons and "Icon (48 x 48)" in icons, "no icon on the dialog")
        self.desktop.type(name)
        self.desktop.key(*["Return"] * 11)
        self.desktop.wait_title("^Karteko  -  ")

    def window_icon_sizes(self):
        window = self.desktop.xdotool("getactivewindow")
        shown = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], env=self.desktop.env,
                               capture_output=True, text=True).stdout
        return shown

    def test_the_menu_entry_starts_in_a_data_folder_of_its_own(self):
        command = exec_line(DESKTOP_FILE)
        self.assertEqual(command[0], "karteko")
        for case, extra, folder in (
                ("XDG_DATA_HOME set", {"XDG_DATA_HOME": os.path.join(self.root, "data")},
                 os.path.join(self.root, "data", "Karteko")),
                ("XDG_DATA_HOME unset", {}, os.path.join(self.home, ".local", "share", "Karteko"))):
            with self.subTest(case):
                # A launcher starts the program in the home folder.
                self.start(command, self.home, self.env(**extra))
                icons = self.window_icon_sizes()
                self.assertTrue("Icon (16 x 16)" in icons and "Icon (48 x 48)" in icons, "no window icon")
                self.add_entry("Anna", check_icon=True)
                self.quit()
                with open(os.path.join(folder, "addr0000.dat"), "rb") as f:
                    self.assertEqual(f.read(), stored_bytes(entry("Anna")))
                # Nothing loose in the home folder: the data folder and the
                # settings are all there is.
                loose = [n for n in all_files(self.home)
                         if not n.startswith(os.path.relpath(folder, self.home) + os.sep)
                         and n != os.path.join(".config", "Karteko", "Karteko.conf")]
                self.assertEqual(loose, [])
                shutil.rmtree(folder)

    def test_a_shell_start_keeps_the_working_folder(self):
        folder = os.path.join(self.root, "here")
        os.makedirs(folder)
        self.start([BINARY], folder, self.env())
        self.add_entry("Bela")
        self.quit()
        self.assertEqual(os.listdir(folder), ["addr0000.dat"])

    def test_quit_signals_run_the_shutdown(self):
        folder = os.path.join(self.root, "here")
        os.makedirs(folder)
        settings = os.path.join(self.config, "Karteko", "Karteko.conf")
        for name in ("SIGTERM", "SIGHUP", "SIGINT"):
            with self.subTest(name):
                if os.path.exists(settings):
                    os.remove(settings)
                self.start([BINARY], folder, self.env())
                self.desktop.menu("alt+l", "s")  # Language > Slovak: saved only at the shutdown
                self.desktop.wait_title("^Karteko  -  Moje adresy$")
                self.desktop.key("ctrl+a")  # the modeless Add dialog stays open
                deadline = time.time() + 10
                while self.desktop.active_title().startswith("Karteko  -  ") and time.time() < deadline:
                    time.sleep(0.05)
                self.assertFalse(os.path.exists(settings))
                self.process.send_signal(getattr(signal, name))
                self.assertEqual(self.process.wait(10), 0)
                self.desktop.program = None
                self.log.close()
                stored = configparser.RawConfigParser()
                stored.read(settings)
                self.assertEqual(stored["Language"]["Lang"], "S")
                self.assertIn("Left", stored["WinPos"])
                self.assertEqual(os.listdir(folder), [])

    def test_the_session_ending_runs_the_shutdown(self):
        if not SESSION_MANAGER:
            self.skipTest("no test session manager was built")
        folder = os.path.join(self.root, "here")
        os.makedirs(folder)
        settings = os.path.join(self.config, "Karteko", "Karteko.conf")
        # The helper is no part of the program: its own leaks are not looked for.
        manager = subprocess.Popen([SESSION_MANAGER], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                   env=dict(self.env(), ICEAUTHORITY=os.path.join(self.root, "iceauthority"),
                                            ASAN_OPTIONS="detect_leaks=0"))
        try:
            address = manager.stdout.readline().strip()
            self.assertTrue(address.startswith("SESSION_MANAGER="), address)
            self.start([BINARY], folder, self.env(SESSION_MANAGER=address.split("=", 1)[1],
                                                  ICEAUTHORITY=os.path.join(self.root, "iceauthority")))
            self.assertEqual(manager.stdout.readline().strip(), "registered")
            self.desktop.menu("alt+l", "s")  # Language > Slovak: saved only at the shutdown
            self.desktop.wait_title("^Karteko  -  Moje adresy$")
            self.desktop.key("ctrl+a")  # the modeless Add dialog stays open
            self.assertFalse(os.path.exists(settings))
            manager.stdin.write("shutdown\n")
            manager.stdin.flush()
            said = []
            while "die" not in said:
                line = manager.stdout.readline()
                if not line:
                    break
                said.append(line.strip())
            restarts = [line for line in said if line.startswith("restart ")]
            self.assertEqual([line for line in said if not line.startswith("restart ")],
                             ["save-yourself", "done 1", "die"])
            # Started again by the session, it opens the same data folder.
            self.assertTrue(restarts)
            self.assertEqual(restarts[-1].split()[1:3], [os.path.realpath(BINARY), os.path.realpath(folder)])
            self.assertEqual(self.process.wait(10), 0)
            self.desktop.program = None
            self.log.close()
            stored = configparser.RawConfigParser()
            stored.read(settings)
            self.assertEqual(stored["Language"]["Lang"], "S")
            self.assertEqual(os.listdir(folder), [])
        finally:
            manager.stdin.close()  # the manager ends and removes its sockets
            try:
                manager.wait(5)
            except subprocess.TimeoutExpired:
                manager.kill()
                manager.wait()
            manager.stdout.close()

    def test_a_quit_signal_during_the_start_up_warning(self):
        # A second copy on the same folder is warned before its window opens;
        # a TERM then ends it at once, with status 0, leaving the first alone.
        folder = os.path.join(self.root, "here")
        os.makedirs(folder)
        self.start([BINARY], folder, self.env())
        first = self.process
        with open(os.path.join(ARTEFACTS, "karteko-desktop-second.log"), "ab") as log:
            second = subprocess.Popen([BINARY], cwd=folder, env=self.env(), stdout=log, stderr=log)
            try:
                self.desktop.wait_title("^Karteko$")
                second.send_signal(signal.SIGTERM)
                self.assertEqual(second.wait(10), 0)
            finally:
                if second.poll() is None:
                    second.kill()
                    second.wait()
        self.assertIsNone(first.poll())
        self.desktop.xdotool("search", "--name", "^Karteko  -  ", "windowactivate", check=False)
        self.desktop.wait_title("^Karteko  -  ")
        self.quit()

    def test_a_settings_path_that_is_no_file_is_left_alone(self):
        folder = os.path.join(self.root, "here")
        os.makedirs(folder)
        settings = os.path.join(self.config, "Karteko", "Karteko.conf")
        os.makedirs(os.path.dirname(settings))
        for thing in ("FIFO", "folder"):
            with self.subTest(thing):
                if thing == "FIFO":
                    os.mkfifo(settings)
                else:
                    os.mkdir(settings)
                # The start-up does not wait on it; the quit tells that the
                # settings could not be saved, and writes nothing there.
                self.start([BINARY], folder, self.env())
                self.desktop.key("ctrl+q")
                self.desktop.wait_title("^Error$")
                self.desktop.screenshot(f"settings_not_saved_{thing}")
                self.desktop.key("Return")
                self.assertEqual(self.process.wait(10), 0)
                self.desktop.program = None
                self.log.close()
                if thing == "FIFO":
                    self.assertTrue(stat.S_ISFIFO(os.lstat(settings).st_mode))
                    os.remove(settings)
                else:
                    self.assertEqual(os.listdir(settings), [])
                    os.rmdir(settings)
                self.assertEqual(os.listdir(os.path.dirname(settings)), [])

    def test_saving_the_page_as_pdf_writes_no_other_file(self):
        folder = os.path.join(self.root, "here")
        os.makedirs(folder)
        with open(os.path.join(folder, "addr0000.dat"), "wb") as f:
            f.write(stored_bytes(entry("Tóth Éva", "Fő utca 12.", "1011 Budapest")))
        self.start([BINARY], folder, self.env())
        self.desktop.key("ctrl+p")
        self.desktop.wait_title("^Printing address$")
        dialog = self.desktop.xdotool("getactivewindow")
        self.desktop.key("alt+r")  # P&rint: no printer, so the PDF is offered
        deadline = time.time() + 10
        while self.desktop.xdotool("getactivewindow", check=False) == dialog and time.time() < deadline:
            time.sleep(0.05)
        time.sleep(0.2)
        self.desktop.screenshot("question_save_as_pdf")
        self.desktop.key("y")
        self.desktop.wait_title("^Save the page as a PDF file$")
        # The dialog opens in the documents folder, never in the data folder.
        self.desktop.type(os.path.join(folder, "page"))
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  ")
        self.quit()
        self.assertEqual(sorted(os.listdir(folder)), ["addr0000.dat", "page.pdf"])
        with open(os.path.join(folder, "page.pdf"), "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")
        # The file dialog's own state (QtProject.conf) is not kept anywhere.
        self.assertEqual(all_files(self.home), [os.path.join(".config", "Karteko", "Karteko.conf")])


if __name__ == "__main__":
    unittest.main(verbosity=2)
