#pragma once

#include "model/Campaign.h"
#include "model/MailSenderProfile.h"
#include "model/SenderLocalizedClosing.h"
#include "views/compose/ComposeSection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the compose step's sender section, its sender cards and the signature strip show, worked
// out from the campaign, the mail client's senders and closings and the chosen mode. Nothing here
// keeps state or touches a widget: the section builds a model on every change of the campaign or
// the mail service and draws what it says. Every text is already localised.

namespace kestrelay {

class MailService;

// What the section needs of the mail service, as values, so that tables can give any state.
struct SenderMailContext
{
    MailConfiguration configuration;
    QList<SenderLocalizedClosing> closings; // of every sender in every language
    // The addresses (trimmed, lower-cased) of the offered senders that are aliases added in the
    // application rather than addresses the mail client lists itself.
    QStringList customAliasAddresses;
    QString languageCode; // the campaign language

    static SenderMailContext fromService(const MailService &service, const QString &languageCode);
};

// One sender card: a profile the mail client offers, and how the campaign uses it.
struct SenderCardState
{
    MailSenderProfile profile;
    bool selected = false;
    QString selectedAddress; // the matching active sender as the campaign spells it; empty when not selected
    qint64 recipientCount = 0;
    bool hasClosing = false; // in the campaign language
    bool isCustomAlias = false;

    QString choiceAccessibleName;  // "Använd … som avsändare" / "Använd endast … som avsändare"
    QString choiceAccessibleValue; // "Vald" / "Inte vald"
    QString namesHint;             // what pressing the names does in this mode
    QString recipientCountText;    // "… mottagare"
    QString signatureButtonTitle;  // "Redigera signatur" / "Skapa signatur"

    bool operator==(const SenderCardState &) const = default;
};

// The card about recipients whose sender the contact file fixed.
struct LockedSendersCard
{
    static constexpr qsizetype shownAddressLimit = 4;

    bool hasProblem = false;
    QString title;
    QString message;
    QStringList shownAddresses; // only with a problem: the first problem addresses, sorted
    QString moreText;           // "och … till…" when more addresses than shown; else empty

    bool operator==(const LockedSendersCard &) const = default;
};

// The header, switcher and preview of the signature strip under the message body.
struct SignatureStripState
{
    struct SwitcherEntry
    {
        QString text; // the address as the campaign spells it
        QString tag;  // the address trimmed and lower-cased

        bool operator==(const SwitcherEntry &) const = default;
    };

    QString address; // the shown sender as the campaign spells it
    MailSenderProfile profile;
    bool hasClosing = false;
    QString title;        // "Signatur för …" / "Signatur saknas för …"
    QString languageName; // the campaign language's display name
    // With two or more senders the switcher row shows, and the button moves into it.
    bool showsSwitcher = false;
    QList<SwitcherEntry> switcherEntries;
    QString switcherTag; // the entry shown
    QString buttonTitle; // "Redigera signatur" / "Lägg till signatur"
    bool buttonProminent = false;
    // The closing shown in the preview; none hides the preview.
    std::optional<QByteArray> closingRTF;

    bool buttonInHeader() const { return !showsSwitcher; }
    bool operator==(const SignatureStripState &) const = default;
};

// The height of the closing preview: never below 80 px, else the measured height rounded up. A
// newly reported height is taken only when it differs from the kept one by a whole pixel or more,
// so that the preview's own relayout cannot start a loop.
struct SignaturePreviewHeight
{
    static constexpr double minimum = 80;

    static int frameHeight(double measured);
    static bool accepts(double kept, double reported);
};

class SenderSectionModel
{
public:
    SenderSectionModel(Campaign campaign, SenderMailContext mail, SenderSelectionMode mode);

    // The campaign's language, or the user's when the campaign has none; normalised.
    static QString campaignLanguage(const Campaign &campaign);

    const Campaign &campaign() const { return m_campaign; }
    SenderSelectionMode mode() const { return m_mode; }
    const QList<CampaignSender> &activeSenders() const { return m_activeSenders; }

    // Without any profile the section shows only its header and the connection notice.
    bool hasProfiles() const;
    // "Balansera om" is offered from two active senders on.
    bool showsRebalance() const;
    // "En avsändare" / "Flera avsändare".
    static QString modeTitle(SenderSelectionMode mode);
    static QString modeDescription(SenderSelectionMode mode);
    bool showsMultipleSenderHint(bool dismissed) const;
    QList<SenderCardState> cards() const;
    // "Välj minst en avsändare." without an active sender; else the unknown-sender text once
    // when any active sender has no profile; else none.
    std::optional<QString> warning() const;
    // None without a recipient whose sender is locked.
    std::optional<LockedSendersCard> lockedSendersCard() const;
    bool showsTestMailNote() const;

    // At least one active sender, and every one of them offered by the mail client.
    bool isReady() const;
    // The one-line summary: the single sender, "… valda", "Kontrollera Mail" or "Välj".
    QString summaryText() const;

    // The sender the strip shows: the active sender matching `previewSenderAddress` (trimmed,
    // case ignored), else the first; none without active senders. As the campaign spells it.
    std::optional<QString> signaturePreviewSenderAddress(const std::optional<QString> &previewSenderAddress) const;
    // None when there is no sender to show.
    std::optional<SignatureStripState> signatureStrip(const std::optional<QString> &previewSenderAddress) const;
    // The profile the closing editor opens for an address: the mail client's, else a stand-in
    // of the program's own.
    MailSenderProfile closingProfile(const QString &senderAddress) const;

private:
    bool hasClosing(const QString &senderAddress) const;
    bool isKnown(const QString &senderAddress) const;

    Campaign m_campaign;
    SenderMailContext m_mail;
    SenderSelectionMode m_mode;
    QList<CampaignSender> m_activeSenders;
};

} // namespace kestrelay
