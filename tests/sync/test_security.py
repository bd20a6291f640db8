"""Transport security and the password: TLS to a Radicale started here with
a certificate authority made by the test (trusted through the test's own
environment, never the machine's store), a self-signed certificate pinned by
its fingerprint and refused when it changes, a wrong host name refused; the
password kept in a real Secret Service (gnome-keyring-daemon in the test's
own D-Bus session and home) and found in no file the program wrote."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

# No compiled files beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import servers  # noqa: E402
from servers import entry  # noqa: E402
from test_sync import SyncFixture, KARTEKO  # noqa: E402


def openssl(*args, cwd):
    subprocess.run(["openssl"] + list(args), cwd=cwd, check=True, capture_output=True)


def fingerprint(cert):
    out = subprocess.run(["openssl", "x509", "-noout", "-fingerprint", "-sha256", "-in", cert],
                         check=True, capture_output=True, text=True).stdout
    return out.strip().split("=", 1)[1]


class Certificates:
    """A certificate authority, a server certificate it signed for this
    computer, one it signed for another host, and two self-signed ones."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="karteko-tls-")
        f = self.folder
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                "-days", "2", "-subj", "/CN=Karteko test authority", cwd=f)
        for name, san in (("server", "IP:127.0.0.1,DNS:localhost"), ("elsewhere", "DNS:other.invalid")):
            openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                    "-subj", "/CN=" + name, cwd=f)
            with open(os.path.join(f, name + ".ext"), "w") as ext:
                ext.write("subjectAltName=%s\n" % san)
            openssl("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext", cwd=f)
        for name in ("self1", "self2"):
            openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                    name + ".pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", cwd=f)

    def pair(self, name):
        return os.path.join(self.folder, name + ".pem"), os.path.join(self.folder, name + ".key")

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class TlsRadicale(servers.Radicale):
    certificate = None

    def command(self):
        argv = super().command()
        config = argv[-1]
        cert, key = self.certificate
        with open(config, encoding="utf-8") as f:
            text = f.read().replace("[server]\n", "[server]\nssl = True\ncertificate = %s\nkey = %s\n" % (cert, key))
        with open(config, "w", encoding="utf-8") as f:
            f.write(text)
        return argv

    def restart_with(self, certificate):
        # The same port and storage, another certificate.
        os.killpg(self.process.pid, 15)
        self.process.wait(10)
        self.log.close()
        self.certificate = certificate
        self.start()

    @property
    def url(self):
        return "https://127.0.0.1:%d/" % self.port


class TlsPeer(servers.Peer):
    """The other device over TLS; it does not check the certificate."""

    def connection(self):
        import http.client
        import ssl
        context = ssl.create_default_context()
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
        return http.client.HTTPSConnection("127.0.0.1", self.server.port, timeout=30, context=context)


class Tls(SyncFixture, unittest.TestCase):
    server_class = TlsRadicale

    @classmethod
    def setUpClass(cls):
        cls.certs = Certificates()
        TlsRadicale.certificate = cls.certs.pair("server")
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.certs.remove()

    peer_class = TlsPeer

    def setUp(self):
        if self.server.certificate != self.certs.pair("server"):
            self.server.restart_with(self.certs.pair("server"))
        super().setUp()
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])

    def link_https(self, *extra, env=None, expect=0):
        return self.run_karteko("--link", self.server.url, "--address-book", self.book_name, "--user", servers.USER,
                                *extra, env=env, expect=expect)

    def env_trusting(self, authority):
        env = self.env()
        env["SSL_CERT_FILE"] = authority
        return env

    def test_a_certificate_the_system_does_not_trust_is_refused_with_its_fingerprint(self):
        p = self.link_https(expect=2)
        self.assertIn(fingerprint(self.certs.pair("server")[0]), p.stderr)
        self.assertIn("--trust-certificate", p.stderr)
        self.assertEqual(self.names_there(), [])

    def test_the_authority_of_the_environment_is_trusted(self):
        env = self.env_trusting(os.path.join(self.certs.folder, "ca.pem"))
        p = self.link_https(env=env)
        self.assertIn("sent 1", p.stdout)
        self.assertEqual(self.counts(self.run_karteko("--sync", env=env)), (0, 0, 0, 0, 0))

    def test_a_wrong_host_name_is_refused_even_when_pinned(self):
        self.server.restart_with(self.certs.pair("elsewhere"))
        env = self.env_trusting(os.path.join(self.certs.folder, "ca.pem"))
        p = self.link_https(env=env, expect=2)
        self.assertIn("not trusted", p.stderr)
        pin = fingerprint(self.certs.pair("elsewhere")[0])
        p = self.link_https("--trust-certificate", pin, env=env, expect=2)
        self.assertIn("not trusted", p.stderr)
        self.assertEqual(self.names_there(), [])

    def test_a_pinned_self_signed_certificate_and_another_one_later(self):
        self.server.restart_with(self.certs.pair("self1"))
        pin = fingerprint(self.certs.pair("self1")[0])
        # Colons and case do not matter.
        p = self.link_https("--trust-certificate", pin.replace(":", "").lower())
        self.assertIn("sent 1", p.stdout)
        self.assertEqual(self.counts(self.run_karteko("--sync")), (0, 0, 0, 0, 0))
        self.server.restart_with(self.certs.pair("self2"))
        p = self.run_karteko("--sync", expect=2)
        self.assertIn(fingerprint(self.certs.pair("self2")[0]), p.stderr)
        # Linked again with the new one, it syncs, nothing doubled.
        self.run_karteko("--unlink")
        self.link_https("--trust-certificate", fingerprint(self.certs.pair("self2")[0]))
        self.assertEqual(self.names_there(), ["Egy Ede"])


