#pragma once

#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/Announcer.h"
#include "support/AbsentMailClient.h"
#include "views/review/ReviewPreviewModel.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrelay::test {

// The two senders the review tests send from.
inline const QString anna = QStringLiteral("anna@work.example");
inline const QString bo = QStringLiteral("bo@work.example");

QByteArray rtf(const QString &text);
Recipient recipient(const QString &name, const QString &email, RecipientStatus status = RecipientStatus::pending);
// A Swedish campaign sending "Hej {{Name}}" / "Hej {{Name}} på {{Company}}." from the senders,
// with the recipients spread over them.
Campaign campaignWith(const QStringList &senders, const QList<Recipient> &recipients);
QString plainBody(const RenderedMessage &message);
// A mail service that is connected to nothing and starts without closings.
MailService::Options closingsOnly();

// A campaign the test edits in place, a mail service holding closings, and the model over both.
class ReviewPreviewFixture : public ::testing::Test
{
protected:
    ReviewPreviewFixture();

    // The names of the recipients of the preview plan, in order.
    QStringList planNames() const;
    QString selectedName() const;
    QList<qint64> planVariants() const;

    Campaign campaign;
    AbsentMailClient mailClient;
    MailService mail;
    Announcer announcer;
    ReviewPreviewModel model;
};

} // namespace kestrelay::test
