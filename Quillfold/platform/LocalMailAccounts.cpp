/*
 * Reads and writes mail accounts as a JSON object whose "accounts" array holds one object per
 * account. Loading runs from a size-limited read through QJsonDocument to accountFromJson, and
 * saving goes back through accountToJson to an atomic write. In both directions an absent optional
 * matches an absent key, so a value that could not be read is not replaced by an invented one.
 * When the file does not exist, loading saves an example account and returns it.
 */
#include "platform/LocalMailAccounts.h"

#include "foundation/Localization.h"
#include "platform/AtomicFileWrite.h"
#include "platform/RegularFileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A settings file of a few accounts; far more than any person keeps.
constexpr qint64 maxAccountsFileBytes = 4 * 1024 * 1024;

// Only a JSON string counts: an absent key, null or a number gives nullopt, while an empty string
// stays a present, empty value.
std::optional<QString> optionalText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

LocalMailAccount accountFromJson(const QJsonObject &object)
{
    LocalMailAccount account;
    account.identifier = optionalText(object, u"id"_s);
    account.name = optionalText(object, u"name"_s);
    account.fullName = optionalText(object, u"fullName"_s);
    if (const QJsonValue enabled = object.value(u"enabled"_s); enabled.isBool())
        account.enabled = enabled.toBool();
    // Entries that are not strings are dropped one by one, so an array of two strings and a number
    // gives two addresses. An empty array gives a present, empty list, while a missing key leaves
    // nullopt.
    if (const QJsonValue addresses = object.value(u"emailAddresses"_s); addresses.isArray()) {
        QStringList list;
        for (const QJsonValue &address : addresses.toArray()) {
            if (address.isString())
                list.append(address.toString());
        }
        account.emailAddresses = list;
    }
    if (const QJsonValue smtp = object.value(u"smtp"_s); smtp.isObject())
        account.smtp = MailServer::fromJson(smtp.toObject());
    if (const QJsonValue imap = object.value(u"imap"_s); imap.isObject())
        account.imap = MailServer::fromJson(imap.toObject());
    return account;
}

QJsonObject accountToJson(const LocalMailAccount &account)
{
    QJsonObject object;
    if (account.identifier)
        object.insert(u"id"_s, *account.identifier);
    if (account.name)
        object.insert(u"name"_s, *account.name);
    if (account.fullName)
        object.insert(u"fullName"_s, *account.fullName);
    if (account.emailAddresses)
        object.insert(u"emailAddresses"_s, QJsonArray::fromStringList(*account.emailAddresses));
    if (account.enabled)
        object.insert(u"enabled"_s, *account.enabled);
    if (account.smtp)
        object.insert(u"smtp"_s, account.smtp->toJson());
    if (account.imap)
        object.insert(u"imap"_s, account.imap->toJson());
    return object;
}

} // namespace

QString localMailAccountName(const LocalMailAccount &account)
{
    return account.name.value_or(u"Apple Mail"_s);
}

// Accounts without an id share a key when their names are equal, or when both names are missing.
QString localMailAccountKey(const LocalMailAccount &account)
{
    return account.identifier.value_or(localMailAccountName(account));
}

LocalMailAccount exampleLocalMailAccount()
{
    LocalMailAccount account;
    // The id is a constant, so the example has the same key whatever language its name is written
    // in.
    account.identifier = u"7A1C2E64-0B5D-4F4B-9C1E-5D2B8E3F6A10"_s;
    // Written on the first start, in the language the user reads.
    account.name = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exempelkonto"));
    account.fullName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exempel Avsändare"));
    account.emailAddresses = QStringList{uiText(QT_TRANSLATE_NOOP("Kestrelay", "avsandare@example.com"))};
    account.enabled = true;
    return account;
}

QList<LocalMailAccount> loadLocalMailAccounts(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        const QList<LocalMailAccount> example = {exampleLocalMailAccount()};
        // The example serves this run even when the file cannot be written.
        (void)saveLocalMailAccounts(path, example);
        return example;
    }
    const RegularFileBytes file = RegularFileBytes::read(path, maxAccountsFileBytes);
    if (file.failure)
        return {};
    // Bytes that do not parse give a null document, whose object and array are empty, so the loop
    // does not run and the list comes back empty.
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes);
    QList<LocalMailAccount> accounts;
    for (const QJsonValue &value : document.object().value(u"accounts"_s).toArray()) {
        if (value.isObject())
            accounts.append(accountFromJson(value.toObject()));
    }
    return accounts;
}

bool saveLocalMailAccounts(const QString &path, const QList<LocalMailAccount> &accounts)
{
    QJsonArray list;
    for (const LocalMailAccount &account : accounts)
        list.append(accountToJson(account));
    // mkpath creates missing parent folders and also succeeds when they already exist.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // writeFileAtomically returns something true on failure, hence the negation.
    return !writeFileAtomically(path,
                                QJsonDocument(QJsonObject{{u"accounts"_s, list}}).toJson(QJsonDocument::Indented));
}

} // namespace kestrelay
