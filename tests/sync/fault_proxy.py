"""A proxy on loopback between the program and a server that cuts every
connection once a number of bytes has passed (both ways counted, over all
connections), or calls a function then (to kill the program at that point,
or to change its files); it also counts the requests and can leave the ETag
out of the answers to PUT."""

import socket
import threading


class FaultProxy:
    def __init__(self, target_port):
        self.target_port = target_port
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(64)
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        self.passed = 0
        self.cut_at = None   # bytes; None: never
        self.on_cut = None   # called once at the cut instead of cutting (a kill)
        self.cut = True      # False: on_cut is called and the bytes go on
        self.fired = False
        self.requests = []   # the request lines the program sent
        self.cut_on = None  # cut at the first request whose line starts so
        self.strip_put_etags = False  # for a server that closes every connection (one request each)
        self.spoil_put_cards = False  # BEGIN:VCARD of a PUT's card made unreadable
        self.sockets = set()
        self.stopping = False
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def arm(self, cut_at=None, on_cut=None, cut=True):
        with self.lock:
            self.passed = 0
            self.cut_at = cut_at
            self.on_cut = on_cut
            self.cut = cut
            self.fired = False
            self.requests = []
            self.cut_on = None

    def close(self):
        self.stopping = True
        try:
            self.listener.close()
        except OSError:
            pass
        with self.lock:
            for s in list(self.sockets):
                self._shut(s)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    @staticmethod
    def _shut(s):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        try:
            s.close()
        except OSError:
            pass

    def _accept(self):
        while not self.stopping:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            try:
                server = socket.create_connection(("127.0.0.1", self.target_port))
            except OSError:
                self._shut(client)
                continue
            with self.lock:
                self.sockets.update((client, server))
            connection = {"method": None, "head": b"", "head_done": False}
            for a, b in ((client, server), (server, client)):
                threading.Thread(target=self._pump, args=(a, b, client, server, connection), daemon=True).start()

    def _filter(self, data, to_client, connection):
        """Notes the request lines; leaves the ETag out of a PUT's answer."""
        if not to_client and self.spoil_put_cards:
            # Only a PUT carries a card to the server.
            data = data.replace(b"BEGIN:VCARD", b"BEGIN:VCARX")
        if not to_client:
            for line in data.split(b"\r\n"):
                if line.endswith((b" HTTP/1.1", b" HTTP/1.0")) and b" " in line:
                    with self.lock:
                        self.requests.append(line.decode("latin-1"))
                        if self.cut_on and line.startswith(self.cut_on) and self.cut_at is None:
                            self.cut_at = self.passed
                    if connection["method"] is None:
                        connection["method"] = line.split(b" ", 1)[0]
            return data
        if not self.strip_put_etags or connection["method"] != b"PUT" or connection["head_done"]:
            return data
        connection["head"] += data
        end = connection["head"].find(b"\r\n\r\n")
        if end < 0:
            return b""
        head, rest = connection["head"][:end + 4], connection["head"][end + 4:]
        connection["head_done"] = True
        head = b"\r\n".join(l for l in head.split(b"\r\n") if not l.lower().startswith(b"etag:"))
        return head + rest

    def _pump(self, source, sink, client, server, connection):
        to_client = source is server
        while True:
            try:
                data = source.recv(4096)
            except OSError:
                data = b""
            if data:
                data = self._filter(data, to_client, connection)
                if not data:
                    continue
            if not data:
                try:
                    sink.shutdown(socket.SHUT_WR)
                except OSError:
                    pass
                return
            with self.lock:
                cut = None
                action = None
                if self.cut_at is not None and not self.fired and self.passed + len(data) >= self.cut_at:
                    keep = max(0, self.cut_at - self.passed)
                    cut = data[:keep]
                    self.fired = True
                    action = self.on_cut
                    if not self.cut:
                        cut = None
                elif self.fired and self.on_cut is None and self.cut_at is not None:
                    cut = b""
                    action = None
                self.passed += len(data)
            if cut is None and action is not None:
                action()
            if cut is not None:
                try:
                    if cut:
                        sink.sendall(cut)
                except OSError:
                    pass
                if action is not None:
                    action()
                for s in (client, server):
                    self._shut(s)
                return
            try:
                sink.sendall(data)
            except OSError:
                return
