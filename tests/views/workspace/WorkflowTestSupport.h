#pragma once

#include "model/Campaign.h"
#include "views/workspace/CampaignWorkflowContext.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kestrelay::test {

inline const QString annaSender = QStringLiteral("anna@example.com");
inline const QString bertilSender = QStringLiteral("bertil@example.com");

QByteArray rtf(const QString &text);

// A Swedish campaign on the compose step that could be sent now: a subject, a body, the senders
// (each with its test mail) and one pending recipient.
Campaign sendableCampaign(const QStringList &senders = {annaSender});

// What the mail client offers the workflow: sender addresses and closings, looked up the way the
// mail service does (address trimmed and without case, language normalised).
struct FakeMailState
{
    QStringList offeredSenders{annaSender, bertilSender};
    // Normalised address → language → closing RTF.
    QMap<QString, QMap<QString, QByteArray>> closings;
    bool engineRunning = false;
    std::optional<QUuid> activeCampaignID;
    QStringList preferredLanguages{QStringLiteral("sv-SE")};

    // Every offered sender gets a Swedish closing.
    static FakeMailState ready();
    void addClosing(const QString &address, const QString &language, const QString &text);
    CampaignWorkflowContext context() const;
};

} // namespace kestrelay::test
