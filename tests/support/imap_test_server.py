"""An IMAP server for the tests, on 127.0.0.1 only, built on asyncio (RFC 9051's commands that a
mail client needs to log in, list mailboxes and append to one).

Started by the test fixture with Debian's /usr/bin/python3, or by hand to try the program (see
README.md). It listens on a free port (or --port), prints "port <n>" once it accepts connections,
and ends when its standard input does. Each mailbox is a folder of the mail folder; an appended
message is kept there as <n>.eml (the literal's bytes) with <n>.json beside it (its flags).

What it does besides is read from the rules file before every command, so a test can change the
server's mind while it runs:

  {"mailboxes": [["INBOX", ""], ["Skickat", "\\\\Sent"]],    the mailboxes and their attributes
                                                           (default: INBOX, and Sent as \\Sent)
   "refuseAppend": 1}     the first n APPENDs get "NO [SERVERBUG] ..."

Counters count down in the server's memory (test_server_common.Rules).
"""

import asyncio
import base64
import json
import os
import ssl

from test_server_common import Rules, arguments, serve_until_input_ends, server_context

DEFAULT_MAILBOXES = [["INBOX", ""], ["Sent", "\\Sent"]]


def parse_arguments(text):
    """The command's arguments: atoms, quoted strings and a trailing literal size {n}."""
    items = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == " ":
            i += 1
        elif c == '"':
            i += 1
            value = bytearray()
            while i < len(text) and text[i] != '"':
                if text[i] == "\\" and i + 1 < len(text):
                    i += 1
                value += text[i].encode("utf-8")
                i += 1
            items.append(value.decode("utf-8"))
            i += 1
        elif c == "(":
            end = text.index(")", i)
            items.append(text[i:end + 1])
            i = end + 1
        else:
            end = text.find(" ", i)
            end = len(text) if end < 0 else end
            items.append(text[i:end])
            i = end
    return items


