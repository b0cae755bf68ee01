#pragma once

#include "StoreFixture.h"

#include <memory>

namespace kestrelay {
class CampaignDocument;
class CampaignDocuments;
} // namespace kestrelay

namespace kestrelay::test {

// A StoreFixture whose campaigns are at hand as the screens get them: through their documents.
class DocumentFixture : public StoreFixture
{
protected:
    explicit DocumentFixture(Timestamp start = Timestamp(787000000.0));
    ~DocumentFixture() override;

    // The campaign's document over the store, as the workspace opens it; one per campaign, made
    // on first use over the store of that moment.
    CampaignDocument &document(const QUuid &campaignID);

private:
    // Goes before the store.
    std::unique_ptr<CampaignDocuments> m_documents;
};

} // namespace kestrelay::test
