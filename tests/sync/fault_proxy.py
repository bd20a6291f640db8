"""A proxy on loopback between the program and a server that cuts every
connection once a number of bytes has passed (both ways counted, over all
connections), or calls a function then (to kill the program at that point)."""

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
        self.fired = False
        self.sockets = set()
        self.stopping = False
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def arm(self, cut_at=None, on_cut=None):
        with self.lock:
            self.passed = 0
            self.cut_at = cut_at
            self.on_cut = on_cut
            self.fired = False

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
            for a, b in ((client, server), (server, client)):
                threading.Thread(target=self._pump, args=(a, b, client, server), daemon=True).start()

    def _pump(self, source, sink, client, server):
        while True:
            try:
                data = source.recv(4096)
            except OSError:
                data = b""
            if not data:
                try:
                    sink.shutdown(socket.SHUT_WR)
                except OSError:
                    pass
                return
            with self.lock:
                cut = None
                if self.cut_at is not None and not self.fired and self.passed + len(data) >= self.cut_at:
                    keep = max(0, self.cut_at - self.passed)
                    cut = data[:keep]
                    self.fired = True
                    action = self.on_cut
                elif self.fired and self.on_cut is None and self.cut_at is not None:
                    cut = b""
                    action = None
                self.passed += len(data)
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