class Session:
    def __init__(self, args, rules, context, reader, writer):
        self.args = args
        self.rules = rules
        self.context = context
        self.reader = reader
        self.writer = writer
        self.secure = args.security == "tls"
        self.user = None

    def capabilities(self):
        caps = ["IMAP4rev1", "SPECIAL-USE", "UIDPLUS"]
        if self.args.security == "starttls" and not self.secure:
            caps += ["STARTTLS", "LOGINDISABLED"]
        else:
            caps += ["AUTH=PLAIN"]
        return " ".join(caps)

    async def send(self, line):
        self.writer.write(line.encode("utf-8") + b"\r\n")
        await self.writer.drain()

    def mailboxes(self):
        return self.rules.read().get("mailboxes", DEFAULT_MAILBOXES)

    def logged_in(self, user, password):
        if user == self.args.user and password == self.args.password:
            self.user = user
            return True
        return False

    async def run(self):
        await self.send(f"* OK [CAPABILITY {self.capabilities()}] test server ready")
        while True:
            line = await self.reader.readline()
            if not line:
                return
            text = line.decode("utf-8", "replace").rstrip("\r\n")
            tag, _, rest = text.partition(" ")
            command, _, arguments = rest.partition(" ")
            command = command.upper()
            handler = getattr(self, "do_" + command, None)
            if handler is None:
                await self.send(f"{tag} BAD unknown command")
                continue
            if await handler(tag, arguments) == "close":
                self.writer.close()
                return

    async def do_CAPABILITY(self, tag, arguments):
        await self.send(f"* CAPABILITY {self.capabilities()}")
        await self.send(f"{tag} OK CAPABILITY completed")

    async def do_NOOP(self, tag, arguments):
        await self.send(f"{tag} OK NOOP completed")

    async def do_STARTTLS(self, tag, arguments):
        if self.args.security != "starttls" or self.secure:
            await self.send(f"{tag} BAD STARTTLS not available")
            return
        await self.send(f"{tag} OK Begin TLS negotiation now")
        await self.writer.start_tls(self.context)
        self.secure = True

    async def refuse_in_clear(self, tag):
        if self.args.security == "starttls" and not self.secure:
            await self.send(f"{tag} NO [PRIVACYREQUIRED] Log in after STARTTLS")
            return True
        return False

    async def do_LOGIN(self, tag, arguments):
        if await self.refuse_in_clear(tag):
            return
        items = parse_arguments(arguments)
        if len(items) == 2 and self.logged_in(items[0], items[1]):
            await self.send(f"{tag} OK LOGIN completed")
        else:
            await self.send(f"{tag} NO [AUTHENTICATIONFAILED] Invalid credentials (Failure)")

    async def do_AUTHENTICATE(self, tag, arguments):
        if await self.refuse_in_clear(tag):
            return
        items = arguments.split(" ")
        if items[0].upper() != "PLAIN":
            await self.send(f"{tag} NO unsupported mechanism")
            return
        if len(items) > 1:
            response = items[1]
        else:
            await self.send("+ ")
            response = (await self.reader.readline()).decode("ascii", "replace").strip()
        try:
            _, user, password = base64.b64decode(response).decode("utf-8").split("\0")
        except Exception:
            user, password = None, None
        if user is not None and self.logged_in(user, password):
            await self.send(f"{tag} OK AUTHENTICATE completed")
        else:
            await self.send(f"{tag} NO [AUTHENTICATIONFAILED] Invalid credentials (Failure)")

    async def do_LIST(self, tag, arguments):
        if not self.user:
            await self.send(f"{tag} NO log in first")
            return
        for name, attributes in self.mailboxes():
            await self.send(f'* LIST ({attributes}) "/" "{name}"')
        await self.send(f"{tag} OK LIST completed")

    async def do_APPEND(self, tag, arguments):
        items = parse_arguments(arguments)
        size = int(items[-1].strip("{}+")) if items and items[-1].startswith("{") else None
        if not self.user or size is None:
            await self.send(f"{tag} BAD APPEND without login or literal")
            return
        if not items[-1].endswith("+}"):
            await self.send("+ Ready for literal data")
        data = await self.reader.readexactly(size)
        await self.reader.readline()
        mailbox = items[0]
        flags = [item.strip("()").split() for item in items[1:-1] if item.startswith("(")]
        if self.rules.take("refuseAppend"):
            await self.send(f"{tag} NO [SERVERBUG] The mailbox is locked, try again later")
            return
        if mailbox not in [name for name, _ in self.mailboxes()]:
            await self.send(f"{tag} NO [TRYCREATE] No such mailbox")
            return
        folder = os.path.join(self.args.folder, mailbox)
        os.makedirs(folder, exist_ok=True)
        count = len([n for n in os.listdir(folder) if n.endswith(".eml")]) + 1
        base = os.path.join(folder, str(count))
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump({"flags": flags[0] if flags else [], "user": self.user}, f)
        with open(base + ".eml.part", "wb") as f:
            f.write(data)
        os.replace(base + ".eml.part", base + ".eml")
        await self.send(f"{tag} OK [APPENDUID 1 {count}] APPEND completed")

    async def do_LOGOUT(self, tag, arguments):
        await self.send("* BYE logging out")
        await self.send(f"{tag} OK LOGOUT completed")
        return "close"


def main():
    args = arguments()

    context = server_context(args)
    rules = Rules(args.rules)

    async def serve(reader, writer):
        try:
            await Session(args, rules, context, reader, writer).run()
        except (ConnectionError, asyncio.IncompleteReadError, ssl.SSLError):
            # A client that went away or refused our certificate: the tests read outcomes.
            writer.close()

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(asyncio.start_server(
        serve, host="127.0.0.1", port=args.port, ssl=context if args.security == "tls" else None))
    serve_until_input_ends(loop, server)


if __name__ == "__main__":
    main()
