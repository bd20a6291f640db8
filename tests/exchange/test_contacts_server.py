#!/usr/bin/python3
"""A vCard export uploaded card by card to a real contacts server.

Starts Debian's Radicale on a free loopback port, with its own configuration,
password file and storage in a temporary folder, makes an address book with an
extended MKCOL and PUTs every card of an export alone; the server refuses a
card without a UID (400) and a second card with a UID it already holds (409).
The same entries are then exported again and uploaded over the first cards:
each PUT must replace one (the same UIDs), the book still holding one card per
entry. The server is stopped on every path out.

Usage: test_contacts_server.py KARTEKO_BINARY
"""
import base64
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

BINARY = None
USER, PASSWORD = "karteko", "secret"

# Two groups that hold the same entry, and entries in both vCard versions.
CONTACTS = (
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kovács János\r\n"
    "ADR;TYPE=home:;;Fő utca 1;Budapest;;1011;\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nováková Mária\r\n"
    "ADR;TYPE=home:;;Hlavná 2;Bratislava;;811 01;\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Čech Ľudovít\r\nEND:VCARD\r\n"
)

MKCOL_BODY = (
    '<?xml version="1.0" encoding="utf-8"?>'
    '<D:mkcol xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">'
    "<D:set><D:prop><D:resourcetype><D:collection/><C:addressbook/></D:resourcetype>"
    "<D:displayname>Karteko</D:displayname></D:prop></D:set></D:mkcol>"
)

PROPFIND_BODY = (
    '<?xml version="1.0" encoding="utf-8"?>'
    '<D:propfind xmlns:D="DAV:"><D:prop><D:getetag/></D:prop></D:propfind>'
)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def split_cards(data):
    """Each BEGIN:VCARD ... END:VCARD of an export, as its own bytes."""
    cards, current = [], None
    for line in data.split(b"\r\n"):
        if line.upper() == b"BEGIN:VCARD":
            current = [line]
        elif current is not None:
            current.append(line)
            if line.upper() == b"END:VCARD":
                cards.append(b"\r\n".join(current) + b"\r\n")
                current = None
    return cards


def uid_of(card):
    for line in card.split(b"\r\n"):
        if line.upper().startswith(b"UID:"):
            return line[4:].decode()
    return None


class Radicale:
    """Radicale on 127.0.0.1 with everything it keeps inside `root`."""

    def __init__(self, root):
        self.port = free_port()
        storage = os.path.join(root, "collections")
        users = os.path.join(root, "users")
        with open(users, "w", encoding="utf-8") as f:
            f.write(f"{USER}:{PASSWORD}\n")
        config = os.path.join(root, "config")
        with open(config, "w", encoding="utf-8") as f:
            f.write(
                "[server]\n"
                f"hosts = 127.0.0.1:{self.port}\n"
                "[auth]\n"
                "type = htpasswd\n"
                f"htpasswd_filename = {users}\n"
                "htpasswd_encryption = plain\n"
                "[rights]\n"
                "type = owner_only\n"
                "[storage]\n"
                f"filesystem_folder = {storage}\n"
                "[web]\n"
                "type = none\n"
                "[logging]\n"
                "level = warning\n"
            )
        self.log = open(os.path.join(root, "radicale.log"), "w+b")
        self.process = subprocess.Popen(
            ["radicale", "-C", config], stdout=self.log, stderr=subprocess.STDOUT, cwd=root,
            env=dict(os.environ, HOME=root))
        deadline = time.monotonic() + 20
        while True:
            if self.process.poll() is not None:
                output = self.output()
                self.stop()
                raise RuntimeError("radicale ended: " + output)
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.5):
                    break
            except OSError:
                if time.monotonic() > deadline:
                    self.stop()
                    raise RuntimeError("radicale did not start listening")
                time.sleep(0.05)

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def request(self, method, path, body=None, content_type=None, headers=None):
        """The status of one request, and its answer's body."""
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}{path}", data=body, method=method)
        token = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
        request.add_header("Authorization", "Basic " + token)
        if content_type:
            request.add_header("Content-Type", content_type)
        for name, value in (headers or {}).items():
            request.add_header(name, value)
        try:
            with urllib.request.urlopen(request, timeout=20) as answer:
                return answer.status, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()


class UploadCardByCard(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="karteko-carddav-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.data = os.path.join(self.root, "data")
        os.mkdir(self.data)
        contacts = os.path.join(self.root, "contacts.vcf")
        with open(contacts, "w", encoding="utf-8", newline="") as f:
            f.write(CONTACTS)
        # The same contacts in the built-in group and in a group of their own.
        for group in ([], ["--group", "Rodina"]):
            self.karteko(["--import", contacts] + group)
        self.server = Radicale(self.root)
        self.addCleanup(self.server.stop)

    def karteko(self, arguments):
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        environment["QT_QPA_PLATFORM"] = "offscreen"
        environment["XDG_CONFIG_HOME"] = os.path.join(self.root, "config-home")
        run = subprocess.run([BINARY] + arguments + [self.data], env=environment,
                             capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
        return run

    def export(self, name, version):
        path = os.path.join(self.root, name)
        self.karteko(["--export", path, "--all-groups", "--format", version])
        with open(path, "rb") as f:
            return split_cards(f.read())

    def upload(self, book, cards, wanted):
        for number, card in enumerate(cards):
            status, body = self.server.request(
                "PUT", f"{book}card{number}.vcf", card, "text/vcard; charset=utf-8")
            self.assertIn(status, wanted, f"card {number} answered {status} {body!r}:\n{card.decode()}\n"
                          + self.server.output())

    def stored_cards(self, book):
        status, body = self.server.request("PROPFIND", book, PROPFIND_BODY.encode(),
                                           "application/xml; charset=utf-8", {"Depth": "1"})
        self.assertEqual(status, 207, body)
        return body.count(b".vcf</")

    def test_each_card_alone_and_again(self):
        status, body = self.server.request("PROPFIND", f"/{USER}/", PROPFIND_BODY.encode(),
                                           "application/xml; charset=utf-8", {"Depth": "0"})
        self.assertEqual(status, 207, body)
        for version in ("vcard4", "vcard3"):
            with self.subTest(version=version):
                book = f"/{USER}/{version}/"
                status, body = self.server.request("MKCOL", book, MKCOL_BODY.encode(),
                                                   "application/xml; charset=utf-8")
                self.assertEqual(status, 201, body)
                first = self.export(f"first-{version}.vcf", version)
                self.assertEqual(len(first), 6)
                self.upload(book, first, (201, 204))
                self.assertEqual(self.stored_cards(book), 6)
                # A second export of the same entries: the same UIDs, one each.
                second = self.export(f"second-{version}.vcf", version)
                self.assertEqual([uid_of(c) for c in second], [uid_of(c) for c in first])
                self.assertEqual(len(set(uid_of(c) for c in second)), 6)
                self.upload(book, second, (201, 204))
                self.assertEqual(self.stored_cards(book), 6)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    BINARY = sys.argv.pop(1)
    unittest.main()
