"""What the tests' mail servers share: their command line, their certificate, the rules file a
test changes their mind with, and an end that comes with the fixture's.

Imported by smtp_test_server.py and imap_test_server.py from their own folder.
"""

import argparse
import json
import os
import ssl
import sys
import threading


class Rules:
    """The rules file, read again before every command that may answer with a refusal.

    Counters count down in the server's memory; the file only says where they start, and a new
    rules file starts them again.
    """

    def __init__(self, path):
        self.path = path
        self.used = {}
        self.text = None

    def read(self):
        if not self.path or not os.path.exists(self.path):
            return {}
        with open(self.path, encoding="utf-8") as f:
            text = f.read()
        if text != self.text:
            self.text = text
            self.used = {}
        return json.loads(text)

    def take(self, name):
        """True while the rule `name` has occasions left, using one."""
        limit = int(self.read().get(name, 0))
        used = self.used.get(name, 0)
        if used >= limit:
            return False
        self.used[name] = used + 1
        return True


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--security", choices=["starttls", "tls", "none"], default="starttls")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--rules")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    return parser.parse_args()


def server_context(args):
    """The server side of TLS with the fixture's certificate, or None for "none"."""
    if args.security == "none":
        return None
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    return context


def end_with_input(port):
    """Says the port the server listens on; the process ends when the fixture closes our standard
    input (as it does when it goes)."""
    print(f"port {port}", flush=True)

    def wait_for_end():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=wait_for_end, daemon=True).start()


def serve_until_input_ends(loop, server):
    """Serves until the fixture closes our standard input."""
    end_with_input(server.sockets[0].getsockname()[1])
    loop.run_forever()
