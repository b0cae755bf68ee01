#pragma once

#include "foundation/Timestamp.h"
#include "store/CampaignStoredState.h"

#include <QString>
#include <QUuid>

// The data the screenshots show: campaigns in every state a screen draws, about twenty contacts
// in three lists, one sender address with a closing. Built as the stored document, so the demo
// store reads it as the application reads the user's data file.

namespace kestrelay::shots {

// The demo sender: an account of the local mail client, and the closing it signs with.
struct DemoSender
{
    static inline const QString accountName = QStringLiteral("Arbete");
    static inline const QString fullName = QStringLiteral("Anna Lind");
    static inline const QString address = QStringLiteral("anna@nordljus.example");
    static inline const QString closing = QStringLiteral("Vänliga hälsningar\nAnna Lind\nNordljus Design");
};

// The campaigns of the demo store, one per state.
struct DemoCampaigns
{
    QUuid draft;
    QUuid ready;
    QUuid scheduled;
    QUuid needsAttention;
    // Ready in the file; a real run over the local mail client is started on it.
    QUuid running;
    // Left running in the file, as by a quit during a run: loading pauses it.
    QUuid paused;
    QUuid completedWithProblems;
    QUuid cancelledWithSent;
};

struct DemoStore
{
    CampaignStoredState state;
    DemoCampaigns campaigns;
};

// Everything dated relative to `now`.
DemoStore makeDemoStore(Timestamp now);

} // namespace kestrelay::shots
