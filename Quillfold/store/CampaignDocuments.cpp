/*
 * Creates each campaign's document on first opening and keeps it in a hash, so later calls return
 * the same object.
 */
#include "store/CampaignDocuments.h"

#include "store/CampaignDocument.h"

namespace kestrelay {

CampaignDocuments::CampaignDocuments(CampaignStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{}

CampaignDocuments::~CampaignDocuments() = default;

CampaignDocument &CampaignDocuments::open(const QUuid &campaignID)
{
    // A reference into the hash: a missing id inserts a null pointer, which the assignment below
    // fills in place.
    CampaignDocument *&document = m_documents[campaignID];
    if (!document)
        document = new CampaignDocument(m_store, campaignID, this);
    return *document;
}

CampaignDocument *CampaignDocuments::find(const QUuid &campaignID) const
{
    return m_documents.value(campaignID);
}

void CampaignDocuments::commitAll()
{
    for (CampaignDocument *document : std::as_const(m_documents))
        document->commit();
}

} // namespace kestrelay
