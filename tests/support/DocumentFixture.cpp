/*
 * Opens campaign documents for tests through one collection, kept for the fixture's life.
 */
#include "DocumentFixture.h"

#include "store/CampaignDocument.h"
#include "store/CampaignDocuments.h"

namespace kestrelay::test {

DocumentFixture::DocumentFixture(Timestamp start)
    : StoreFixture(start)
{}

// Defined here, where CampaignDocuments is a complete type, as unique_ptr needs to delete it.
DocumentFixture::~DocumentFixture() = default;

CampaignDocument &DocumentFixture::document(const QUuid &campaignID)
{
    if (!m_documents)
        m_documents = std::make_unique<CampaignDocuments>(*m_store);
    return m_documents->open(campaignID);
}

} // namespace kestrelay::test
