"""A real X desktop for the real program: Xvfb, a window manager, a keymap
that holds every letter the tests type, and the karteko binary driven with
xdotool and read back through window titles, the clipboard and its files."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

# Letters beyond US ASCII that the tests type, as X keysym names, small and
# capital on one key.
KEYSYM_PAIRS = [
    ("aacute", "Aacute"), ("eacute", "Eacute"), ("iacute", "Iacute"), ("oacute", "Oacute"),
    ("odiaeresis", "Odiaeresis"), ("odoubleacute", "Odoubleacute"), ("uacute", "Uacute"),
    ("udiaeresis", "Udiaeresis"), ("udoubleacute", "Udoubleacute"), ("scaron", "Scaron"),
    ("zcaron", "Zcaron"), ("ccaron", "Ccaron"), ("lcaron", "Lcaron"), ("tcaron", "Tcaron"),
    ("ncaron", "Ncaron"), ("dcaron", "Dcaron"), ("ocircumflex", "Ocircumflex"),
    ("adiaeresis", "Adiaeresis"),
]
CHAR_KEYSYMS = {
    "á": "aacute", "Á": "Aacute", "é": "eacute", "É": "Eacute", "í": "iacute", "Í": "Iacute",
    "ó": "oacute", "Ó": "Oacute", "ö": "odiaeresis", "Ö": "Odiaeresis", "ő": "odoubleacute",
    "Ő": "Odoubleacute", "ú": "uacute", "Ú": "Uacute", "ü": "udiaeresis", "Ü": "Udiaeresis",
    "ű": "udoubleacute", "Ű": "Udoubleacute", "š": "scaron", "Š": "Scaron", "ž": "zcaron",
    "Ž": "Zcaron", "č": "ccaron", "Č": "Ccaron", "ľ": "lcaron", "Ľ": "Lcaron", "ť": "tcaron",
    "Ť": "Tcaron", "ň": "ncaron", "Ň": "Ncaron", "ď": "dcaron", "Ď": "Dcaron",
    "ô": "ocircumflex", "Ô": "Ocircumflex", "ä": "adiaeresis", "Ä": "Adiaeresis",
    " ": "space", "&": "ampersand", ".": "period", ",": "comma", "-": "minus", "_": "underscore", "/": "slash",
    "'": "apostrophe", "(": "parenleft", ")": "parenright", ":": "colon", "!": "exclam",
}


def _rot(text):
    out = []
    for ch in text:
        o = ord(ch)
        if 48 <= o <= 57:
            ch = chr(48 + (o - 48 + 5) % 10)
        elif 65 <= o <= 90:
            ch = chr(65 + (o - 65 + 13) % 26)
        elif 97 <= o <= 122:
            ch = chr(97 + (o - 97 + 13) % 26)
        out.append(ch)
    return "".join(out)


def stored_bytes(lines):
    """The bytes of stored lines, made independently of the program."""
    return b"".join(_rot(line).encode("cp1250") + b"\r\n" for line in lines)


def entry(*lines):
    return list(lines) + [""] * (10 - len(lines))


class Desktop:
    def __init__(self, artefacts):
        self.artefacts = artefacts
        os.makedirs(artefacts, exist_ok=True)
        self.env = dict(os.environ, LC_ALL="C.UTF-8")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset", "-dpi", "96", "-ardelay", "60000", "-arinterval", "60000"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        display = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not display.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                display += chunk
        self.env["DISPLAY"] = ":" + display.decode().strip()
        self.bus = None
        self.start_session_bus()
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Spare keycodes for the letters the tests type, bound before any
        # program starts and never unbound.
        commands = []
        for index, (small, capital) in enumerate(KEYSYM_PAIRS):
            commands += ["-e", f"keycode {200 + index} = {small} {capital}"]
        subprocess.run(["xmodmap"] + commands, env=self.env, check=True)
        time.sleep(0.5)
        self.program = None

    def start_session_bus(self):
        """A session bus of the desktop's own, as a desktop session has one.
        Without it, a machine with dbus-x11 autolaunches one for the display
        on the first D-Bus use and notes it under ~/.dbus in the program's
        home; and a user's own bus (or accessibility bus) is never reached.
        Where no dbus-daemon is installed, the address names a socket that
        does not exist, so that nothing is autolaunched either."""
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.bus_folder = tempfile.mkdtemp(prefix="karteko-bus-")
        daemon = shutil.which("dbus-daemon")
        if not daemon:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.bus_folder, "no-bus")
            return
        read_fd, write_fd = os.pipe()
        self.bus = subprocess.Popen(
            [daemon, "--session", "--nofork", "--nopidfile", f"--print-address={write_fd}",
             "--address=unix:path=" + os.path.join(self.bus_folder, "bus")],
            pass_fds=(write_fd,), env=self.env, start_new_session=True,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd, "rb") as pipe:
            address = pipe.readline().decode().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def close(self):
        self.quit_program()
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        if self.bus:
            # The bus and what it started on demand (the accessibility bus).
            try:
                os.killpg(self.bus.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.bus.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.bus.pid, signal.SIGKILL)
                self.bus.wait()
        shutil.rmtree(self.bus_folder, ignore_errors=True)

    # The program -------------------------------------------------------
    def start(self, binary, folder, config):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config)
        self.log = open(os.path.join(self.artefacts, "karteko.log"), "ab")
        self.program = subprocess.Popen([binary], cwd=folder, env=env, stdout=self.log, stderr=self.log)
        self.wait_title(r"^Karteko  -  ")

    def quit_program(self):
        if self.program and self.program.poll() is None:
            self.key("ctrl+q")
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
                raise AssertionError("the program did not quit on Ctrl+Q")
        self.program = None
        if getattr(self, "log", None):
            self.log.close()
            self.log = None

    # Looking ----------------------------------------------------------
    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout.strip()

    def active_title(self):
        window = self.xdotool("getactivewindow", check=False)
        if not window:
            return ""
        return self.xdotool("getwindowname", window, check=False)

    def wait_title(self, pattern, timeout=15):
        deadline = time.time() + timeout
        title = ""
        while time.time() < deadline:
            title = self.active_title()
            if re.search(pattern, title):
                time.sleep(0.15)
                return title
            time.sleep(0.05)
        self.screenshot("timeout")
        raise AssertionError(f"no active window titled /{pattern}/ (active: {title!r})")

    def screenshot(self, name):
        path = os.path.join(self.artefacts, f"{name}.png")
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", path],
                       env=self.env, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                              capture_output=True, timeout=5).stdout

    def set_clipboard(self, data):
        subprocess.run(["xclip", "-loops", "1", "-i", "-selection", "clipboard"], input=data,
                       env=self.env, timeout=5)

    def wait_clipboard_change(self, old, timeout=5):
        deadline = time.time() + timeout
        while time.time() < deadline:
            now = self.clipboard()
            if now != old:
                return now
            time.sleep(0.05)
        raise AssertionError("the clipboard did not change")

    # Typing -----------------------------------------------------------
    def key(self, *keys):
        for k in keys:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.06)

    def menu(self, opener, *keys):
        """Opens a menu with its access key, waits until it is drawn, then
        sends the keys that choose in it."""
        self.key(opener)
        time.sleep(0.4)
        self.key(*keys)

    def type(self, text):
        for ch in text:
            if ch.isascii() and ch.isalnum():
                self.xdotool("key", ch)
            else:
                self.xdotool("key", CHAR_KEYSYMS[ch])
            time.sleep(0.015)


class ProgramCase(unittest.TestCase):
    """One desktop for the class (its screenshots in ARTEFACTS, emptied first)
    and, for each test, a work folder with the data folder and the settings
    folder; the program is quit after each test."""

    ARTEFACTS = None

    @classmethod
    def setUpClass(cls):
        if os.path.exists(cls.ARTEFACTS):
            shutil.rmtree(cls.ARTEFACTS)
        cls.desktop = Desktop(cls.ARTEFACTS)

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
