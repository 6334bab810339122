#!/usr/bin/python3
"""The web server of the exchange's tests: answers the uploader scripts as the site does.

Run with Debian's /usr/bin/python3:
    web_test_server.py --plan PLAN.json --log LOG.jsonl [--cert CERT --key KEY]
It prints the port it listens on (127.0.0.1) and serves until killed. Every request is
appended to the log as one JSON line: its number (from 1), method, path (its escapes
decoded), the fields as decoded from Windows-1251 (query string and form body, in
order), the content type, the body's length, the client's port (one per connection)
and the request id the client gave in its X-Request-Id header. The plan, read again on
every request, says what to answer:
    {"answers": {"/upload/uploader_log.php": "5", ...},   answer text by path
     "files": {"/home/soft/a.zip": "/tmp/x/a.zip", ...},     a file's bytes by path
     "fail": {"3": "500" | "garbage" | "close" | "stall" | "drop" | "flood" | "trickle" | "slow"},
                                                           what request n meets instead
     "login": "user:password"}             HTTP Basic authentication asked (401 without)
"close" breaks the connection in the middle of the answer; "stall" holds the request
without an answer until the client goes away (or stall_seconds pass); "drop" closes the
connection without a word after reading the request, as a server does that drops a
kept-alive connection just as the next request comes.
A path without an answer is answered with the number of records in DATA (each closed
by "$"), as the site's scripts answer the rows they stored; a GET under /home/soft/
without a file or an answer is answered 404, as a missing download is. An answer goes
in one write with TCP_NODELAY (two writes would wait for the delayed acknowledgement).
"""
import argparse
import base64
import json
import os
import select
import socket
import ssl
import sys
import time
import urllib.parse
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    counter = 0
    lock = threading.Lock()

    def setup(self):
        super().setup()
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.serve(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.serve(self.rfile.read(length) if length else b"")

    def serve(self, body):
        url = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(url.path)
        fields = urllib.parse.parse_qsl(url.query, keep_blank_values=True, encoding="cp1251")
        fields += urllib.parse.parse_qsl(body.decode("latin-1"), keep_blank_values=True, encoding="cp1251")
        with Handler.lock, open(self.server.log_path, "a", encoding="utf-8") as log:
            Handler.counter += 1
            n = Handler.counter
            log.write(json.dumps({"n": n, "method": self.command, "path": path, "fields": fields,
                                  "content_type": self.headers.get("Content-Type") or "",
                                  "body_length": len(body),
                                  "peer": self.client_address[1],
                                  "request_id": self.headers.get("X-Request-Id") or ""},
                                 ensure_ascii=False) + "\n")
        plan = {}
        if os.path.exists(self.server.plan_path):
            with open(self.server.plan_path, encoding="utf-8") as f:
                plan = json.load(f)
        fail = plan.get("fail", {}).get(str(n))
        status, text = 200, None
        login = plan.get("login")
        if login and self.headers.get("Authorization") != "Basic " + base64.b64encode(login.encode()).decode():
            payload = b"Unauthorized"
            self.wfile.write(b"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"upload\"\r\n"
                             b"Content-Length: %d\r\n\r\n" % len(payload) + payload)
            self.wfile.flush()
            return
        if fail == "close":  # the connection breaks in the middle of the answer
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n12")
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if fail == "stall":
            self.hold(float(plan.get("stall_seconds", 5)))
            self.close_connection = True
            return
        if fail == "drop":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if fail == "flood":
            self.flood(int(plan.get("flood_bytes", 256 << 20)))
            return
        if fail == "slow":  # the answer comes, but only after stall_seconds
            time.sleep(float(plan.get("stall_seconds", 5)))
        if fail == "500":
            status, text = 500, "1"
        elif fail == "garbage":
            text = "<html><body>Fatal error</body></html>"
        served = plan.get("files", {}).get(path)
        if text is None and served is not None:
            with open(served, "rb") as f:
                payload = f.read()
            head = ("HTTP/1.1 %d %s\r\nContent-Type: application/zip\r\nContent-Length: %d\r\n\r\n"
                    % (status, "OK" if status == 200 else "Error", len(payload))).encode("ascii")
            self.wfile.write(head)
            if fail == "trickle":
                self.trickle(payload, float(plan.get("stall_seconds", 5)))
                return
            self.wfile.write(payload)
            self.wfile.flush()
            return
        if text is None:
            text = plan.get("answers", {}).get(path)
        if text is None and self.command == "GET" and path.startswith("/home/soft/"):
            status, text = 404, "Not Found"
        if text is None:
            data = [v for k, v in fields if k.upper() == "DATA"]
            text = str(data[-1].count("$")) if data else "0"
        payload = text.encode("cp1251", errors="replace")
        head = ("HTTP/1.1 %d %s\r\nContent-Type: text/html; charset=windows-1251\r\nContent-Length: %d\r\n\r\n"
                % (status, "OK" if status == 200 else "Error", len(payload))).encode("ascii")
        self.wfile.write(head + payload)
        self.wfile.flush()

    def flood(self, limit):
        """An answer without end, as a broken or hostile server sends: digits until the
        client goes away or limit bytes went."""
        self.close_connection = True
        chunk = b"1" * 65536
        sent = 0
        try:
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=windows-1251\r\n"
                             b"Connection: close\r\n\r\n")
            while sent < limit:
                self.wfile.write(chunk)
                sent += len(chunk)
        except (OSError, ssl.SSLError):
            pass

    def trickle(self, payload, seconds):
        """The body two bytes every tenth of a second, as a server on a failing line
        sends it, until the client goes away or the seconds pass; then the connection
        closes, the body short."""
        self.close_connection = True
        end = time.monotonic() + seconds
        try:
            for at in range(0, len(payload), 2):
                if time.monotonic() >= end:
                    break
                self.wfile.write(payload[at:at + 2])
                self.wfile.flush()
                time.sleep(0.1)
        except (OSError, ssl.SSLError):
            pass

    def hold(self, seconds):
        """Waits without answering until the client closes the connection (a killed
        client) or the seconds pass."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            readable, _, _ = select.select([self.connection], [], [], 0.05)
            if readable:
                try:
                    if not self.connection.recv(1):
                        return
                except (OSError, ssl.SSLError):
                    return


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plan", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    # Threads: a stalled request does not hold up the client's next connection.
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.plan_path, server.log_path = args.plan, args.log
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
