#pragma once

#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kestrelay::test {

// The application's services as main() makes them, over a temporary data folder, settings of
// their own and a virtual clock, with no desktop bus.
class AppServicesFixture : public ::testing::Test
{
protected:
    QString dataFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("Kestrelay")); }
    std::unique_ptr<AppServices> makeServices()
    {
        return std::make_unique<AppServices>(dataFolder(), m_settings, m_clock);
    }

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<SettingsStore> m_settings =
        SettingsStore::atPath(QDir(m_dir.path()).filePath(QStringLiteral("settings.ini")));
};

} // namespace kestrelay::test
