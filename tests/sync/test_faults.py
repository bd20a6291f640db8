"""A first and an incremental sync cut off at many points (the connection cut
after N bytes by a proxy on loopback) and killed at many points (the
program killed when N bytes have passed), each followed by a clean sync:
both sides then hold every contact exactly once, with every change."""

import os
import re
import signal
import subprocess
import sys
import unittest

# No compiled files beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import servers  # noqa: E402
from servers import entry, card  # noqa: E402
from fault_proxy import FaultProxy  # noqa: E402
from test_sync import SyncFixture, KARTEKO  # noqa: E402

CUT_POINTS = int(os.environ.get("KARTEKO_SYNC_CUT_POINTS", "20"))


class FaultFixture(SyncFixture):
    """A proxy between the program and a Radicale of its own."""

    server_class = servers.Radicale
    cut_points = None

    def setUp(self):
        super().setUp()
        self.proxy = FaultProxy(self.server.port)

    def tearDown(self):
        self.proxy.close()
        super().tearDown()

    def start(self, *args):
        password = ["--password-stdin"] if self.server.password else []
        argv = [KARTEKO] + password + list(args) + [self.data]
        process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=self.env(), text=True)
        return process, argv

    def run_with(self, args, cut_at=None, kill=False, on_cut=None):
        holder = {}

        def killer():
            process = holder.get("process")
            if process:
                process.send_signal(signal.SIGKILL)

        if on_cut:
            self.proxy.arm(cut_at, on_cut, cut=False)
        else:
            self.proxy.arm(cut_at, killer if kill else None)
        process, argv = self.start(*args)
        holder["process"] = process
        out, err = process.communicate((self.server.password or "") + "\n", timeout=120)
        self.passed = self.proxy.passed
        self.proxy_log = list(self.proxy.requests)
        self.proxy.arm(None)
        return process.returncode, out, err

    def link_args(self):
        return ["--link", "http://127.0.0.1:%d/" % self.proxy.port, "--address-book", self.book_name] + \
            self.user_args()

    def fresh(self):
        """A data folder, a state and a book of their own for one cut."""
        import shutil
        import uuid
        shutil.rmtree(self.data)
        os.makedirs(self.data)
        shutil.rmtree(os.path.join(self.root, "state"))
        os.makedirs(os.path.join(self.root, "state"))
        self.book_name = "b" + uuid.uuid4().hex[:12]
        self.book = self.server.home() + self.book_name + "/"
        self.peer.make_book(self.book, "Phone")

    def first_sides(self):
        servers.write_group(self.data, [entry("Alma Anna", "A u. 1"), entry("Bab Béla", "B u. 2"),
                                        entry("Cékla Cecil", "C u. 3"), entry("Dió Dóra", "D u. 4")])
        self.peer.put(self.book + "c.vcf", card("Cékla Cecil", "C u. 3", uid="c"))
        self.peer.put(self.book + "e.vcf", card("Eper Edit", "E u. 5", uid="e"))
        self.peer.put(self.book + "f.vcf", card("Füge Ferenc", "F u. 6", uid="f"))

    def incremental_changes(self):
        rows = [r for r in servers.read_group(self.data) if r[0] != "Bab Béla"]
        rows = [entry("Alma Anna", "A u. 100") if r[0] == "Alma Anna" else r for r in rows]
        rows.append(entry("Gesztenye Géza", "G u. 7"))
        servers.write_group(self.data, rows)
        self.peer.put(self.book + "h.vcf", card("Hagyma Hedvig", "H u. 8", uid="h"))
        self.peer.put(self.book + "e.vcf", card("Eper Edit", "E u. 55", uid="e"))
        self.peer.delete(self.book + "f.vcf")

    def finish_cleanly(self):
        """The clean run after a fault: a sync when the link was made, else the link again."""
        status, out, err = self.run_with(["--sync"])
        if status != 0 and "No group is linked" in err:
            status, out, err = self.run_with(self.link_args())
        self.assertEqual(status, 0, out + err)
        status, out, err = self.run_with(["--sync"])
        self.assertEqual(status, 0, out + err)
        # Settled: a further sync finds nothing to do.
        self.assertIn("received 0, sent 0, deleted here 0, deleted there 0, conflicts 0", out)

    def check_first(self):
        self.assert_both_hold_once(["Alma Anna", "Bab Béla", "Cékla Cecil", "Dió Dóra", "Eper Edit", "Füge Ferenc"])

    def check_incremental(self):
        self.assert_both_hold_once(["Alma Anna", "Cékla Cecil", "Dió Dóra", "Eper Edit", "Gesztenye Géza",
                                    "Hagyma Hedvig"])
        self.assertIn(entry("Eper Edit", "E u. 55"), self.here())
        self.assertIn("A u. 100", self.there()[self.href_of("Alma Anna")])

    def measure(self, prepare):
        """The bytes a clean run of the scenario passes through the proxy."""
        self.fresh()
        run = prepare()
        self.proxy.arm(None)
        status, out, err = self.run_with(run)
        self.assertEqual(status, 0, out + err)
        return self.passed

    def points(self, total):
        # Spread over the whole run, the first bytes and the last included.
        self.assertGreater(total, 1000)
        step = max(1, total // (self.cut_points or CUT_POINTS))
        return sorted(set([1, 40, 200] + list(range(step // 2, total, step)) + [total - 20]))

    def prepare_first(self):
        self.first_sides()
        return self.link_args()

    def prepare_incremental(self):
        self.first_sides()
        status, out, err = self.run_with(self.link_args())
        self.assertEqual(status, 0, out + err)
        self.incremental_changes()
        return ["--sync"]

    def scenario(self, prepare, check, kill):
        total = self.measure(prepare)
        check_clean = check
        check_clean()
        for point in self.points(total):
            with self.subTest(cut_at=point, of=total, kill=kill):
                self.fresh()
                run = prepare()
                status, out, err = self.run_with(run, cut_at=point, kill=kill)
                if kill:
                    self.assertIn(status, (0, -signal.SIGKILL, 2), err)
                self.finish_cleanly()
                check()

class Faults(FaultFixture, unittest.TestCase):
    """Cuts and kills at many points."""

    def test_first_sync_cut_at_many_points(self):
        self.scenario(self.prepare_first, self.check_first, kill=False)

    def test_incremental_sync_cut_at_many_points(self):
        self.scenario(self.prepare_incremental, self.check_incremental, kill=False)

    def test_first_sync_killed_at_many_points(self):
        self.scenario(self.prepare_first, self.check_first, kill=True)

    def test_incremental_sync_killed_at_many_points(self):
        self.scenario(self.prepare_incremental, self.check_incremental, kill=True)

    def test_a_cut_leaves_the_data_file_whole(self):
        self.fresh()
        self.first_sides()
        self.run_with(self.link_args())
        self.incremental_changes()
        for point in (300, 900, 1500):
            status, _, err = self.run_with(["--sync"], cut_at=point)
            if status == 2:
                self.assertRegex(err, r"could not be reached|could not be read")
            rows = self.here()
            self.assertTrue(all(len(r) == 10 for r in rows))
            self.assertEqual(len(set(r[0] for r in rows)), len(rows))


class Answers(FaultFixture, unittest.TestCase):
    """What the servers do that a client must not trip over, made to happen."""

    def test_a_put_answered_without_an_etag_fetches_it(self):
        self.fresh()
        self.proxy.strip_put_etags = True
        servers.write_group(self.data, [entry("Alma Anna", "A u. 1"), entry("Bab Béla", "B u. 2")])
        status, out, err = self.run_with(self.link_args())
        self.assertEqual(status, 0, err)
        self.assertIn("sent 2", out)
        self.assertTrue(any(r.startswith("GET ") for r in self.proxy_log), self.proxy_log)
        # Not its own cards received again, nor sent again.
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 0, sent 0, deleted here 0, deleted there 0, conflicts 0", out)
        # An edit here is still sent (the ETag kept is the server's now).
        servers.write_group(self.data, [entry("Alma Anna", "A u. 11"), entry("Bab Béla", "B u. 2")])
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 0, sent 1,", out, err)
        self.assertIn("A u. 11", self.there()[self.href_of("Alma Anna")])
        href = self.href_of("Bab Béla")
        self.peer.put(href, self.there()[href].replace("B u. 2", "B u. 22"))
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 1, sent 0,", out, err)
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 0, sent 0, deleted here 0, deleted there 0, conflicts 0", out)
        self.assert_both_hold_once(["Alma Anna", "Bab Béla"])

    def test_a_sync_with_nothing_changed_is_one_request(self):
        self.fresh()
        self.first_sides()
        self.assertEqual(self.run_with(self.link_args())[0], 0)
        self.run_with(["--sync"])
        self.run_with(["--sync"])
        self.assertEqual(self.proxy_log, ["REPORT /anna/%s/ HTTP/1.1" % self.book_name])

    def test_a_card_of_unreasonable_size_is_refused(self):
        self.fresh()
        self.first_sides()
        self.assertEqual(self.run_with(self.link_args())[0], 0)
        before = self.here()
        self.peer.put(self.book + "huge.vcf", card("Óriás Ottó", "O u. 1", extra="NOTE:" + "x" * (5 << 20)))
        status, out, err = self.run_with(["--sync"])
        self.assertEqual(status, 2)
        self.assertIn("larger than the program takes", err)
        self.assertEqual(self.here(), before)

    def test_a_state_older_than_both_sides_settles_without_a_duplicate_or_a_loss(self):
        # As if the program died after its changes on both sides and before
        # any state was written: the state of before the sync, the data file
        # and the server of after it.
        import glob
        import shutil
        self.fresh()
        self.first_sides()
        self.assertEqual(self.run_with(self.link_args())[0], 0)
        self.incremental_changes()
        state = glob.glob(os.path.join(self.root, "state", "karteko", "sync", "*", "addr0000.dat.state.json"))[0]
        shutil.copy(state, state + ".old")
        status, out, err = self.run_with(["--sync"])
        self.assertEqual(status, 0, err)
        os.replace(state + ".old", state)
        status, out, err = self.run_with(["--sync"])
        self.assertEqual(status, 0, err)
        self.assertIn("conflicts 0", out)
        self.check_incremental()
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 0, sent 0, deleted here 0, deleted there 0, conflicts 0", out)

    def test_a_sync_that_fails_sending_has_changed_nothing_here(self):
        self.fresh()
        self.first_sides()
        self.assertEqual(self.run_with(self.link_args())[0], 0)
        self.incremental_changes()
        with open(os.path.join(self.data, "addr0000.dat"), "rb") as f:
            before = f.read()
        self.proxy.arm(None)
        self.proxy.cut_on = b"PUT "
        process, _ = self.start("--sync")
        out, err = process.communicate(self.server.password + "\n", timeout=120)
        self.assertEqual(process.returncode, 2, out + err)
        self.assertIn("could not be reached", err)
        with open(os.path.join(self.data, "addr0000.dat"), "rb") as f:
            self.assertEqual(f.read(), before)
        self.finish_cleanly()
        self.check_incremental()

    def test_the_data_file_changed_by_another_copy_during_a_sync(self):
        self.fresh()
        self.first_sides()
        self.assertEqual(self.run_with(self.link_args())[0], 0)
        self.peer.put(self.book + "h.vcf", card("Hagyma Hedvig", "H u. 8", uid="h"))

        def another_copy():
            # While the server's answers come, another copy adds an entry.
            servers.write_group(self.data, self.here() + [entry("Idegen Imre", "I u. 9")])

        status, out, err = self.run_with(["--sync"], cut_at=300, on_cut=another_copy)
        self.assertEqual(status, 0, err)
        self.assert_both_hold_once(["Alma Anna", "Bab Béla", "Cékla Cecil", "Dió Dóra", "Eper Edit", "Füge Ferenc",
                                    "Hagyma Hedvig", "Idegen Imre"])



class XandikosAnswers(FaultFixture, unittest.TestCase):
    """Xandikos keeps its connections open: cuts land inside a connection's
    later requests too."""

    server_class = servers.Xandikos
    cut_points = 12

    def test_first_sync_cut_at_many_points(self):
        self.scenario(self.prepare_first, self.check_first, kill=False)

    def test_incremental_sync_killed_at_many_points(self):
        self.scenario(self.prepare_incremental, self.check_incremental, kill=True)

    def test_a_put_refused_with_207_is_not_taken_for_sent(self):
        self.fresh()
        servers.write_group(self.data, [entry("Alma Anna", "A u. 1")])
        self.proxy.spoil_put_cards = True
        status, out, err = self.run_with(self.link_args())
        self.assertEqual(status, 2, out + err)
        self.assertIn("refused a new card (207)", err)
        self.assertEqual(self.names_there(), [])
        self.proxy.spoil_put_cards = False
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 0, sent 1,", out, err)
        self.assert_both_hold_once(["Alma Anna"])
        status, out, err = self.run_with(["--sync"])
        self.assertIn("received 0, sent 0, deleted here 0, deleted there 0, conflicts 0", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
