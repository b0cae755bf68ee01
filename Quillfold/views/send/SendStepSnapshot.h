#pragma once

#include "model/Campaign.h"
#include "model/MailSenderProfile.h"
#include "sending/DeliveryPreflightService.h"
#include "views/send/SendStepDerivedData.h"

#include <QList>
#include <QString>

#include <optional>

// Everything the send step's readiness, checklist and confirmation read, as one value taken when
// the screen changes, so that those rules are plain functions over it.

namespace kestrelay {

struct SendStepSnapshot
{
    Campaign campaign;
    // The applied figures, or the empty ones.
    SendStepDerivedData derived;
    bool isPreparationCurrent = false;
    DeliveryPreflightService::State preflightState = DeliveryPreflightService::State::idle();
    // The key of the checks last started, and the key of the present figures.
    QString preflightKey;
    QString contextKey;
    MailConfiguration configuration;
    // The plain text of each active sender's closing in the campaign language, in the order of
    // the active senders; none for a sender without one.
    QList<std::optional<QString>> closingTexts;
    bool engineRunning = false;
    // The campaign language, normalised: its own, else the user's first preferred one.
    QString languageCode;
};

} // namespace kestrelay