def keyring_session(root, port):
    """Runs inside the test's own D-Bus session: a keyring of the test's own
    home, the link stores the password there, a sync finds it."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=os.path.join(root, "home"), XDG_STATE_HOME=os.path.join(root, "state"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
               XDG_DATA_HOME=os.path.join(root, "home", ".local", "share"),
               XDG_CACHE_HOME=os.path.join(root, "home", ".cache"))
    daemon = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    try:
        daemon.stdin.write(b"keyring-login")
        daemon.stdin.close()
        # Ready once it owns the Secret Service's name on this bus; asking the
        # bus whether the name has an owner starts nothing.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            owner = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                    "string:org.freedesktop.secrets"], env=env, capture_output=True, text=True)
            if "boolean true" in owner.stdout:
                break
            time.sleep(0.05)
        else:
            print("no keyring came up")
        data = os.path.join(root, "data")
        url = "http://127.0.0.1:%d/" % port
        link = subprocess.run([KARTEKO, "--link", url, "--user", servers.USER, "--password-stdin", data],
                              input=servers.PASSWORD + "\n", capture_output=True, text=True, env=env, timeout=60)
        sync = subprocess.run([KARTEKO, "--sync", data], capture_output=True, text=True, env=env, timeout=60,
                              stdin=subprocess.DEVNULL)
        stored = subprocess.run(["secret-tool", "search", "--all", "--unlock", "server", "Karteko contacts server"],
                                env=env, capture_output=True, text=True)
        print("stored-in-keyring", "secret = " in stored.stdout)
        unlink = subprocess.run([KARTEKO, "--unlink", data], capture_output=True, text=True, env=env, timeout=60)
        after = subprocess.run([KARTEKO, "--sync", data], capture_output=True, text=True, env=env, timeout=60)
        gone = subprocess.run(["secret-tool", "search", "--all", "--unlock", "server", "Karteko contacts server"],
                              env=env, capture_output=True, text=True)
        print("after-unlink-keyring [%s]" % gone.stdout.strip())
        for name, p in (("link", link), ("sync", sync), ("unlink", unlink), ("after", after)):
            print("%s %d %s | %s" % (name, p.returncode, p.stdout.strip(), p.stderr.strip()))
    finally:
        daemon.terminate()
        try:
            daemon.wait(5)
        except subprocess.TimeoutExpired:
            daemon.kill()
            daemon.wait()


class Keyring(SyncFixture, unittest.TestCase):
    server_class = servers.Radicale

    def test_the_password_lives_in_the_keyring_only(self):
        if not (shutil.which("dbus-run-session") and shutil.which("gnome-keyring-daemon")
                and shutil.which("secret-tool")):
            print("no Secret Service can start here: only the --password-stdin path is tested", file=sys.stderr)
            self.skipTest("gnome-keyring-daemon, dbus-run-session or secret-tool missing")
        servers.write_group(self.data, [entry("Egy Ede", "Első u. 1")])
        # The bus itself runs in the test's home too: nothing it might start reaches the machine's.
        p = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--keyring-session",
                            self.root, str(self.server.port)], capture_output=True, text=True, timeout=120,
                           env=dict(self.env(), PATH=os.environ.get("PATH", "")))
        out = p.stdout
        self.assertRegex(out, r"link 0 linked My karteko to .*: received 0, sent 1", out + p.stderr)
        self.assertIn("sync 0 My karteko: received 0, sent 0", out)
        self.assertRegex(out, r"unlink 0 unlinked My karteko")
        self.assertRegex(out, r"after 2 ")
        self.assertIn("stored-in-keyring True", out)
        self.assertIn("after-unlink-keyring []", out)
        # The keyring file is the keyring's own (encrypted) business; every
        # other file is checked in tearDown.
        self.assertTrue(os.path.isdir(os.path.join(self.root, "home", ".local", "share", "keyrings")))

    def assert_no_password_written(self):
        # The keyring daemon's own files hold the password encrypted, by design.
        keyrings = os.path.join(self.root, "home", ".local", "share", "keyrings")
        shutil.rmtree(keyrings, ignore_errors=True)
        super().assert_no_password_written()


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--keyring-session":
        keyring_session(sys.argv[2], int(sys.argv[3]))
        sys.exit(0)
    unittest.main(verbosity=2)
