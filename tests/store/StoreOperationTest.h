#pragma once

#include "StoreTestSupport.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrelay::testing {

// A store in a temporary folder whose writes are recorded; the tests put campaigns into its state
// directly and call one operation.
class StoreOperationTest : public ::testing::Test
{
protected:
    std::unique_ptr<TestStore> makeStore()
    {
        auto writer = std::make_unique<StoreFileWriter>(StorePaths::inFolder(m_dir.path()), m_clock);
        return std::make_unique<TestStore>(m_dir.path(), SettingsStore::inMemory(), m_clock,
                                           std::make_unique<RecordingWriter>(m_log, std::move(writer)));
    }
    // Appends the campaign and returns its id.
    QUuid addCampaign(const Campaign &campaign)
    {
        m_store->state().campaigns.append(campaign);
        return campaign.id;
    }
    const Campaign &campaign(qsizetype index) const { return m_store->campaigns().at(index); }
    // Every operation here saves at once: deferred to the next turn of the event loop.
    bool saveRequested() const { return m_store->hasPendingSave(); }
    // A save was asked for and runs on the next turn, not after the typing pause.
    bool savedAtOnce()
    {
        if (!m_store->hasPendingSave())
            return false;
        m_clock.advance(0);
        return !m_store->hasPendingSave();
    }
    // Moves the clock on and returns how many writes have ended by then.
    qsizetype writesAfter(double seconds)
    {
        m_clock.advance(seconds);
        m_store->waitForQueuedWrites();
        return m_log->count();
    }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<RecordingWriter::Log> m_log = std::make_shared<RecordingWriter::Log>();
    std::unique_ptr<TestStore> m_store = makeStore();
};

} // namespace kestrelay::testing
