#!/usr/bin/python3
"""The SMTP server of the mail tests (aiosmtpd), on a free port of 127.0.0.1.

Run with Debian's /usr/bin/python3:
    smtp_test_server.py --log LOG.jsonl --tls starttls|implicit|none [--cert C --key K]
                        --auth required|offered|none [--user U --password P]
                        [--smtputf8] [--data-reply-delay SECONDS] [--read-rate BYTES]
It prints the port it listens on and serves until killed. Every login tried and every
message taken is appended to the log as one JSON line:
    {"event": "auth", "tls": bool, "login": ..., "password": ..., "ok": bool}
    {"event": "message", "tls": bool, "smtputf8": bool, "mail_from": ..., "rcpt_tos": [...],
     "from": ..., "to": ..., "subject": decoded, "content_language": ...,
     "html": decoded, "charset": ..., "attachments": [{"name": ..., "data": base64}]}
The server accepts a login over a plain connection too, so that a test sees a client
that would send its password unencrypted. --smtputf8 offers SMTPUTF8 (without it a
command or a message with a byte beyond ASCII is refused, as a strict server does).
--data-reply-delay logs a message as soon as it has arrived whole and answers it only
that many seconds later, as a slow server that accepts it in the end; each answer to a
message is logged as {"event": "answered"}.
--read-rate makes a slow peer: it takes what the client sends at that many bytes a
second, with a small receive buffer, until a file named LOG.free appears; from then on
it reads as fast as it comes. It logs {"event": "data"} when the client begins a
message (DATA), and {"event": "closed"} when a connection ends.
"""
import argparse
import asyncio
import base64
import email
import json
import logging
import os
import socket
import ssl
import sys
import warnings
from email import policy

from aiosmtpd.smtp import SMTP, AuthResult


def main():
    warnings.simplefilter("ignore")  # aiosmtpd warns of the plain logins the tests want
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--tls", choices=["starttls", "implicit", "none"], default="starttls")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--auth", choices=["required", "offered", "none"], default="required")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--smtputf8", action="store_true")
    parser.add_argument("--data-reply-delay", type=float, default=0.0)
    parser.add_argument("--read-rate", type=float, default=0.0)
    args = parser.parse_args()

    context = None
    if args.tls != "none":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)

    def log(record):
        with open(args.log, "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")

    def secure(server):
        return args.tls == "implicit" or server._tls_protocol is not None

    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        ok = login == args.user and password == args.password
        log({"event": "auth", "tls": secure(server), "login": login, "password": password, "ok": ok})
        return AuthResult(success=ok, handled=False)

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            msg = email.message_from_bytes(envelope.content, policy=policy.default)
            record = {"event": "message", "tls": secure(server), "smtputf8": envelope.smtp_utf8,
                      "mail_from": envelope.mail_from,
                      "rcpt_tos": envelope.rcpt_tos, "from": str(msg["From"]), "to": str(msg["To"]),
                      "subject": str(msg["Subject"]), "content_language": str(msg["Content-Language"]),
                      "html": "", "charset": "", "attachments": []}
            for part in msg.walk():
                if part.is_multipart():
                    continue
                if part.get_filename():
                    record["attachments"].append({"name": part.get_filename(),
                                                  "data": base64.b64encode(part.get_payload(decode=True)).decode()})
                elif part.get_content_type() == "text/html":
                    record["charset"] = part.get_content_charset()
                    record["html"] = part.get_content()
            log(record)
            if args.data_reply_delay > 0:
                await asyncio.sleep(args.data_reply_delay)
            log({"event": "answered"})
            return "250 OK"

    free = args.log + ".free"

    class Peer(SMTP):
        def data_received(self, data):
            super().data_received(data)
            if args.read_rate > 0 and self.transport is not None and not os.path.exists(free):
                # What came is taken in its time before the next read; the transport that
                # read it is the one that reads on (STARTTLS lays another over it).
                transport = self.transport
                transport.pause_reading()
                self.loop.call_later(len(data) / args.read_rate, self._read_on, transport)

        def _read_on(self, transport):
            if not transport.is_closing():
                transport.resume_reading()

        async def smtp_DATA(self, arg):
            log({"event": "data"})
            await super().smtp_DATA(arg)

        def connection_lost(self, error):
            log({"event": "closed"})
            super().connection_lost(error)

    kwargs = {"hostname": "karvo-test", "auth_require_tls": False, "enable_SMTPUTF8": args.smtputf8}
    if args.tls == "starttls":
        kwargs["tls_context"] = context
    if args.auth == "none":
        kwargs["auth_exclude_mechanism"] = ["LOGIN", "PLAIN"]
    else:
        kwargs["authenticator"] = authenticator
        kwargs["auth_required"] = args.auth == "required"

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if args.read_rate > 0:  # the kernel holds little of what the peer has not read yet
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listener.bind(("127.0.0.1", 0))
    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(
        lambda: Peer(Handler(), **kwargs), sock=listener,
        ssl=context if args.tls == "implicit" else None))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    sys.exit(main())
