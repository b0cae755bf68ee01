/*
 * Turns a mail server entry between JSON and a struct and decides whether a connection to it may
 * be made. Reading never fails: missing or mistyped values become empty texts, absent options or
 * port 0. problem() later judges the result and returns a text for the user. It relies on
 * securityMode() for the encryption word and on isLoopbackHost() for the one case where no
 * encryption is accepted.
 */
#include "platform/MailServer.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QString textOf(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

// Keeps an empty text apart from an absent one; a value that is not a string counts as absent.
std::optional<QString> optionalTextOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

MailServer MailServer::fromJson(const QJsonObject &object)
{
    MailServer server;
    server.host = textOf(object, u"host"_s).trimmed();
    // A port out of range or not whole stays 0, which problem() reports.
    const double port = object.value(u"port"_s).toDouble(0.0);
    // The range is tested first, so the conversion to int cannot overflow. 587 passes; 587.5
    // becomes 587, differs from the original and is dropped; 70000 fails the range.
    if (port >= 1.0 && port <= 65535.0 && port == double(int(port)))
        server.port = int(port);
    server.security = textOf(object, u"security"_s);
    server.username = textOf(object, u"username"_s);
    server.caFile = optionalTextOf(object, u"caFile"_s);
    server.sentMailbox = optionalTextOf(object, u"sentMailbox"_s);
    return server;
}

QJsonObject MailServer::toJson() const
{
    QJsonObject object{{u"host"_s, host}, {u"port"_s, port}, {u"security"_s, security}, {u"username"_s, username}};
    // Options that are not set get no key at all, so reading the object back gives none again and
    // not an empty text.
    if (caFile)
        object.insert(u"caFile"_s, *caFile);
    if (sentMailbox)
        object.insert(u"sentMailbox"_s, *sentMailbox);
    return object;
}

std::optional<MailServerSecurity> MailServer::securityMode() const
{
    // The comparison is exact: "TLS" in capitals is unknown and ends up in problem().
    if (security == u"tls"_s)
        return MailServerSecurity::tls;
    if (security == u"starttls"_s)
        return MailServerSecurity::starttls;
    if (security == u"none"_s)
        return MailServerSecurity::none;
    return std::nullopt;
}

QString MailServer::displayName() const
{
    // A host with colons gets brackets to keep the port apart: "::1" with port 993 gives
    // "[::1]:993". The connection URL is built from this text too.
    return (host.contains(u':') ? u"["_s + host + u"]"_s : host) + u":"_s + QString::number(port);
}

std::optional<QString> MailServer::problem() const
{
    if (host.isEmpty() || port == 0)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontots server saknar värdnamn eller port."));
    const std::optional<MailServerSecurity> mode = securityMode();
    if (!mode)
        return uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Kontots server har en okänd säkerhet. Ange \"tls\", \"starttls\" eller \"none\"."));
    // Without encryption the password and every message would cross the network readable.
    if (*mode == MailServerSecurity::none && !isLoopbackHost(host))
        return uiFormat(
            QT_TRANSLATE_NOOP("Kestrelay", "Servern %@ kan bara användas med kryptering (\"tls\" eller \"starttls\")."),
            {displayName()});
    return std::nullopt;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (host == u"::1"_s || host == u"[::1]"_s)
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts.first() != u"127"_s)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        // toInt() alone would accept a sign, so the first character must be a digit: "127.0.0.+1"
        // is no loopback address.
        if (!ok || part.isEmpty() || part.size() > 3 || value < 0 || value > 255 || !part.at(0).isDigit())
            return false;
    }
    return true;
}

} // namespace kestrelay
