#!/usr/bin/python3
"""Figures of the sync against a Radicale started here on loopback, whole
processes of the program each time:

  - a first sync that brings 5,000 cards here, against the floor: a plain
    HTTP client fetching the same cards with sync-collection and
    addressbook-multiget (and PROPFIND Depth 1, for comparison);
  - a sync with nothing changed (its time and its requests);
  - a sync of 10 changes among 5,000 (5 there, 5 here);
  - sending new entries (bound by the server), interrupted half way and
    resumed: the cards sent twice are counted.

Usage: bench/sync_figures.py KARTEKO [--cards N] [--send N]
It prints figures and checks nothing against a time."""

import argparse
import base64
import http.client
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
# No compiled files beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "tests", "sync"))
import servers  # noqa: E402
from fault_proxy import FaultProxy  # noqa: E402


def fill_book(server, book, count):
    """The cards written into Radicale's storage before it starts, as a
    phone would have left them (sending 5,000 takes the server minutes)."""
    folder = os.path.join(server.folder, "collections", "collection-root", servers.USER, book)
    os.makedirs(folder)
    with open(os.path.join(folder, ".Radicale.props"), "w") as f:
        json.dump({"tag": "VADDRESSBOOK", "D:displayname": book}, f)
    for i in range(count):
        uid = "bench-%05d" % i
        text = servers.card("Ügyfél %05d" % i, "Fő utca %d" % (i % 200 + 1), "%04d Város" % (1000 + i % 8000),
                            uid=uid, extra="EMAIL:c%05d@example.org" % i)
        with open(os.path.join(folder, uid + ".vcf"), "w", encoding="utf-8") as f:
            f.write(text)


def timed(fn):
    start = time.perf_counter()
    result = fn()
    return time.perf_counter() - start, result


