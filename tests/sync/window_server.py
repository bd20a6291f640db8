"""Runs a window test of the sync against a Radicale of its own on loopback:
the server started (htpasswd authentication, a temporary storage folder with
a large book written straight into it; another over TLS with a self-signed
certificate), the test program run with the
server's address in its environment and its own state folder, and no session
bus (the password then stays in memory), the server always stopped."""

import base64
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import servers  # noqa: E402

# 2,000 in the suite, for its wall time; KARTEKO_SYNC_BIG_CARDS=5000 for the figure in the README.
BIG_CARDS = int(os.environ.get("KARTEKO_SYNC_BIG_CARDS", "2000"))


def write_big_book(server):
    """A book of BIG_CARDS cards in Radicale's own storage layout."""
    book = os.path.join(server.folder, "collections", "collection-root", servers.USER, "big")
    os.makedirs(book)
    with open(os.path.join(book, ".Radicale.props"), "w", encoding="utf-8") as f:
        f.write('{"D:displayname": "Big", "tag": "VADDRESSBOOK"}')
    for i in range(BIG_CARDS):
        uid = str(uuid.UUID(int=i + 1))
        with open(os.path.join(book, uid + ".vcf"), "w", encoding="utf-8", newline="") as f:
            f.write("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%s\r\nFN:Person %05d\r\nN:%05d;Person;;;\r\n"
                    "ADR:;;Street %d;Town;;%04d;\r\nEND:VCARD\r\n" % (uid, i, i, i, 1000 + i % 9000))


class SelfSignedRadicale(servers.Radicale):
    """Radicale over TLS with a self-signed certificate the system does not trust."""
    name = "radicale-tls"

    def command(self):
        argv = super().command()
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "tls.key", "-out",
                        "tls.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                        "subjectAltName=IP:127.0.0.1"], cwd=self.folder, check=True, capture_output=True)
        self.fingerprint = subprocess.run(
            ["openssl", "x509", "-noout", "-fingerprint", "-sha256", "-in", "tls.pem"], cwd=self.folder,
            check=True, capture_output=True, text=True).stdout.strip().split("=", 1)[1]
        with open(argv[-1], encoding="utf-8") as f:
            text = f.read().replace("[server]\n", "[server]\nssl = True\ncertificate = %s\nkey = %s\n" % (
                os.path.join(self.folder, "tls.pem"), os.path.join(self.folder, "tls.key")))
        with open(argv[-1], "w", encoding="utf-8") as f:
            f.write(text)
        return argv

    @property
    def url(self):
        return "https://127.0.0.1:%d/" % self.port


def keyring_session(program):
    """Inside a D-Bus session of the test's own: a gnome-keyring-daemon over a
    home of its own, then the keyring's test function."""
    root = tempfile.mkdtemp(prefix="karteko-syncwin-keyring-")
    env = dict(os.environ)
    env.update(HOME=os.path.join(root, "home"), XDG_DATA_HOME=os.path.join(root, "home", ".local", "share"),
               XDG_CACHE_HOME=os.path.join(root, "home", ".cache"), KARTEKO_TEST_KEYRING="1")
    os.makedirs(env["XDG_DATA_HOME"])
    daemon = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    try:
        daemon.stdin.write(b"keyring-login")
        daemon.stdin.close()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            probe = subprocess.run(["secret-tool", "search", "--all", "probe", "probe"], env=env, capture_output=True)
            if probe.returncode in (0, 1) and b"not activatable" not in probe.stderr:
                break
            time.sleep(0.1)
        return subprocess.run([program, "keyringRemembersThePassword"], env=env).returncode
    finally:
        daemon.terminate()
        try:
            daemon.wait(5)
        except subprocess.TimeoutExpired:
            daemon.kill()
            daemon.wait()
        shutil.rmtree(root, ignore_errors=True)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--keyring-session":
        return keyring_session(sys.argv[2])
    servers.install_signal_handlers()
    program = sys.argv[1]
    with servers.Radicale() as server, SelfSignedRadicale() as tls:
        write_big_book(server)
        # The server reads the book it was given once (its own cache), before
        # the test measures the program.
        started = time.monotonic()
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=240)
        token = base64.b64encode(("%s:%s" % (servers.USER, servers.PASSWORD)).encode()).decode()
        connection.request("PROPFIND", "/%s/big/" % servers.USER,
                           body=b'<?xml version="1.0"?><D:propfind xmlns:D="DAV:"><D:prop><D:getetag/></D:prop>'
                                b'</D:propfind>',
                           headers={"Depth": "1", "Content-Type": "application/xml", "Authorization": "Basic " + token})
        status = connection.getresponse().status
        connection.close()
        print("the server read the book of %d cards in %.1f s (%d)" % (BIG_CARDS, time.monotonic() - started, status))
        state = tempfile.mkdtemp(prefix="karteko-syncwin-state-")
        try:
            env = dict(os.environ)
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            env.pop("SSL_CERT_FILE", None)
            env.update({
                "KARTEKO_TEST_SERVER": server.url,
                "KARTEKO_TEST_USER": servers.USER,
                "KARTEKO_TEST_PASSWORD": servers.PASSWORD,
                "KARTEKO_TEST_BIG_CARDS": str(BIG_CARDS),
                "KARTEKO_TEST_TLS_SERVER": tls.url,
                "KARTEKO_TEST_TLS_FINGERPRINT": tls.fingerprint,
                "XDG_STATE_HOME": state,
                "QT_QPA_PLATFORM": "offscreen",
                "QT_QPA_OFFSCREEN_NO_GLX": "1",
            })
            status = subprocess.run([program] + sys.argv[2:], env=env).returncode
            # The password in a real Secret Service: a session bus and a keyring of the test's own.
            if not sys.argv[2:] or "keyringRemembersThePassword" in sys.argv[2:]:
                if shutil.which("dbus-run-session") and shutil.which("gnome-keyring-daemon") and \
                        shutil.which("secret-tool"):
                    status = status or subprocess.run(
                        ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--keyring-session",
                         program], env=env).returncode
                else:
                    print("no Secret Service can start here: the keyring's test is left out")
            return status
        finally:
            shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
