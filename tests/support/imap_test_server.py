"""An IMAP server for the tests, on 127.0.0.1 only: Twisted's IMAP4 server (twisted.mail.imap4),
a server written by others, so that our client and the tests cannot share a misreading of the
protocol. Here are only its mailboxes, its one account and the rules below.

Started by the test fixture with Debian's /usr/bin/python3 (python3-twisted), or by hand to try the
program (see README.md). It listens on a free port (or --port), prints "port <n>" once it accepts
connections, and ends when its standard input does. Each mailbox is a folder of the mail folder; an
appended message is kept there as <n>.eml (the literal's bytes) with <n>.json beside it (its flags).

What it does besides is read from the rules file before every command that depends on it, so a test
can change the server's mind while it runs:

  {"mailboxes": [["INBOX", ""], ["Skickat", "\\\\Sent"]],    the mailboxes (as written on the wire)
                                                           and their attributes
                                                           (default: INBOX, and Sent as \\Sent)
   "refuseAppend": 1}     the first n APPENDs get "NO [SERVERBUG] ..."

Counters count down in the server's memory (test_server_common.Rules).
"""

import json
import os
import sys

from test_server_common import Rules, arguments, end_with_input

try:
    from twisted.cred import checkers, portal
    from twisted.internet import defer, protocol, reactor, ssl
    from twisted.mail import imap4
    from zope.interface import implementer
    import OpenSSL  # noqa: F401 (Twisted's TLS)
except ImportError as error:
    sys.exit(f"imap_test_server.py needs Twisted with TLS (Debian: python3-twisted): {error}")

DEFAULT_MAILBOXES = [["INBOX", ""], ["Sent", "\\Sent"]]


def wire_name(name):
    return name.encode("imap4-utf-7").decode("ascii")


@implementer(imap4.IMailbox)
class Mailbox:
    """A mailbox of the rules file, kept as a folder named as on the wire."""

    def __init__(self, folder, attributes, user):
        self.folder = folder
        self.attributes = attributes
        self.user = user

    def count(self):
        if not os.path.isdir(self.folder):
            return 0
        return len([n for n in os.listdir(self.folder) if n.endswith(".eml")])

    # LIST shows a mailbox's flags as its attributes.
    def getFlags(self):
        return self.attributes.split()

    def getHierarchicalDelimiter(self):
        return "/"

    def getUIDValidity(self):
        return 1

    def getUIDNext(self):
        return self.count() + 1

    def getUID(self, message):
        return message

    def getMessageCount(self):
        return self.count()

    def getRecentCount(self):
        return 0

    def getUnseenCount(self):
        return 0

    def isWriteable(self):
        return True

    def destroy(self):
        pass

    def requestStatus(self, names):
        return imap4.statusRequestHelper(self, names)

    def addListener(self, listener):
        pass

    def removeListener(self, listener):
        pass

    def addMessage(self, message, flags=(), date=None):
        os.makedirs(self.folder, exist_ok=True)
        base = os.path.join(self.folder, str(self.count() + 1))
        message.seek(0)
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump({"flags": list(flags), "user": self.user}, f)
        with open(base + ".eml.part", "wb") as f:
            f.write(message.read())
        os.replace(base + ".eml.part", base + ".eml")
        return defer.succeed(None)

    def expunge(self):
        return []

    def fetch(self, messages, uid):
        return []

    def store(self, messages, flags, mode, uid):
        return {}


@implementer(imap4.IAccount)
class Account:
    """The one account: the mailboxes the rules file names, as it names them now."""

    def __init__(self, args, rules, user):
        self.args = args
        self.rules = rules
        self.user = user

    def mailboxes(self):
        boxes = {}
        for name, attributes in self.rules.read().get("mailboxes", DEFAULT_MAILBOXES):
            boxes[name] = Mailbox(os.path.join(self.args.folder, name), attributes, self.user)
        return boxes

    def listMailboxes(self, ref, wildcard):
        pattern = imap4.wildcardToRegexp(ref + wildcard, "/")
        # Twisted names mailboxes by their decoded names and writes them on the wire itself.
        return [(imap4.decoder(name.encode("ascii"))[0], box) for name, box in self.mailboxes().items()
                if pattern.match(imap4.decoder(name.encode("ascii"))[0])]

    def select(self, name, readwrite=1):
        return self.mailboxes().get(wire_name(name))

    def isSubscribed(self, name):
        return True

    def create(self, path):
        return False

    def delete(self, name):
        raise imap4.MailboxException("not here")

    def rename(self, old, new):
        raise imap4.MailboxException("not here")

    def subscribe(self, name):
        pass

    def unsubscribe(self, name):
        pass


@implementer(portal.IRealm)
class Realm:
    def __init__(self, args, rules):
        self.args = args
        self.rules = rules

    def requestAvatar(self, avatar_id, mind, *interfaces):
        if imap4.IAccount not in interfaces:
            raise NotImplementedError("IMAP accounts only")
        user = avatar_id.decode("utf-8") if isinstance(avatar_id, bytes) else avatar_id
        return imap4.IAccount, Account(self.args, self.rules, user), lambda: None


class Server(imap4.IMAP4Server):
    """Twisted's server, with the response codes that real servers give where Twisted gives none:
    those of a refused login (RFC 5530), of an append the rules refuse and of a missing mailbox."""

    rules = None

    def _IMAP4Server__ebLogin(self, failure, tag):
        self.sendNegativeResponse(tag, b"[AUTHENTICATIONFAILED] Invalid credentials (Failure)")

    def _IMAP4Server__ebAuthResp(self, failure, tag):
        self.sendNegativeResponse(tag, b"[AUTHENTICATIONFAILED] Invalid credentials (Failure)")

    def _cbAppendGotMailbox(self, mbox, tag, flags, date, message):
        if self.rules.take("refuseAppend"):
            self.sendNegativeResponse(tag, b"[SERVERBUG] The mailbox is locked, try again later")
            return
        # Twisted 22.4 fails on these two itself: a missing mailbox and an append without flags.
        if not mbox:
            self.sendNegativeResponse(tag, b"[TRYCREATE] No such mailbox")
            return
        super()._cbAppendGotMailbox(mbox, tag, flags or (), date, message)


def main():
    args = arguments()
    rules = Rules(args.rules)

    checker = checkers.InMemoryUsernamePasswordDatabaseDontUse()
    checker.addUser(args.user.encode("utf-8"), args.password.encode("utf-8"))
    the_portal = portal.Portal(Realm(args, rules), [checker])
    context = None
    if args.security != "none":
        context = ssl.DefaultOpenSSLContextFactory(args.key, args.cert)

    class ServerFactory(protocol.Factory):
        def buildProtocol(self, address):
            # With STARTTLS, Twisted offers the password mechanisms only once TLS is on.
            if args.security == "starttls":
                server = Server(chal={}, contextFactory=context)
            else:
                server = Server(chal={b"PLAIN": imap4.PLAINCredentials, b"LOGIN": imap4.LOGINCredentials})
            server.portal = the_portal
            server.rules = rules
            server.factory = self
            return server

    factory = ServerFactory()
    if args.security == "tls":
        port = reactor.listenSSL(args.port, factory, context, interface="127.0.0.1")
    else:
        port = reactor.listenTCP(args.port, factory, interface="127.0.0.1")
    end_with_input(port.getHost().port)
    reactor.run()


if __name__ == "__main__":
    main()