class Bench:
    def __init__(self, karteko, root):
        self.karteko = karteko
        self.root = root
        self.data = os.path.join(root, "data")
        os.makedirs(self.data)
        for sub in ("state", "config", "home", "runtime"):
            os.makedirs(os.path.join(root, sub))
        os.chmod(os.path.join(root, "runtime"), 0o700)

    def env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_"))}
        env.update(XDG_STATE_HOME=os.path.join(self.root, "state"), XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                   XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"), HOME=os.path.join(self.root, "home"))
        env.pop("DISPLAY", None)
        return env

    def run(self, *args, check=True):
        argv = [self.karteko, "--password-stdin"] + list(args) + [self.data]
        p = subprocess.run(argv, input=servers.PASSWORD + "\n", capture_output=True, text=True, env=self.env())
        if check and p.returncode != 0:
            raise SystemExit("%s failed: %s %s" % (argv, p.stdout, p.stderr))
        return p


def floor_fetch(server, book, cards):
    """A plain HTTP client: sync-collection for the list, multiget in batches."""
    auth = "Basic " + base64.b64encode(("%s:%s" % (servers.USER, servers.PASSWORD)).encode()).decode()

    def request(method, path, body, depth):
        c = http.client.HTTPConnection("127.0.0.1", server.port, timeout=600)
        c.request(method, path, body=body.encode(), headers={"Authorization": auth, "Depth": depth,
                                                             "Content-Type": "application/xml"})
        r = c.getresponse()
        data = r.read()
        c.close()
        return data

    listing = request("REPORT", book, '<?xml version="1.0"?><d:sync-collection xmlns:d="DAV:"><d:sync-token/>'
                      '<d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>', "0")
    hrefs = [h for h in re.findall(rb"<href>([^<]+\.vcf)</href>", listing)]
    got = 0
    for i in range(0, len(hrefs), 100):
        body = ('<?xml version="1.0"?><c:addressbook-multiget xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav">'
                '<d:prop><d:getetag/><c:address-data/></d:prop>' +
                "".join("<d:href>%s</d:href>" % h.decode() for h in hrefs[i:i + 100]) + "</c:addressbook-multiget>")
        got += request("REPORT", book, body, "0").count(b"BEGIN:VCARD")
    assert got == cards, (got, cards)


def propfind_all(server, book):
    auth = "Basic " + base64.b64encode(("%s:%s" % (servers.USER, servers.PASSWORD)).encode()).decode()
    c = http.client.HTTPConnection("127.0.0.1", server.port, timeout=600)
    c.request("PROPFIND", book, body=b'<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:getetag/>'
              b'</d:prop></d:propfind>', headers={"Authorization": auth, "Depth": "1",
                                                  "Content-Type": "application/xml"})
    c.getresponse().read()
    c.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("karteko")
    parser.add_argument("--cards", type=int, default=5000)
    parser.add_argument("--send", type=int, default=300)
    args = parser.parse_args()
    servers.install_signal_handlers()
    root = tempfile.mkdtemp(prefix="karteko-sync-bench-")
    server = servers.Radicale()
    try:
        fill_book(server, "big", args.cards)
        server.start()
        book = "/%s/big/" % servers.USER
        url = server.url
        print("Radicale %s on loopback, %d cards" % (
            subprocess.run(["radicale", "--version"], capture_output=True, text=True).stdout.strip(), args.cards))
        # Radicale fills its cache on the first listing: once, before any figure.
        propfind_all(server, book)
        floor, _ = timed(lambda: floor_fetch(server, book, args.cards))
        floor2, _ = timed(lambda: floor_fetch(server, book, args.cards))
        propfind, _ = timed(lambda: propfind_all(server, book))
        bench = Bench(args.karteko, os.path.join(root, "a"))
        first, p = timed(lambda: bench.run("--link", url, "--user", servers.USER, "--address-book", "big"))
        print("first sync, %d cards brought here:   %6.2f s  (%s)" % (args.cards, first, p.stdout.strip()))
        print("plain client, sync-collection + multiget: %6.2f s / %.2f s  (the program: %.2fx)"
              % (floor, floor2, first / min(floor, floor2)))
        print("PROPFIND Depth 1 of getetag alone:   %6.2f s" % propfind)

        proxy = FaultProxy(server.port)
        # The link's address goes through the proxy from here on, to count the requests.
        links = os.path.join(bench.root, "state")
        for folder, _, files in os.walk(links):
            for name in files:
                if name == "links.json":
                    path = os.path.join(folder, name)
                    text = open(path).read().replace(":%d/" % server.port, ":%d/" % proxy.port)
                    open(path, "w").write(text)
                elif name.endswith(".state.json"):
                    path = os.path.join(folder, name)
                    text = open(path).read().replace(":%d/" % server.port, ":%d/" % proxy.port)
                    open(path, "w").write(text)
        proxy.arm(None)
        idle, p = timed(lambda: bench.run("--sync"))
        print("sync with nothing changed:           %6.2f s, %d request(s)  (%s)"
              % (idle, len(proxy.requests), p.stdout.strip()))

        # 10 changes: 5 cards changed there, 5 entries changed here.
        peer = servers.Peer(server)
        for i in range(5):
            href = book + "bench-%05d.vcf" % (i * 7)
            status, headers, body = peer.request("GET", href)
            peer.put(href, body.decode().replace("EMAIL:", "NOTE:changed there\r\nEMAIL:").replace(
                "Fő utca", "Új utca"))
        rows = servers.read_group(bench.data)
        for i in range(5):
            k = (100 + i * 13) % len(rows)
            rows[k] = tuple([rows[k][0], rows[k][1] + " B"] + list(rows[k][2:]))
        servers.write_group(bench.data, rows)
        proxy.arm(None)
        ten, p = timed(lambda: bench.run("--sync"))
        print("sync of 10 changes among %d:       %6.2f s, %d requests  (%s)"
              % (args.cards, ten, len(proxy.requests), p.stdout.strip()))
        proxy.close()

        # Sending new entries: interrupted half way, then resumed.
        send = Bench(args.karteko, os.path.join(root, "b"))
        servers.write_group(send.data, [servers.entry("Új %05d" % i, "Küldött u. %d" % i) for i in range(args.send)])
        proxy = FaultProxy(server.port)
        peer.make_book("/%s/sent/" % servers.USER, "sent")
        argv = [args.karteko, "--password-stdin", "--link", "http://127.0.0.1:%d/" % proxy.port, "--user",
                servers.USER, "--address-book", "sent", send.data]
        proxy.arm(None)
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=send.env(), text=True)
        process.stdin.write(servers.PASSWORD + "\n")
        process.stdin.close()
        while sum(r.startswith("PUT ") for r in proxy.requests) < args.send // 2:
            time.sleep(0.01)
        process.send_signal(signal.SIGINT)
        process.wait()
        interrupted = time.perf_counter() - start
        puts_before = sum(r.startswith("PUT ") for r in proxy.requests)
        proxy.arm(None)
        resumed, p = timed(lambda: send.run("--sync"))
        puts_after = sum(r.startswith("PUT ") for r in proxy.requests)
        on_server = len(peer.list("/%s/sent/" % servers.USER))
        print("sending %d new entries: %d cards in %.2f s before the interruption (%.1f ms a card), the rest in "
              "%.2f s after it" % (args.send, puts_before, interrupted, 1000 * interrupted / max(1, puts_before),
                                   resumed))
        print("  cards on the server %d, PUTs %d (+%d on resuming): cards sent twice: %d"
              % (on_server, puts_before + puts_after, puts_after, puts_before + puts_after - on_server))
        print("  extrapolated to 5,000 new entries: about %.0f s" % (5000 * interrupted / max(1, puts_before)))
        proxy.close()
    finally:
        server.stop()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
