"""The sync commands (--link, --sync, --unlink) against real contacts servers
started here: Radicale with htpasswd authentication, and Xandikos for the
main rules; another device changes and deletes cards over plain HTTP."""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import uuid

# No compiled files beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import servers  # noqa: E402
from servers import entry, card  # noqa: E402

KARTEKO = os.environ.get("KARTEKO_BINARY", "karteko")


class SyncFixture:
    """A data folder, its own state, settings and home for each test, and a
    book of its own on the class's server."""

    server_class = None
    server = None
    peer_class = servers.Peer

    @classmethod
    def setUpClass(cls):
        servers.install_signal_handlers()
        cls.server = cls.server_class()
        cls.server.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="karteko-sync-test-")
        self.data = os.path.join(self.root, "data")
        for sub in ("data", "state", "config", "home", "runtime"):
            os.makedirs(os.path.join(self.root, sub))
        os.chmod(os.path.join(self.root, "runtime"), 0o700)
        self.peer = self.peer_class(self.server)
        self.book_name = "b" + uuid.uuid4().hex[:12]
        self.book = self.server.home() + self.book_name + "/"
        self.peer.make_book(self.book, "Phone " + self.book_name)

    def tearDown(self):
        self.assert_no_password_written()
        shutil.rmtree(self.root, ignore_errors=True)

    def env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_"))}
        env.update(XDG_STATE_HOME=os.path.join(self.root, "state"),
                   XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                   XDG_DATA_HOME=os.path.join(self.root, "home", ".local", "share"),
                   XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"),
                   XDG_CACHE_HOME=os.path.join(self.root, "home", ".cache"),
                   HOME=os.path.join(self.root, "home"))
        env.pop("DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def run_karteko(self, *args, password=True, url_port=None, expect=0, env=None):
        argv = [KARTEKO] + list(args) + [self.data]
        stdin = None
        if password and self.server.password and ("--sync" in args or "--link" in args):
            argv.insert(1, "--password-stdin")
            stdin = self.server.password + "\n"
        p = subprocess.run(argv, input=stdin, capture_output=True, text=True, env=env or self.env(), timeout=120)
        if expect is not None:
            self.assertEqual(p.returncode, expect, "%s\nstdout: %s\nstderr: %s" % (argv, p.stdout, p.stderr))
        return p

    def link(self, *extra, port=None, expect=0):
        url = "http://127.0.0.1:%d/" % (port or self.server.port)
        return self.run_karteko("--link", url, "--address-book", self.book_name, *self.user_args(), *extra,
                                expect=expect)

    def user_args(self):
        return ["--user", self.server.user] if self.server.user else []

    def sync(self, *extra, expect=0):
        return self.run_karteko("--sync", *extra, expect=expect)

    def counts(self, p):
        m = re.search(r"received (\d+), sent (\d+), deleted here (\d+), deleted there (\d+), conflicts (\d+)", p.stdout)
        self.assertIsNotNone(m, p.stdout + p.stderr)
        return tuple(int(x) for x in m.groups())

    def here(self):
        return servers.read_group(self.data)

    def there(self):
        return self.peer.cards(self.book)

    def names_there(self):
        names = []
        for text in self.there().values():
            m = re.search(r"^FN[^:\r\n]*:(.*)$", text, re.M)
            names.append(m.group(1).strip() if m else None)
        return sorted(names)

    def href_of(self, name):
        for href, text in self.there().items():
            if re.search(r"^FN[^:\r\n]*:%s\r?$" % re.escape(name), text, re.M):
                return href
        self.fail("no card named %s" % name)

    def assert_both_hold_once(self, names):
        self.assertEqual(sorted(e[0] for e in self.here()), sorted(names))
        self.assertEqual(self.names_there(), sorted(names))

    def assert_no_password_written(self):
        password = self.server.password
        if not password:
            return
        needles = [password.encode("utf-8"),
                   base64.b64encode(("%s:%s" % (self.server.user, password)).encode("utf-8"))]
        for folder, _, files in os.walk(self.root):
            for name in files:
                path = os.path.join(folder, name)
                if os.path.islink(path) or not os.path.isfile(path):
                    continue
                with open(path, "rb") as f:
                    content = f.read()
                for needle in needles:
                    self.assertNotIn(needle, content, "the password is in " + path)


class MainRules:
    """The rules every server must pass."""

    def test_first_sync_links_equal_cards_and_adds_both_ways(self):
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 1", "1011 Budapest"),
                                        entry("Nagy Anna", "Kossuth tér 2")])
        self.peer.put(self.book + "a.vcf", card("Kovács Péter", "Fő utca 1", "1011 Budapest"))
        self.peer.put(self.book + "c.vcf", card("Szabó Éva", "Petőfi u. 3", "6720 Szeged"))
        self.peer.put(self.book + "b.vcf", card("Bartók Béla", "Csalán út 29", "1025 Budapest"))
        before = self.there()["%sa.vcf" % self.book]
        p = self.link()
        self.assertRegex(p.stdout, r"^linked My karteko to http://127\.0\.0\.1:\d+%s: received 2, sent 1\n$"
                         % re.escape(self.book))
        # The new entries in name order, by the Add rule.
        self.assertEqual([e[0] for e in self.here()], ["Bartók Béla", "Kovács Péter", "Nagy Anna", "Szabó Éva"])
        self.assert_both_hold_once(["Bartók Béla", "Kovács Péter", "Nagy Anna", "Szabó Éva"])
        # The equal card was linked, not written.
        self.assertEqual(self.there()["%sa.vcf" % self.book], before)
        new = self.there()[self.href_of("Nagy Anna")]
        self.assertRegex(new, r"UID:urn:uuid:[0-9a-f-]{36}")
        # The version the book takes (Xandikos offers only 3.0).
        self.assertIn("VERSION:%s" % self.card_version, new)
        self.assertRegex(self.href_of("Nagy Anna"), r"/[0-9a-f-]{36}\.vcf$")
        # Nothing changed: nothing to do, and the own cards are not received again.
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_changes_on_either_side_reach_the_other(self):
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 1", "1011 Budapest"),
                                        entry("Nagy Anna", "Kossuth tér 2"), entry("Tóth Ilona", "Rét u. 5")])
        self.peer.put(self.book + "e.vcf", card("Erdős Pál", "Kert u. 1", "Pécs", uid="erdos"))
        self.link()
        # Changed there: the entry takes the card's lines.
        href = self.book + "e.vcf"
        self.peer.put(href, card("Erdős Pál", "Kert u. 9", "Pécs", uid="erdos"))
        # Changed here, deleted here, added here.
        rows = self.here()
        rows = [r for r in rows if r[0] != "Tóth Ilona"]
        rows = [entry("Kovács Péter", "Fő utca 2", "1011 Budapest") if r[0] == "Kovács Péter" else r for r in rows]
        rows.append(entry("Zala Zoltán", "Vár 1"))
        servers.write_group(self.data, rows)
        # Added there, deleted there.
        self.peer.put(self.book + "f.vcf", card("Fehér Ferenc", "Híd u. 4"))
        self.peer.delete(self.href_of("Nagy Anna"))
        self.assertEqual(self.counts(self.sync()), (2, 2, 1, 1, 0))
        self.assertIn(entry("Erdős Pál", "Kert u. 9", "Pécs"), self.here())
        self.assert_both_hold_once(["Erdős Pál", "Fehér Ferenc", "Kovács Péter", "Zala Zoltán"])
        self.assertIn("Fő utca 2", self.there()[self.href_of("Kovács Péter")])
        # The ETags kept are the server's: a sync now does nothing.
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_write_back_keeps_what_the_ten_lines_do_not_hold(self):
        self.peer.put(self.book + "p.vcf",
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-1\r\nFN:Kiss Ádám\r\nN:Kiss;Ádám;;;\r\n"
                      "item1.ADR;TYPE=home:;;Fő u. 1;Eger;;3300;\r\nitem1.X-ABLABEL:otthon\r\n"
                      "ADR;TYPE=work:;;Gyár u. 2;Eger;;;\r\nTEL;TYPE=cell:+36 30 111 2222\r\n"
                      "EMAIL:adam@example.org\r\nNOTE:a note\r\nCATEGORIES:friends\r\n"
                      "X-PHONE-SPECIFIC:keep me\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\n"
                      "END:VCARD\r\n")
        self.link()
        self.assertEqual(self.here(), [entry("Kiss Ádám", "Fő u. 1", "3300 Eger")])
        servers.write_group(self.data, [entry("Kiss Ádám", "Fő u. 7", "3300 Eger")])
        self.assertEqual(self.counts(self.sync()), (0, 1, 0, 0, 0))
        text = self.there()[self.book + "p.vcf"]
        for kept in ("UID:phone-1", "TEL;TYPE=cell:+36 30 111 2222", "EMAIL:adam@example.org", "NOTE:a note",
                     "CATEGORIES:friends", "X-PHONE-SPECIFIC:keep me", "item1.X-ABLABEL:otthon", "Gyár u. 2",
                     "/9j/4AAQSkZJRgABAQ==", "Eger"):
            self.assertIn(kept, text.replace("\r\n ", ""))
        self.assertIn("Fő u. 7", text)
        self.assertNotIn("Fő u. 1", text)
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        # The name changed here: FN, and in 3.0 N as the export writes it.
        servers.write_group(self.data, [entry("Kiss Ádám Dr.", "Fő u. 7", "3300 Eger")])
        self.assertEqual(self.counts(self.sync()), (0, 1, 0, 0, 0))
        text = self.there()[self.book + "p.vcf"].replace("\r\n ", "")
        self.assertIn("FN:Kiss Ádám Dr.", text)
        self.assertIn("TEL;TYPE=cell:+36 30 111 2222", text)
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_changed_on_both_sides_is_a_conflict_until_decided(self):
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 1", "1011 Budapest")])
        self.link()
        href = self.href_of("Kovács Péter")
        server_card = self.there()[href].replace("Fő utca 1", "Fő utca 3")
        self.peer.put(href, server_card)
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 2", "1011 Budapest")])
        for _ in range(2):
            self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 1))
            self.assertEqual(self.here(), [entry("Kovács Péter", "Fő utca 2", "1011 Budapest")])
            self.assertIn("Fő utca 3", self.there()[href])
        # Both sides made the same change: no conflict any more.
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 3", "1011 Budapest")])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def make_conflict(self):
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 1", "1011 Budapest"),
                                        entry("Nagy Anna", "Kossuth tér 2")])
        self.link()
        href = self.href_of("Kovács Péter")
        self.peer.put(href, self.there()[href].replace("Fő utca 1", "Fő utca 3"))
        servers.write_group(self.data, [entry("Kovács Péter", "Fő utca 2", "1011 Budapest"),
                                        entry("Nagy Anna", "Kossuth tér 2")])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 1))
        return href

    def decide(self, choice):
        """What the window does with the user's answer (SyncEngine's decideConflict): noted in the state."""
        import json
        for folder, _, files in os.walk(os.path.join(self.root, "state")):
            for name in files:
                if name.endswith(".state.json"):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8") as f:
                        state = json.load(f)
                    for c in state["cards"]:
                        if c.get("conflict"):
                            self.assertEqual(c["our-lines"][:2], ["Kovács Péter", "Fő utca 2"])
                            c["choice"] = choice
                    with open(path, "w", encoding="utf-8") as f:
                        json.dump(state, f)

    def test_a_conflict_decided_for_this_computer(self):
        href = self.make_conflict()
        self.decide("here")
        self.assertEqual(self.counts(self.sync()), (0, 1, 0, 0, 0))
        self.assertIn("Fő utca 2", self.there()[href])
        self.assertNotIn("Fő utca 3", self.there()[href])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        self.assert_both_hold_once(["Kovács Péter", "Nagy Anna"])

    def test_a_conflict_decided_for_the_server(self):
        self.make_conflict()
        self.decide("there")
        self.assertEqual(self.counts(self.sync()), (1, 0, 0, 0, 0))
        self.assertIn(entry("Kovács Péter", "Fő utca 3", "1011 Budapest"), self.here())
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        self.assert_both_hold_once(["Kovács Péter", "Nagy Anna"])

    def test_a_conflict_decided_for_both(self):
        self.make_conflict()
        self.decide("both")
        self.assertEqual(self.counts(self.sync()), (1, 1, 0, 0, 0))
        self.assertEqual(sorted(self.here()), [entry("Kovács Péter", "Fő utca 2", "1011 Budapest"),
                                               entry("Kovács Péter", "Fő utca 3", "1011 Budapest"),
                                               entry("Nagy Anna", "Kossuth tér 2")])
        self.assert_both_hold_once(["Kovács Péter", "Kovács Péter", "Nagy Anna"])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_deleted_and_changed_sides_keep_the_changed_one(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1"), entry("Kettő Kata", "Második u. 2")])
        self.link()
        # Deleted here, changed there: the card comes back.
        one = self.href_of("Egy Ede")
        self.peer.put(one, self.there()[one].replace("Első u. 1", "Első u. 11"))
        # Changed here, deleted there: sent as a new card.
        self.peer.delete(self.href_of("Kettő Kata"))
        servers.write_group(self.data, [entry("Kettő Kata", "Második u. 22")])
        self.assertEqual(self.counts(self.sync()), (1, 1, 0, 0, 0))
        self.assertEqual(sorted(self.here()), [entry("Egy Ede", "Első u. 11"), entry("Kettő Kata", "Második u. 22")])
        self.assert_both_hold_once(["Egy Ede", "Kettő Kata"])
        # Deleted on both sides: forgotten.
        self.peer.delete(self.href_of("Egy Ede"))
        servers.write_group(self.data, [entry("Kettő Kata", "Második u. 22")])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        self.assert_both_hold_once(["Kettő Kata"])

    def test_mass_deletion_stops_unless_confirmed(self):
        names = ["Név %02d" % i for i in range(20)]
        servers.write_group(self.data, [entry(n, "Utca %d" % i) for i, n in enumerate(names)])
        self.link()
        # A data file replaced by an old copy must not empty the phone.
        servers.write_group(self.data, [entry(n, "Utca %d" % i) for i, n in enumerate(names[:2])])
        before = self.there()
        p = self.sync(expect=2)
        self.assertIn("--confirm-deletions", p.stderr)
        self.assertEqual(p.stdout, "")
        self.assertEqual(self.there(), before)
        self.assertEqual(len(self.here()), 2)
        # The same from the server's side.
        servers.write_group(self.data, [entry(n, "Utca %d" % i) for i, n in enumerate(names)])
        for name in names[:11]:
            self.peer.delete(self.href_of(name))
        with open(os.path.join(self.data, "addr0000.dat"), "rb") as f:
            data_before = f.read()
        self.sync(expect=2)
        with open(os.path.join(self.data, "addr0000.dat"), "rb") as f:
            self.assertEqual(f.read(), data_before)
        self.assertEqual(self.counts(self.sync("--confirm-deletions")), (0, 0, 11, 0, 0))
        self.assert_both_hold_once(names[11:])


    def test_discovery_through_the_well_known_address_follows_redirects(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        self.peer.put(self.book + "k.vcf", card("Kettő Kata", "Második u. 2"))
        p = self.run_karteko("--link", self.server.url + ".well-known/carddav", "--address-book", self.book_name,
                             *self.user_args())
        self.assertIn("%s: received 1, sent 1" % self.book, p.stdout)
        self.assert_both_hold_once(["Egy Ede", "Kettő Kata"])

    def test_a_card_of_neither_name_nor_address_waits_until_it_has_one(self):
        servers.write_group(self.data, [])
        self.peer.put(self.book + "t.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:t\r\nFN:\r\nN:;;;;\r\n"
                      "TEL:+36 1 234\r\nEND:VCARD\r\n")
        self.assertIn("received 0, sent 0", self.link().stdout)
        self.assertEqual(self.here(), [])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        self.peer.put(self.book + "t.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:t\r\nFN:Telefon Tamás\r\n"
                      "N:;;;;\r\nTEL:+36 1 234\r\nEND:VCARD\r\n")
        self.assertEqual(self.counts(self.sync()), (1, 0, 0, 0, 0))
        self.assertEqual(self.here(), [entry("Telefon Tamás")])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_the_books_own_address(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        p = self.run_karteko("--link", "http://127.0.0.1:%d%s" % (self.server.port, self.book), *self.user_args())
        self.assertIn("%s: received 0, sent 1" % self.book, p.stdout)
        self.assert_both_hold_once(["Egy Ede"])

    def test_a_refused_sync_token_falls_back_to_a_full_comparison(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        self.link()
        self.peer.put(self.book + "k.vcf", card("Kettő Kata", "Második u. 2"))
        self.peer.delete(self.href_of("Egy Ede"))
        self.set_token("http://bogus.invalid/sync/expired-token")
        self.assertEqual(self.counts(self.sync()), (1, 0, 1, 0, 0))
        self.assert_both_hold_once(["Kettő Kata"])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_card_names_are_compared_percent_decoded(self):
        servers.write_group(self.data, [])
        for name in ("a b.vcf", "\u00e9l\u0151.vcf", "x%y.vcf"):
            self.peer.put(self.book + name, card("Kártya " + name[0], "Utca 1"))
        self.assertIn("received 3", self.link().stdout)
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))
        servers.write_group(self.data, [e if e[0] != "Kártya a" else entry("Kártya a", "Utca 2")
                                        for e in self.here()])
        self.assertEqual(self.counts(self.sync()), (0, 1, 0, 0, 0))
        self.assertIn("Utca 2", self.there()[self.book + "a b.vcf"])
        self.assert_both_hold_once(["Kártya a", "Kártya x", "Kártya \u00e9"])

    def set_token(self, token):
        import json
        for folder, _, files in os.walk(os.path.join(self.root, "state")):
            for name in files:
                if name.endswith(".state.json"):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8") as f:
                        state = json.load(f)
                    state["token"] = token
                    with open(path, "w", encoding="utf-8") as f:
                        json.dump(state, f)


class RadicaleTests(SyncFixture, MainRules, unittest.TestCase):
    server_class = servers.Radicale
    card_version = "4.0"

    def test_lost_state_is_a_first_sync_without_deletions(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1"), entry("Kettő Kata", "Második u. 2")])
        self.link()
        self.peer.put(self.book + "n.vcf", card("Három Hédi", "Harmadik u. 3"))
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1"), entry("Négy Nándor", "Negyedik u. 4")])
        state = os.path.join(self.root, "state")
        for folder, _, files in os.walk(state):
            for name in files:
                if name.endswith(".state.json"):
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(b"{damaged")
        p = self.sync()
        self.assertEqual(self.counts(p)[2:4], (0, 0))
        self.assert_both_hold_once(["Egy Ede", "Három Hédi", "Kettő Kata", "Négy Nándor"])
        self.assertEqual(self.counts(self.sync()), (0, 0, 0, 0, 0))

    def test_entries_changed_by_another_tool_are_paired_by_name_or_address(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1"), entry("Kettő Kata", "Második u. 2"),
                                        entry("Három Hédi", "Harmadik u. 3")])
        self.link()
        hrefs = {n: self.href_of(n) for n in ("Egy Ede", "Kettő Kata", "Három Hédi")}
        # Same name: the card is updated; same address: renamed; neither: one removed, one added.
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 100"), entry("Kata Kettő", "Második u. 2"),
                                        entry("Hédi", "Más u. 9")])
        self.assertEqual(self.counts(self.sync()), (0, 3, 0, 1, 0))
        self.assertIn("Első u. 100", self.there()[hrefs["Egy Ede"]])
        self.assertIn("FN:Kata Kettő", self.there()[hrefs["Kettő Kata"]])
        self.assertNotIn(hrefs["Három Hédi"], self.there())
        self.assert_both_hold_once(["Egy Ede", "Hédi", "Kata Kettő"])

    def write_catalogue(self, name):
        with open(os.path.join(self.data, "address.dat"), "wb") as f:
            f.write(servers._rotate(name).encode("cp1250") + b"\r\n" +
                    servers._rotate("addr0001.dat").encode("cp1250") + b"\r\n")

    def test_a_group_renamed_keeps_its_link_and_another_in_its_file_does_not(self):
        servers.write_group(self.data, [])
        self.write_catalogue("Barátok")
        servers.write_group(self.data, [entry("Barát Béla", "B u. 2"), entry("Barát Bori", "B u. 3")], "addr0001.dat")
        self.link("--group", "Barátok")
        # Renamed: still the same group.
        self.write_catalogue("Barátaim")
        self.assertEqual(self.sync().stdout,
                         "Barátaim: received 0, sent 0, deleted here 0, deleted there 0, conflicts 0\n")
        servers.write_group(self.data, [entry("Barát Béla", "B u. 22"), entry("Barát Bori", "B u. 3")],
                            "addr0001.dat")
        self.assertEqual(self.counts(self.sync()), (0, 1, 0, 0, 0))
        # Deleted, and another group made in its file: its sync would empty the book.
        self.write_catalogue("Munka")
        servers.write_group(self.data, [entry("Főnök Ferenc", "Iroda 1")], "addr0001.dat")
        before = self.there()
        p = self.sync(expect=2)
        self.assertIn("is not the group Barátaim that was linked", p.stderr)
        self.assertEqual(self.there(), before)
        self.assertEqual(servers.read_group(self.data, "addr0001.dat"), [entry("Főnök Ferenc", "Iroda 1")])

    def test_unlink_forgets_the_link_and_keeps_both_sides(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        self.link()
        # What a window's edits since the last sync left beside the state goes too.
        import glob
        folder = os.path.dirname(glob.glob(os.path.join(self.root, "state", "karteko", "sync", "*", "links.json"))[0])
        with open(os.path.join(folder, "addr0000.dat.edits.json"), "w") as f:
            f.write('{"format": 1, "edits": []}')
        p = self.run_karteko("--unlink")
        self.assertIn("unlinked My karteko", p.stdout)
        self.assert_both_hold_once(["Egy Ede"])
        self.assertIn("No group is linked", self.sync(expect=2).stderr)
        states = [n for _, _, files in os.walk(os.path.join(self.root, "state")) for n in files
                  if n.endswith((".state.json", ".edits.json"))]
        self.assertEqual(states, [])
        # Linked again: a first sync, nothing doubled.
        self.link()
        self.assert_both_hold_once(["Egy Ede"])

    def test_one_group_one_book(self):
        servers.write_group(self.data, [])
        self.link()
        self.assertIn("already", self.link(expect=2).stderr)
        with open(os.path.join(self.data, "address.dat"), "wb") as f:
            f.write(servers._rotate("Barátok").encode("cp1250") + b"\r\n" +
                    servers._rotate("addr0001.dat").encode("cp1250") + b"\r\n")
        p = self.link("--group", "Barátok", expect=2)
        self.assertIn("linked to the group My karteko already", p.stderr)

    def test_books_named_by_display_name_and_groups_synced_one_or_all(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        with open(os.path.join(self.data, "address.dat"), "wb") as f:
            f.write(servers._rotate("Barátok").encode("cp1250") + b"\r\n" +
                    servers._rotate("addr0001.dat").encode("cp1250") + b"\r\n")
        servers.write_group(self.data, [entry("Barát Béla", "Baráti u. 2")], "addr0001.dat")
        other = self.server.home() + "friends/"
        self.peer.make_book(other, "Barátaim")
        p = self.run_karteko("--link", self.server.url, "--address-book", "Nincs ilyen", *self.user_args(), expect=2)
        self.assertIn('the account has no address book named "Nincs ilyen"', p.stderr)
        self.assertEqual(self.run_karteko("--unlink", expect=2).stderr, "karteko: My karteko is not linked with a "
                                                                          "server.\n")
        self.link()
        p = self.run_karteko("--link", self.server.url, "--group", "Barátok", "--address-book", "Barátaim",
                             *self.user_args())
        self.assertIn("linked Barátok to http://127.0.0.1:%d%s: received 0, sent 1" % (self.server.port, other),
                      p.stdout)
        self.peer.put(self.book + "n.vcf", card("Új Ubul", "U u. 1"))
        self.peer.put(other + "n.vcf", card("Új Barát", "U u. 2"))
        p = self.sync("--group", "Barátok")
        self.assertEqual(p.stdout, "Barátok: received 1, sent 0, deleted here 0, deleted there 0, conflicts 0\n")
        p = self.sync()
        self.assertEqual(sorted(p.stdout.splitlines()),
                         ["Barátok: received 0, sent 0, deleted here 0, deleted there 0, conflicts 0",
                          "My karteko: received 1, sent 0, deleted here 0, deleted there 0, conflicts 0"])
        self.assertEqual(sorted(e[0] for e in servers.read_group(self.data, "addr0001.dat")),
                         ["Barát Béla", "Új Barát"])
        self.assertIn('There is no group named "Nincs"', self.run_karteko("--unlink", "--group", "Nincs", expect=2).stderr)

    def test_a_new_book_named_after_the_group(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        p = self.run_karteko("--link", self.server.url, *self.user_args())
        book = re.search(r"to http://127\.0\.0\.1:\d+(/\S+/): received 0, sent 1", p.stdout).group(1)
        self.assertEqual(len(self.peer.list(book)), 1)
        status, _, body = self.peer.request("PROPFIND", book, '<propfind xmlns="DAV:"><prop><displayname/></prop>'
                                            '</propfind>', {"Depth": "0"})
        self.assertIn(b"My karteko", body)

    def test_a_wrong_or_missing_password_is_refused(self):
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        p = subprocess.run([KARTEKO, "--link", self.server.url, "--user", servers.USER, "--password-stdin",
                            self.data], input="wrong\n", capture_output=True, text=True, env=self.env(), timeout=60)
        self.assertEqual(p.returncode, 2)
        self.assertIn("the server refused the user name or password", p.stderr)
        p = self.run_karteko("--link", self.server.url, "--user", servers.USER, password=False, expect=2)
        self.assertIn("the server refused the user name or password", p.stderr)
        self.assertEqual(self.here(), [entry("Egy Ede", "Első u. 1")])
        # Linked with the password on the standard input, no keyring here: a
        # sync without it is refused and says where the password goes.
        self.link()
        p = self.run_karteko("--sync", password=False, expect=2)
        self.assertIn("the server refused the user name or password", p.stderr)
        self.assertIn("--password-stdin", p.stderr)

    def test_the_count_is_shown_on_a_terminal(self):
        import pty
        servers.write_group(self.data, [entry("Név %03d" % i, "Utca %d" % i) for i in range(120)])
        master, slave = pty.openpty()
        argv = [KARTEKO, "--password-stdin", "--link", self.server.url, "--address-book", self.book_name,
                "--user", servers.USER, self.data]
        p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=slave, env=self.env())
        os.close(slave)
        p.stdin.write((servers.PASSWORD + "\n").encode())
        p.stdin.close()
        shown = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        out = p.stdout.read()
        p.wait(60)
        os.close(master)
        self.assertEqual(p.returncode, 0, shown)
        self.assertIn(b"sent 120", out)
        self.assertIn(b"0 / 120", shown)
        self.assertIn(b"120 / 120", shown)
        # Not on a file.
        self.assertEqual(self.run_karteko("--sync").stderr, "")

    def test_plain_http_elsewhere_is_refused_before_any_connection(self):
        servers.write_group(self.data, [])
        if not shutil.which("strace"):
            self.skipTest("strace is not installed")
        for url in ("http://192.0.2.7/", "http://example.invalid/", "http://[2001:db8::1]/"):
            argv = ["strace", "-f", "-qq", "-e", "trace=connect,sendto", "-o",
                    os.path.join(self.root, "trace"), KARTEKO, "--link", url, self.data]
            env = self.env()
            # The sanitizer's leak check cannot work under ptrace.
            env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
            p = subprocess.run(argv, capture_output=True, text=True, env=env, timeout=60)
            self.assertEqual(p.returncode, 2, p.stderr)
            self.assertIn("plain http is used only to this computer", p.stderr)
            trace = open(os.path.join(self.root, "trace")).read()
            self.assertNotIn("AF_INET", trace, trace)


class XandikosTests(SyncFixture, MainRules, unittest.TestCase):
    server_class = servers.Xandikos
    card_version = "3.0"


if __name__ == "__main__":
    unittest.main(verbosity=2)
