/*
 * Checks how the store's health object publishes and dismisses issues, and what it answers once
 * its store is destroyed. The fixture builds it over the inherited store and counts the change
 * signal, so a test sees both the current issue and how often it was announced.
 */
#include "store/StoreHealth.h"
#include "support/StoreFixture.h"
#include "support/TaskFailure.h"

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class StoreHealthTest : public StoreFixture
{
protected:
    StoreHealthTest()
    {
        m_health = std::make_unique<StoreHealth>(*m_store);
        QObject::connect(m_health.get(), &StoreHealth::issueChanged, m_health.get(), [this] { ++m_announced; });
    }

    std::unique_ptr<StoreHealth> m_health;
    int m_announced = 0;
};

// The alert dismisses the issue it showed when its button is pressed; by then a newer one may
// have been published, and that one must still get its own alert.
TEST_F(StoreHealthTest, DismissingTakesOnlyTheIssueThatWasShown)
{
    m_health->reportRestoreFailure(u"Disken är full"_s);
    ASSERT_TRUE(m_health->issue());
    const QUuid shown = m_health->issue()->id;
    m_health->reportRestoreFailure(u"Filen saknas"_s);

    m_health->dismissIssue(shown);
    ASSERT_TRUE(m_health->issue());
    EXPECT_EQ(m_health->issue()->message, u"Filen saknas"_s);

    m_health->dismissIssue(m_health->issue()->id);
    EXPECT_FALSE(m_health->issue());
    // Two reports and the one matching dismissal make three; the dismissal with the outdated id
    // must not signal.
    EXPECT_EQ(m_announced, 3);
    EXPECT_EQ(m_health->dataFile(), m_store->paths().dataFile);
}

TEST_F(StoreHealthTest, OnceTheStoreIsGoneThereIsNoIssueAndTheExportFails)
{
    m_health->reportRestoreFailure(u"Disken är full"_s);
    // Destroyed while an issue is published, so the empty answers below come from the missing
    // store.
    m_store.reset();

    EXPECT_FALSE(m_health->issue());
    EXPECT_TRUE(m_health->dataFile().isEmpty());
    m_health->dismissIssue(QUuid::createUuid());
    EXPECT_NO_THROW(m_health->restoreNewestAutomaticBackup());
    EXPECT_NO_THROW(m_health->restoreManualBackup(m_dir.filePath(u"backup"_s)));
    // The failure is looked for in the returned task, so the call itself must not throw.
    QCoro::Task<> exported = m_health->exportBackup(m_dir.filePath(u"export"_s));
    EXPECT_TRUE(failedWith<StorePersistenceGone>(exported));
}

} // namespace
