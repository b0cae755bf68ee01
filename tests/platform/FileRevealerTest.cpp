/*
 * Checks that revealing a file asks a file manager on the bus to show it, and that the containing
 * folder is opened when nobody answers. A test registers a fake file manager on a private bus, or
 * leaves it out, and waits for the reveal coroutine before reading the recorded calls. Folder
 * opening is replaced by a lambda that notes the URL, so no desktop program starts.
 */
#include "FakeDesktopServices.h"
#include "PrivateBus.h"

#include "platform/FileRevealer.h"

#include <QCoroTask>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// A data file in a folder whose name needs encoding in a URI.
const QString dataFile = u"/home/anna/.local/share/Kestrelay data/campaigns.json"_s;

class FileRevealerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString(); }

    // A revealer over `connection` whose folder opener records what it gets.
    FreedesktopFileRevealer revealerOn(QDBusConnection connection)
    {
        // The lambda captures the fixture, so the revealer must not outlive it. Returning true
        // reports the folder as opened.
        return FreedesktopFileRevealer(connection, [this](const QUrl &url) {
            openedFolders.append(url);
            return true;
        });
    }

    PrivateBus bus;
    QList<QUrl> openedFolders;
};

TEST_F(FileRevealerTest, TheFileManagerGetsTheFileItselfAsAUri)
{
    FakeFileManagerService fileManager;
    ASSERT_TRUE(fileManager.registerOn(bus.connect(u"file-manager"_s)));
    FreedesktopFileRevealer revealer = revealerOn(bus.connect(u"kestrelay"_s));

    QCoro::waitFor(revealer.reveal(dataFile));

    ASSERT_EQ(fileManager.calls().size(), 1);
    EXPECT_EQ(fileManager.calls().first().uris,
              QStringList{u"file:///home/anna/.local/share/Kestrelay%20data/campaigns.json"_s});
    EXPECT_EQ(fileManager.calls().first().startupId, QString());
    EXPECT_TRUE(openedFolders.isEmpty());
}

TEST_F(FileRevealerTest, WithoutAFileManagerOrABusTheFolderIsOpened)
{
    const QUrl folder = QUrl::fromLocalFile(u"/home/anna/.local/share/Kestrelay data"_s);
    {
        SCOPED_TRACE("a bus where no file manager answers");
        FreedesktopFileRevealer revealer = revealerOn(bus.connect(u"kestrelay"_s));
        QCoro::waitFor(revealer.reveal(dataFile));
        EXPECT_EQ(openedFolders, QList<QUrl>{folder});
    }
    // Emptied so that the second block cannot pass on the folder recorded by the first.
    openedFolders.clear();
    {
        SCOPED_TRACE("no bus");
        // Naming a connection that was not opened before gives a disconnected QDBusConnection,
        // which stands for a session without a bus.
        FreedesktopFileRevealer revealer = revealerOn(QDBusConnection(u"kestrelay-no-bus"_s));
        QCoro::waitFor(revealer.reveal(dataFile));
        EXPECT_EQ(openedFolders, QList<QUrl>{folder});
    }
}

} // namespace
