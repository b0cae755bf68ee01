#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>

// The open campaigns' documents: one CampaignDocument per campaign the screens have opened, made
// on first use and shared by every screen that opens the same campaign. Documents stay as long as
// this owner, also after their campaign left the store (they then drop every write): screens go
// away a turn of the event loop after a switch or a deletion and still write their last typing
// through their document as they go. Quitting commits them all. GUI thread only; the store must
// outlive it.

namespace kestrelay {

class CampaignDocument;
class CampaignStore;

class CampaignDocuments : public QObject
{
    Q_OBJECT

public:
    explicit CampaignDocuments(CampaignStore &store, QObject *parent = nullptr);
    ~CampaignDocuments() override;

    CampaignDocument &open(const QUuid &campaignID);
    // The document of the campaign when it is open; null otherwise.
    CampaignDocument *find(const QUuid &campaignID) const;
    // Every open document writes its pending typing.
    void commitAll();

private:
    CampaignStore &m_store;
    QHash<QUuid, CampaignDocument *> m_documents;
};

} // namespace kestrelay
