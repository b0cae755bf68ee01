#pragma once

#include "mail/MailService.h"
#include "model/Campaign.h"
#include "platform/Announcer.h"
#include "support/AbsentMailClient.h"
#include "support/DocumentFixture.h"
#include "support/SendingServiceHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace kestrelay::test {

// A recipient after a run: named, with an address, the status given and, for an outcome, the
// message the run left.
Recipient runRecipient(const QString &name, const QString &email, RecipientStatus status);

// A store holding one finished campaign sent from one sender, a mail service with that sender's
// closing, and a sending service over both, through which the recovery actions go.
class RecoveryStoreFixture : public DocumentFixture
{
protected:
    static inline const QString sender = QStringLiteral("anna@work.example");

    RecoveryStoreFixture();

    // A finished campaign with these recipients, not yet stored.
    static Campaign finishedCampaign(const QList<Recipient> &recipients);
    // The message of `recipient` as the run handed it over, with a missing attachment when
    // `withMissingAttachment`: a resend of it is refused.
    void keepMessage(Campaign &campaign, const Recipient &recipient, bool withMissingAttachment = false) const;
    const Campaign &storedCampaign(const QUuid &id) const;

    // Preparing a resend reads closings only.
    AbsentMailClient m_mailClient;
    std::unique_ptr<MailService> m_mail;
    Announcer m_announcer;
    std::unique_ptr<SendingServiceHarness> m_sending;
};

} // namespace kestrelay::test
