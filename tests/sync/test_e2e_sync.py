"""The contacts server in the real program under Xvfb, driven with the
keyboard only: a group linked through the dialog, an entry added in the
window arriving on the server about 10 seconds later on its own, a card
changed on the server followed by the list after "Synchronize now", and
three conflicts decided one each way in the conflicts dialog."""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import servers  # noqa: E402
from desktop import ProgramCase  # noqa: E402

BINARY = os.environ.get("KARTEKO_BINARY", "")
ARTEFACTS = os.environ.get("KARTEKO_ARTEFACTS", os.path.join(tempfile.gettempdir(), "karteko-e2e-sync"))


def wait_for(check, timeout=30, step=0.2):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(step)
    return check()


class SyncInTheWindow(ProgramCase):
    ARTEFACTS = ARTEFACTS

    def setUp(self):
        super().setUp()
        self.server = servers.Radicale()
        self.server.start()
        self.peer = servers.Peer(self.server)
        self.state = os.path.join(self.work.name, "state")
        os.makedirs(self.state)
        # No session bus: the password stays in memory; the state in the test's folder.
        self.desktop.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.desktop.env["XDG_STATE_HOME"] = self.state

    def tearDown(self):
        super().tearDown()
        self.server.stop()

    def names_on_server(self, book):
        return sorted(re.search(r"^FN:(.*?)\r?$", text, re.M).group(1) for text in self.peer.cards(book).values())

    def test_link_add_here_change_there(self):
        servers.write_group(self.folder, [servers.entry("Adam Ant", "1 Main St", "Town")])
        self.desktop.start(BINARY, self.folder, self.config)
        book = self.link_through_the_dialog()
        self.assertEqual(wait_for(lambda: self.names_on_server(book) == ["Adam Ant"]), True)
        self.desktop.screenshot("sync_linked")

        # An entry added here arrives on the server on its own.
        self.desktop.key("ctrl+a")
        self.desktop.wait_title("^Add new address$")
        for i, line in enumerate(["Bella Bee", "2 High St"] + [""] * 8):
            if line:
                self.desktop.type(line)
            self.desktop.key("Return")
        self.desktop.key("Return")
        self.desktop.wait_title("^Karteko  -  ")
        self.assertTrue(wait_for(lambda: "Bella Bee" in self.names_on_server(book), timeout=40),
                        self.names_on_server(book))

        # A card changed on the server: the list follows after Ctrl+R.
        cards = self.peer.cards(book)
        href = next(h for h, text in cards.items() if "FN:Adam Ant" in text)
        etag = self.peer.list(book)[href]
        self.peer.put(href, cards[href].replace("FN:Adam Ant", "FN:Adam Antwerp"), etag)
        self.desktop.key("ctrl+r")
        self.assertTrue(wait_for(lambda: any(e[0] == "Adam Antwerp" for e in servers.read_group(self.folder))),
                        servers.read_group(self.folder))
        time.sleep(0.5)
        self.desktop.screenshot("sync_followed")

    def link_through_the_dialog(self):
        self.desktop.menu("alt+f", "c")
        self.desktop.wait_title("^Contacts server - My karteko$")
        self.desktop.type(self.server.url)
        self.desktop.key("alt+u")
        self.desktop.type(servers.USER)
        self.desktop.key("alt+p")
        self.desktop.type(servers.PASSWORD)
        self.desktop.key("alt+f")
        time.sleep(2)  # the books found: the new book is chosen first
        self.desktop.screenshot("sync_link_books")
        self.desktop.key("alt+b", "Return")  # O.K. links and runs the first sync
        self.desktop.wait_title("^Karteko  -  My karteko$", timeout=30)
        books = wait_for(lambda: self.peer_books(), timeout=10)
        self.assertEqual(len(books), 1, books)
        return books[0]

    def test_three_conflicts_decided_each_way(self):
        people = ["Ann", "Ben", "Cid"]
        servers.write_group(self.folder, [servers.entry(p, "%d Main St" % i, "Town") for i, p in enumerate(people)])
        self.desktop.start(BINARY, self.folder, self.config)
        book = self.link_through_the_dialog()
        self.assertTrue(wait_for(lambda: self.names_on_server(book) == people), self.names_on_server(book))
        # Each changed on the server, and here by another tool's edit of the data file (the same address).
        cards = self.peer.cards(book)
        etags = self.peer.list(book)
        for href, text in cards.items():
            name = re.search(r"^FN:(.*?)\r?$", text, re.M).group(1)
            self.peer.put(href, text.replace("FN:" + name, "FN:" + name + " There"), etags[href])
        servers.write_group(self.folder, [servers.entry(p + " Here", "%d Main St" % i, "Town")
                                          for i, p in enumerate(people)])
        self.desktop.key("ctrl+r")
        self.desktop.wait_title("^Changed on both sides - My karteko$", timeout=30)
        self.desktop.screenshot("sync_conflicts")
        # The first shown: this computer's; the next: the server's; the last: both.
        for choice in ("alt+t", "alt+s", "alt+b"):
            self.desktop.key(choice)
            time.sleep(0.4)
        self.desktop.wait_title("^Karteko  -  My karteko$", timeout=15)

        def outcomes():
            here = [e[0] for e in servers.read_group(self.folder)]
            there = self.names_on_server(book)
            kinds = []
            for p in people:
                mine = sorted(n[len(p) + 1:] for n in here if n.startswith(p + " "))
                theirs = sorted(n[len(p) + 1:] for n in there if n.startswith(p + " "))
                kinds.append(tuple(mine) if mine == theirs else ("differ", tuple(mine), tuple(theirs)))
            return sorted(kinds)

        want = sorted([("Here",), ("There",), ("Here", "There")])
        self.assertTrue(wait_for(lambda: outcomes() == want, timeout=30), outcomes())
        self.desktop.screenshot("sync_conflicts_decided")

    def peer_books(self):
        import xml.etree.ElementTree as ET
        import urllib.parse
        body = '<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:resourcetype/></d:prop></d:propfind>'
        status, _, data = self.peer.request("PROPFIND", self.server.home(), body,
                                            {"Depth": "1", "Content-Type": "application/xml"})
        found = []
        for response in ET.fromstring(data).findall("{DAV:}response"):
            href = urllib.parse.unquote(urllib.parse.urlparse(response.find("{DAV:}href").text).path)
            if response.find(".//{urn:ietf:params:xml:ns:carddav}addressbook") is not None:
                found.append(href)
        return found


if __name__ == "__main__":
    servers.install_signal_handlers()
    unittest.main()
