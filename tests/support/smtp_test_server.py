#!/usr/bin/python3
"""The SMTP server of the mail tests (aiosmtpd), on a free port of 127.0.0.1.

Run with Debian's /usr/bin/python3:
    smtp_test_server.py --log LOG.jsonl --tls starttls|implicit|none [--cert C --key K]
                        --auth required|offered|none [--user U --password P]
It prints the port it listens on and serves until killed. Every login tried and every
message taken is appended to the log as one JSON line:
    {"event": "auth", "tls": bool, "login": ..., "password": ..., "ok": bool}
    {"event": "message", "tls": bool, "mail_from": ..., "rcpt_tos": [...],
     "from": ..., "to": ..., "subject": decoded, "content_language": ...,
     "html": decoded, "charset": ..., "attachments": [{"name": ..., "data": base64}]}
The server accepts a login over a plain connection too, so that a test sees a client
that would send its password unencrypted.
"""
import argparse
import asyncio
import base64
import email
import json
import logging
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
            record = {"event": "message", "tls": secure(server), "mail_from": envelope.mail_from,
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
            return "250 OK"

    kwargs = {"hostname": "karvo-test", "auth_require_tls": False}
    if args.tls == "starttls":
        kwargs["tls_context"] = context
    if args.auth == "none":
        kwargs["auth_exclude_mechanism"] = ["LOGIN", "PLAIN"]
    else:
        kwargs["authenticator"] = authenticator
        kwargs["auth_required"] = args.auth == "required"

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(
        lambda: SMTP(Handler(), **kwargs), host="127.0.0.1", port=0,
        ssl=context if args.tls == "implicit" else None))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    sys.exit(main())
