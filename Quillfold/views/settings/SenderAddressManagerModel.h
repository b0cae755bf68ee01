#pragma once

#include "model/MailSenderProfile.h"

#include <QList>
#include <QString>

#include <optional>

// What the sender address manager shows and does, without its widgets: the rows of the mail
// service's senders (alias or found in the mail client, with or without a closing in the sheet's
// language), the account chosen for a new alias and the rules that preselect it, and adding an
// alias. Everything is read from the mail service when asked; the model keeps only the chosen
// account's key and the accounts it last saw. GUI thread only; the service outlives the model.

namespace kestrelay {

class MailService;

struct SenderAddressRow
{
    MailSenderProfile profile;
    bool isAlias = false;    // added in the program, not found in the mail client
    bool hasClosing = false; // in the sheet's language

    QString symbol() const;
    // The account name, then " · tillagt i Kestrelay" or " · hittat i Apple Mail".
    QString detail() const;
    // "Redigera signatur" or "Skapa signatur".
    QString closingButtonTitle() const;

    bool operator==(const SenderAddressRow &) const = default;
};

// The outcome of "Lägg till adress".
struct SenderAliasAddition
{
    bool added = false;
    // The error's description when the mail service refused the alias.
    std::optional<QString> error;
};

class SenderAddressManagerModel
{
public:
    SenderAddressManagerModel(MailService &mailService, QString languageCode);

    const QString &languageCode() const { return m_languageCode; }

    // The account key: the identifier, or the name when there is none, both as stored.
    static QString accountKey(const MailSenderProfile &account);

    // In the order the mail service publishes its configuration.
    QList<SenderAddressRow> rows() const;
    // The mail client's accounts, one profile each.
    QList<MailSenderProfile> accounts() const;

    const QString &selectedAccountKey() const { return m_selectedAccountKey; }
    void setSelectedAccountKey(const QString &key) { m_selectedAccountKey = key; }
    // The first account whose key is the selected key; none for an empty key or a gone account.
    std::optional<MailSenderProfile> selectedAccount() const;

    // When the sheet comes on screen: the first account unless one is chosen.
    void appear();
    // After the mail service changed: when its accounts differ from the ones last seen and the
    // chosen one is gone, the first account (the key stays when none is left).
    void followAccounts();

    // "Lägg till adress" is enabled: an account is chosen and the address is valid.
    bool canAdd(const QString &address) const;
    // Adds the alias to the chosen account; without one it does nothing.
    SenderAliasAddition addAlias(const QString &address, const QString &displayName);

private:
    MailService &m_mailService;
    QString m_languageCode;
    QString m_selectedAccountKey;
    QList<MailSenderProfile> m_seenAccounts;
};

} // namespace kestrelay
