"""Contacts servers for the sync tests: Debian's Radicale (with htpasswd
authentication) and Xandikos, each on a free loopback port with a temporary
storage folder, always stopped; a plain HTTP client that plays another
device; and the program's data files written and read as it stores them."""

import http.client
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.parse
import uuid

USER = "anna"
PASSWORD = "s3cret-Pw-\u00e1rv\u00edz"  # never to be found in a file the program writes

_running = []


def _stop_all(*_):
    for server in list(_running):
        server.stop()


def install_signal_handlers():
    """Servers are stopped when the test is killed too."""
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda s, f: (_stop_all(), os._exit(128 + s)))


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError("the server ended at start-up")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("the server did not start listening")


class Server:
    name = "server"
    user = None
    password = None

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="karteko-" + self.name + "-")
        self.port = free_port()
        self.process = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self.log = open(os.path.join(self.folder, "server.log"), "wb")
        self.process = subprocess.Popen(self.command(), stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        _running.append(self)
        try:
            wait_for_port(self.port, self.process)
        except Exception:
            self.stop()
            raise

    def stop(self):
        if self.process is not None:
            if self.process.poll() is None:
                os.killpg(self.process.pid, signal.SIGTERM)
                try:
                    self.process.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(self.process.pid, signal.SIGKILL)
                    self.process.wait()
            self.process = None
            self.log.close()
        if self in _running:
            _running.remove(self)
        shutil.rmtree(self.folder, ignore_errors=True)

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port


class Radicale(Server):
    name = "radicale"
    user = USER
    password = PASSWORD

    def command(self):
        users = os.path.join(self.folder, "users")
        with open(users, "w", encoding="utf-8") as f:
            f.write("%s:%s\n" % (USER, PASSWORD))
        config = os.path.join(self.folder, "config")
        with open(config, "w", encoding="utf-8") as f:
            f.write("[server]\nhosts = 127.0.0.1:%d\n"
                    "[auth]\ntype = htpasswd\nhtpasswd_filename = %s\nhtpasswd_encryption = plain\n"
                    "[storage]\nfilesystem_folder = %s\n"
                    "[logging]\nlevel = warning\n"
                    % (self.port, users, os.path.join(self.folder, "collections")))
        return ["radicale", "-C", config]

    def home(self):
        return "/%s/" % USER


class Xandikos(Server):
    name = "xandikos"

    def command(self):
        return ["xandikos", "-d", os.path.join(self.folder, "root"), "--defaults",
                "-l", "127.0.0.1", "-p", str(self.port)]

    def home(self):
        return "/user/contacts/"


class Peer:
    """Another device: plain HTTP requests to the server."""

    def __init__(self, server):
        self.server = server

    def connection(self):
        return http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=30)

    def request(self, method, path, body=None, headers=None):
        connection = self.connection()
        h = dict(headers or {})
        if self.server.user:
            import base64
            token = base64.b64encode(("%s:%s" % (self.server.user, self.server.password)).encode()).decode()
            h["Authorization"] = "Basic " + token
        if isinstance(body, str):
            body = body.encode("utf-8")
        connection.request(method, urllib.parse.quote(path), body=body, headers=h)
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, dict((k.lower(), v) for k, v in response.getheaders()), data

    def list(self, book):
        """href -> ETag of every card in the book."""
        import xml.etree.ElementTree as ET
        body = ('<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:getetag/></d:prop></d:propfind>')
        status, _, data = self.request("PROPFIND", book, body, {"Depth": "1", "Content-Type": "application/xml"})
        assert status == 207, (status, data)
        cards = {}
        for response in ET.fromstring(data).findall("{DAV:}response"):
            href = urllib.parse.unquote(urllib.parse.urlparse(response.find("{DAV:}href").text).path)
            etag = response.find(".//{DAV:}getetag")
            if href.rstrip("/") != book.rstrip("/") and etag is not None and etag.text:
                cards[href] = etag.text
        return cards

    def cards(self, book):
        """href -> card text of every card in the book."""
        return {href: self.request("GET", href)[2].decode("utf-8") for href in self.list(book)}

    def put(self, path, card, etag=None):
        headers = {"Content-Type": "text/vcard; charset=utf-8"}
        if etag:
            headers["If-Match"] = etag
        status, _, _ = self.request("PUT", path, card, headers)
        assert status in (200, 201, 204), status

    def delete(self, path):
        status, _, _ = self.request("DELETE", path)
        assert status in (200, 204), status

    def make_book(self, path, name):
        body = ('<?xml version="1.0"?><d:mkcol xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav">'
                '<d:set><d:prop><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>'
                '<d:displayname>%s</d:displayname></d:prop></d:set></d:mkcol>' % name)
        status, _, data = self.request("MKCOL", path, body, {"Content-Type": "application/xml"})
        assert status in (200, 201), (status, data)


def card(name, street="", town="", uid=None, extra="", version="3.0"):
    """A card as a phone writes it: structured name and address, a phone number."""
    uid = uid or str(uuid.uuid4())
    lines = ["BEGIN:VCARD", "VERSION:" + version, "UID:" + uid, "FN:" + name,
             "N:%s;;;;" % name]
    if street or town:
        lines.append("ADR;TYPE=home:;;%s;%s;;;" % (street, town))
    lines.append("TEL;TYPE=cell:+36 30 123 4567")
    if extra:
        lines.append(extra)
    lines.append("END:VCARD")
    return "\r\n".join(lines) + "\r\n"


# The data files, as the program stores them: each line rotated (ROT13 on
# the ASCII letters, ROT5 on the digits), in Windows-1250, CR LF.
def _rotate(text):
    out = []
    for c in text:
        if "a" <= c <= "z":
            out.append(chr((ord(c) - 97 + 13) % 26 + 97))
        elif "A" <= c <= "Z":
            out.append(chr((ord(c) - 65 + 13) % 26 + 65))
        elif "0" <= c <= "9":
            out.append(chr((ord(c) - 48 + 5) % 10 + 48))
        else:
            out.append(c)
    return "".join(out)


def write_group(folder, entries, name="addr0000.dat"):
    lines = []
    for entry in entries:
        entry = list(entry) + [""] * (10 - len(entry))
        lines.extend(entry[:10])
    data = b"".join(_rotate(l).encode("cp1250") + b"\r\n" for l in lines)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read_group(folder, name="addr0000.dat"):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    lines = [_rotate(l.decode("cp1250")) for l in data.split(b"\r\n")[:-1]]
    return [tuple(lines[i:i + 10]) for i in range(0, len(lines), 10)]


def entry(name, *address):
    return tuple([name] + list(address) + [""] * (9 - len(address)))
