"""An SMTP server for the tests, on 127.0.0.1 only, built on aiosmtpd.

Started by the test fixture with Debian's /usr/bin/python3 (a python3 earlier on PATH may lack
aiosmtpd), or by hand to try the program (see README.md). It listens on a free port (or --port),
prints "port <n>" once it accepts connections, and ends when its standard input does. It keeps
every accepted message in the mail folder as <n>.eml (the bytes after DATA) with <n>.json beside
it (the envelope). What it does besides is read from the rules file before every command that
may answer with a refusal, so a test can change the server's mind while it runs:

  {"refuseRecipients": {"address": "550 5.1.1 reply"},   refused at RCPT
   "transientData": 1,        the first n messages get 451 after their data
   "dropMidData": 1,          the first n transfers lose their connection halfway through DATA
   "refuseMail": "451 4.3.0 reply",                      every MAIL FROM answered so
   "stallData": true}         DATA is read but never answered (until the client gives up)

Counters count down in the server's memory (test_server_common.Rules).
"""

import asyncio
import json
import os
import logging
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

from test_server_common import Rules, arguments, serve_until_input_ends, server_context


class Handler:
    def __init__(self, folder, rules):
        self.folder = folder
        self.rules = rules
        self.count = len([n for n in os.listdir(folder) if n.endswith(".eml")])

    async def handle_MAIL(self, server, session, envelope, address, options):
        reply = self.rules.read().get("refuseMail")
        if reply:
            return reply
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        refused = self.rules.read().get("refuseRecipients", {})
        if address.lower() in refused:
            return refused[address.lower()]
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.rules.take("transientData"):
            return "451 4.3.0 Try again later"
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "user": session.auth_data.login.decode() if session.auth_data else None}, f)
        # The message appears whole or not at all to a test reading the folder.
        os.replace(base + ".eml.part", base + ".eml")
        return "250 2.0.0 Accepted"


class TestSMTP(SMTP):
    def __init__(self, *args, rules=None, **kwargs):
        super().__init__(*args, **kwargs)
        self.rules = rules

    async def smtp_DATA(self, arg):
        if self.envelope.rcpt_tos and self.rules.take("dropMidData"):
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            await self._reader.readuntil(b"\r\n")
            self.transport.close()
            return
        if self.envelope.rcpt_tos and self.rules.read().get("stallData"):
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            while True:
                line = await self._reader.readuntil(b"\r\n")
                if line == b".\r\n":
                    break
            open(os.path.join(self.rules.folder, "stalled"), "w").close()
            await asyncio.sleep(3600)
            return
        await super().smtp_DATA(arg)


def main():
    # The tests read outcomes, not the server's log: refused handshakes and dropped connections
    # are what many of them are about.
    logging.disable(logging.CRITICAL)
    warnings.simplefilter("ignore")
    args = arguments()

    context = server_context(args)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
              and auth_data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    rules = Rules(args.rules)
    rules.folder = args.folder
    handler = Handler(args.folder, rules)

    def factory():
        options = dict(rules=rules, authenticator=authenticate, auth_required=bool(args.user),
                       hostname="smtp.test", enable_SMTPUTF8=True)
        if args.security == "starttls":
            options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
        else:
            # Implicit TLS is already encrypted; "none" is only for loopback tests of the refusal.
            options.update(auth_require_tls=False)
        return TestSMTP(handler, **options)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, host="127.0.0.1", port=args.port, ssl=context if args.security == "tls" else None))
    serve_until_input_ends(loop, server)


if __name__ == "__main__":
    main()
