#pragma once

#include "model/Campaign.h"
#include "model/DeliveryRecovery.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// What the recipient recovery view shows and allows after a run: the campaign's recipients under a
// status filter, the user's selection, the lock while a run is active or a schedule is set, and
// whether a resend or a manual confirmation may be offered, and what either action hands the
// sending service. Widget-free; GUI thread only.
//
// The selection is a set of recipient ids. It may hold ids the campaign no longer has, since a
// change of the recipients does not clear it; those ids are never counted and never handed on: the
// store refuses a resend naming an id that is not one of the campaign's recipients.

namespace kestrelay {

class RecoveryModel
{
public:
    // The suppression list's text for an address; none when the address is not on it.
    using SuppressionLookup = std::function<std::optional<QString>(const QString &address)>;

    explicit RecoveryModel(SuppressionLookup suppressionMessage);

    // The campaign shown, a fresh copy whenever it changed. A campaign with another id empties
    // the selection (the view is reused for another campaign); the same campaign with new
    // statuses keeps it.
    void setCampaign(const Campaign &campaign);
    const Campaign &campaign() const { return m_campaign; }
    // A send run of any campaign is active.
    void setRunning(bool running) { m_running = running; }
    bool isRunning() const { return m_running; }

    RecipientStatusFilter filter() const { return m_filter; }
    // Another filter empties the selection, so rows it hides never take part in an action.
    void setFilter(RecipientStatusFilter filter);

    const QSet<QUuid> &selection() const { return m_selection; }
    void setSelection(const QSet<QUuid> &recipientIDs) { m_selection = recipientIDs; }
    // Exactly the visible recipients, replacing any earlier selection.
    void selectVisible();
    void clearSelection() { m_selection.clear(); }

    // The campaign's recipients in stored order that the filter keeps.
    QList<Recipient> visibleRecipients() const;
    // The campaign's recipients in stored order whose id is selected.
    QList<Recipient> selectedRecipients() const;
    // The ids of selectedRecipients(): what the counter counts and the actions hand on.
    QSet<QUuid> actionRecipientIDs() const;
    qsizetype selectedCount() const;

    // A run is active, or the campaign carries a schedule in any state.
    bool isLocked() const;
    // Not locked, something selected, every selected recipient handed over, failed or uncertain,
    // and none of their addresses on the suppression list.
    bool canPrepareResend() const;
    // Not locked, something selected, every selected recipient failed or uncertain.
    bool canConfirmManualSend() const;

    // The resend confirmation's paragraphs: how many recipients the new campaign gets, the
    // warning about duplicates, and, when a selected recipient has no kept message, that the
    // current text, closing and sender are used instead.
    QStringList resendConfirmationParagraphs() const;
    // The paragraphs joined with a blank line.
    QString resendConfirmationMessage() const;

    // What a resend or a manual confirmation hands the sending service: the campaign and the
    // selected recipients it has. None while locked: a run may have started, or a schedule been
    // set, since the confirmation opened.
    struct ActionRequest
    {
        QUuid campaignID;
        QSet<QUuid> recipientIDs;
    };
    std::optional<ActionRequest> actionRequest() const;
    // The action took effect: the selection empties. A refused one keeps it.
    void actionCompleted() { m_selection.clear(); }

private:
    SuppressionLookup m_suppressionMessage;
    Campaign m_campaign;
    bool m_running = false;
    RecipientStatusFilter m_filter = RecipientStatusFilter::all;
    QSet<QUuid> m_selection;
};

} // namespace kestrelay
