/*
 * Answers the sender sheet's questions from the mail service and holds the account choice as a
 * key, not as a profile. Each lookup resolves that key against the service's present accounts, so
 * a choice can outlast its account and then resolves to none. A refused alias comes back as a
 * result the view can show.
 */
#include "views/settings/SenderAddressManagerModel.h"

#include "foundation/Error.h"
#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "model/EmailAddress.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString SenderAddressRow::symbol() const
{
    return isAlias ? u"at"_s : u"envelope"_s;
}

QString SenderAddressRow::detail() const
{
    return profile.accountName
        + (isAlias ? uiText(QT_TRANSLATE_NOOP("Kestrelay", " · tillagt i Kestrelay"))
                   : uiText(QT_TRANSLATE_NOOP("Kestrelay", " · hittat i Apple Mail")));
}

QString SenderAddressRow::closingButtonTitle() const
{
    return hasClosing ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera signatur"))
                      : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa signatur"));
}

SenderAddressManagerModel::SenderAddressManagerModel(MailService &mailService, QString languageCode)
    : m_mailService(mailService)
    , m_languageCode(std::move(languageCode))
    , m_seenAccounts(mailService.mailAccounts())
{}

QString SenderAddressManagerModel::accountKey(const MailSenderProfile &account)
{
    return account.accountIdentifier.isEmpty() ? account.accountName : account.accountIdentifier;
}

QList<SenderAddressRow> SenderAddressManagerModel::rows() const
{
    QList<SenderAddressRow> rows;
    for (const MailSenderProfile &profile : m_mailService.configuration().senderProfiles) {
        rows.append({profile, m_mailService.isCustomSenderAlias(profile.address),
                     m_mailService.hasClosing(profile.address, m_languageCode)});
    }
    return rows;
}

QList<MailSenderProfile> SenderAddressManagerModel::accounts() const
{
    return m_mailService.mailAccounts();
}

std::optional<MailSenderProfile> SenderAddressManagerModel::selectedAccount() const
{
    // An account with neither identifier nor name has an empty key too, so without this check
    // "nothing chosen" could match it.
    if (m_selectedAccountKey.isEmpty())
        return std::nullopt;
    for (const MailSenderProfile &account : m_mailService.mailAccounts()) {
        if (accountKey(account) == m_selectedAccountKey)
            return account;
    }
    return std::nullopt;
}

void SenderAddressManagerModel::appear()
{
    const QList<MailSenderProfile> current = accounts();
    m_seenAccounts = current;
    // Tests the key and not selectedAccount(): a key set earlier stays, even if its account is
    // gone.
    if (m_selectedAccountKey.isEmpty() && !current.isEmpty())
        m_selectedAccountKey = accountKey(current.first());
}

void SenderAddressManagerModel::followAccounts()
{
    const QList<MailSenderProfile> current = accounts();
    // Without this return, any signal from the service would preselect the first account again
    // after the user had picked "Välj konto".
    if (current == m_seenAccounts)
        return;
    m_seenAccounts = current;
    // When accounts A and B become A and C, a chosen B gives way to A. When none are left, B's key
    // stays and resolves again if B comes back.
    if (!selectedAccount() && !current.isEmpty())
        m_selectedAccountKey = accountKey(current.first());
}

bool SenderAddressManagerModel::canAdd(const QString &address) const
{
    return selectedAccount().has_value() && isValidEmailAddress(address);
}

SenderAliasAddition SenderAddressManagerModel::addAlias(const QString &address, const QString &displayName)
{
    const std::optional<MailSenderProfile> account = selectedAccount();
    // Neither added nor an error: the view then keeps the typed text and shows no alert.
    if (!account)
        return {};
    try {
        m_mailService.addSenderAlias(address, displayName, *account);
    } catch (const Error &error) {
        return {false, error.description()};
    }
    return {true, std::nullopt};
}

} // namespace kestrelay
