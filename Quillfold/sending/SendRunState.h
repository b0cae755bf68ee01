#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace kestrelay {

// What the screens show of sending: the state of the send run as one value. A run's figures stay
// after it ended, until the next one starts: completed, total and lastError still tell of the last
// run.
struct SendRunState
{
    // A run is active, from a successful start until it finished.
    bool running = false;
    // The active run waits for the user to resume.
    bool paused = false;
    // Plan items finished in the run, whatever their outcome, out of total.
    qint64 completed = 0;
    qint64 total = 0;
    // Display name of the recipient being handled; empty between runs.
    QString currentRecipientName;
    // One line telling what sending does now, in the interface language.
    QString phaseText;
    // The last problem to show the user.
    std::optional<QString> lastError;
    // The campaign of the active run.
    std::optional<QUuid> activeCampaignID;

    // completed / total; 0 while total is 0.
    double progress() const { return total == 0 ? 0.0 : double(completed) / double(total); }
    // A run of this campaign is active.
    bool isRunning(const QUuid &campaignID) const { return running && activeCampaignID == campaignID; }

    bool operator==(const SendRunState &) const = default;
};

} // namespace kestrelay
