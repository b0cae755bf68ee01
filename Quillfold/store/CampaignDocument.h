#pragma once

#include "contacts/ContactList.h"
#include "model/Campaign.h"
#include "model/ImportSummary.h"
#include "store/CampaignBinding.h"
#include "store/CampaignDocumentChange.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// One open campaign, as its screens see it: the one thing the workspace, its steps and their
// models hold instead of the store. It reads the campaign, writes every edit the screens make to
// it, and tells them what changed.
//
// Changes: the document follows the store's changed(StoreChange) and answers only those that touch
// its campaign (or the contact lists and suppression list its screens show beside it, or the
// other campaigns as a whole) with one
// changed(CampaignParts), the parts compared against the campaign as last announced. A change of
// another campaign, or of nothing its screens read, emits nothing. A change the store names as one
// of the recipients' outcomes (a send run's) is announced as the recipients and the run without
// comparing anything, so that it costs the same in a campaign of any size.
//
// Pending typing: an editor, a subject field or the title field keeps what is typed until its own
// pause ends, then writes it through setTitle(), setSubject() or setBody(). Each registers with
// addPendingEdits() a function that writes what it still holds. commit() is the one way a step
// change, a campaign switch and quitting make them write: it runs every registered function,
// gathers their writes on a working copy of the campaign, and stores that copy once when it
// differs from the stored campaign. A commit with nothing pending writes nothing.
//
// Holds the store weakly, like the binding: once the store or the campaign is gone, reads give
// the binding's fallback and writes are dropped. GUI thread only.

namespace kestrelay {

class CampaignStore;
class StoreChange;

class CampaignDocument : public QObject
{
    Q_OBJECT

public:
    CampaignDocument(CampaignStore &store, const QUuid &campaignID, QObject *parent = nullptr);
    ~CampaignDocument() override;

    const QUuid &campaignID() const { return m_binding.campaignID(); }
    // A copy of the stored campaign, else a new campaign that is never stored (see
    // CampaignStore::boundCampaign): compare its id with campaignID() to tell.
    Campaign campaign() const { return m_binding.value(); }
    bool exists() const;
    // Whole-campaign writes (the step, a corrected field), as CampaignBinding::setValue.
    void setCampaign(const Campaign &value) const { m_binding.setValue(value); }

    // --- Typed text. Outside a commit each writes at once; the same text again writes nothing.
    void setTitle(const QString &title);
    // `variantID` is the campaign's own id for the main message.
    void setSubject(const QUuid &variantID, const QString &subject);
    void setBody(const QUuid &variantID, const QByteArray &bodyRTF);

    // --- Pending typing
    // `write` writes what `holder` still holds, through the setters above; it is called by every
    // commit() until `holder` is destroyed or removePendingEdits() is called for it.
    void addPendingEdits(QObject *holder, std::function<void()> write);
    void removePendingEdits(QObject *holder);
    // Makes every holder write what it holds, and stores the result in one write.
    void commit();
    bool isCommitting() const { return m_working.has_value(); }

    // --- Edits of the campaign (see CampaignStore for what each does)
    void update(const std::function<void(Campaign &)> &mutation);
    // Throws AttachmentFileError, as CampaignStore::addAttachments.
    void addAttachments(const QStringList &filePaths);
    // Where copyIntoAttachments() puts new copies for this campaign; empty once the store is gone.
    QString attachmentsDirectory() const;
    // Attaches copies made by copyIntoAttachments() on another thread, as
    // CampaignStore::attachCopiedFiles; once the store or the campaign is gone the copies are
    // removed and false is returned.
    bool attachCopiedFiles(const QList<AttachmentRecord> &copies);
    void removeAttachment(const QUuid &attachmentID);
    void setSingleSender(const QString &address);
    void setSenderSelected(const QString &address, bool selected);
    void setSenderPlan(const QStringList &addresses, bool replacing);
    void rebalanceSenderAssignments();
    // A closing changed: every campaign that sends from the address needs a new test mail.
    void clearSenderTestDates(const QString &senderAddress);
    // Drops the schedule (the campaign becomes ready, or a draft while test mails are missing).
    void cancelSchedule();
    // Writes the store's file now, as CampaignStore::saveNow.
    void saveNow();
    // Gives the campaign the list's members as recipients (see ContactRegister::applyContactList).
    ImportSummary applyContactList(const QUuid &listID, bool replace);
    // The campaign's recipients, samples left out, as a new list named `name`; none (and no list
    // made) when it has no other recipient or is gone.
    std::optional<QUuid> saveRecipientsAsList(const QString &name);
    // The campaign's sendable recipients added to the register (contacts already there stay as
    // they are) and to the list.
    void addRecipientsToList(const QUuid &listID);

    // --- What the screens show beside the campaign
    QList<ContactList> contactLists() const;
    // Every campaign of the store, in store order, this one included; empty once the store is
    // gone. Copies that share their data, cheap to hand to background work.
    QList<Campaign> campaigns() const;
    std::optional<QString> suppressionMessage(const QString &address) const;

signals:
    // What one store operation changed for this campaign's screens; never empty.
    void changed(kestrelay::CampaignParts parts);

private:
    void storeChanged(const StoreChange &change);
    Campaign &working();

    QPointer<CampaignStore> m_store;
    CampaignBinding m_binding;
    // The campaign as last announced, to tell which parts a change touched.
    Campaign m_seen;
    bool m_seenExists = false;
    // Set once a change of the recipients' outcomes alone let go of m_seen's recipients, messages
    // and log: the next comparison counts them as changed.
    bool m_seenOutcomesForgotten = false;
    struct Pending
    {
        QPointer<QObject> holder;
        std::function<void()> write;
    };
    QList<Pending> m_pending;
    // The working copy while commit() gathers the holders' writes.
    std::optional<Campaign> m_working;
};

} // namespace kestrelay
