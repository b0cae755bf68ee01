#pragma once

#include "mail/MailService.h"
#include "model/Campaign.h"
#include "model/MailSenderProfile.h"
#include "text/MessageRenderer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The texts and conditions of the review step's side column and page header, worked out from the
// campaign, the mail client's state and the shown recipient. Nothing here keeps state or touches
// a widget: the screen builds a model whenever something it shows may have changed and draws
// what the model says, so a change of the connection, a sender or a closing shows at once.
// Every text is already localised.

namespace kestrelay {

// What the screen needs of the mail service, as values, so that tables can give any state.
struct ReviewMailContext
{
    MailService::ConnectionState::Kind connection = MailService::ConnectionState::Kind::unchecked;
    MailConfiguration configuration;
    QList<SenderLocalizedClosing> closings; // of every sender in every language
    QString languageCode;                   // the campaign language

    static ReviewMailContext fromService(const MailService &service, const QString &languageCode);
};

// One card of the blocker list or the missing-variable warning.
struct ReviewBlocker
{
    enum class Kind { missingSender, notConnected, unavailableSender, missingSignature, missingVariables };

    Kind kind;
    QString title;
    QString message;
    QString actionTitle;   // empty: no button
    QString senderAddress; // the sender of the two per-sender cards, as the campaign lists it

    bool operator==(const ReviewBlocker &) const = default;
};

struct ReviewRunLimitTexts
{
    QString included;  // "… av … väntande mottagare ingår i denna omgång."
    QString remaining; // "… återstår till senare omgångar. Gräns per avsändare: …."
};

struct ReviewRecipientDetails
{
    QString text;
    QString accessibleName;
};

struct ReviewSenderLine
{
    enum class Kind { locked, routed };
    Kind kind;
    QString text;
};

struct ReviewNavigation
{
    QString position; // "… av …"
    bool canGoBack = false;
    bool canGoForward = false;
};

struct ReviewHeaderRow
{
    QString label;
    QString value;
    bool emphasized = false;

    bool operator==(const ReviewHeaderRow &) const = default;
};

class ReviewScreenModel
{
public:
    ReviewScreenModel(Campaign campaign, ReviewMailContext mail);

    const Campaign &campaign() const { return m_campaign; }

    std::optional<ReviewRunLimitTexts> runLimit(const std::optional<ReviewRunLimitSummary> &summary) const;
    ReviewRecipientDetails details(const Recipient &recipient) const;
    // None with one active sender and no preferred sender.
    std::optional<ReviewSenderLine> senderLine(const Recipient &recipient) const;
    // In the order they are shown: the missing sender alone; else the connection alone; else the
    // unavailable senders, then the senders without a signature.
    QList<ReviewBlocker> blockers() const;
    static std::optional<ReviewBlocker> variableWarning(qsizetype issueCount);
    static ReviewNavigation navigation(qsizetype index, qsizetype count);
    // The lines of the notice under the navigation; empty when there is nothing to say.
    static QStringList addressNotice(const Recipient &recipient, const RenderedMessage &message);
    QList<ReviewHeaderRow> headerRows(const Recipient &recipient, const MessageVariant &variant,
                                      const RenderedMessage &message) const;

    // Whether the sender has a closing with text in the campaign language; a resend needs none,
    // as its kept messages carry theirs.
    bool hasUsableClosing(const QString &senderAddress) const;
    // Whether the mail client offers the address (trimmed, case ignored).
    bool isKnownSender(const QString &senderAddress) const;
    // The profile the closing editor opens for the sender: the mail client's, else a stand-in.
    MailSenderProfile closingProfile(const QString &senderAddress) const;

private:
    Campaign m_campaign;
    ReviewMailContext m_mail;
};

} // namespace kestrelay
