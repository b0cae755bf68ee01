#pragma once

#include "model/MailSenderProfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// What the workflow rules need besides the campaign: the senders the mail client offers, the
// closings, whether (and which campaign) the send engine is sending, and the user's preferred
// languages, which give the campaign language when the campaign names none. A plain value read
// afresh for each question, so the rules always see the services' current state.

namespace kestrelay {

class MailService;
struct SendRunState;

struct CampaignWorkflowContext
{
    // The RTF of a sender's closing in a language; absent when there is none. Addresses and
    // language codes in any form: the lookup normalises them.
    using ClosingLookup =
        std::function<std::optional<QByteArray>(const QString &senderAddress, const QString &languageCode)>;

    MailConfiguration configuration;
    ClosingLookup closingRTF; // none: no sender has a closing
    bool engineRunning = false;
    std::optional<QUuid> activeCampaignID;
    QStringList preferredLanguages; // most preferred first

    // The services' state now. The closing lookup asks `mail` when called, so the value must not
    // outlive it.
    static CampaignWorkflowContext fromServices(const MailService &mail, const SendRunState &run,
                                                const QStringList &preferredLanguages);
};

} // namespace kestrelay
