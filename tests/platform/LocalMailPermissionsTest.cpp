/*
 * Tests how permissions.json in the local mail client's folder decides what a client may do, and
 * how opening a settings page changes that file. Cases write or remove the file, start a client
 * over the same temporary folder, and compare the parsed file with the client's behaviour.
 * Automation shows only through a script run, where error number -1743 means it was refused.
 */
#include "platform/LocalMailPermissions.h"
#include "foundation/SettingsStore.h"
#include "mail/MailClientSeams.h"
#include "mail/MailScripts.h"
#include "mail/MailService.h"
#include "mail/SyntheticInput.h"
#include "platform/Clock.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "support/LocalClientSeams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// A local mail client over a temporary folder whose permissions file a case writes first.
class LocalMailPermissionsTest : public ::testing::Test
{
protected:
    QString folder() const { return QDir(dir.path()).filePath(LocalMailClient::folderName); }
    QString file() const { return QDir(folder()).filePath(u"permissions.json"_s); }
    void write(const QByteArray &bytes)
    {
        // QFile creates no missing folders, so the folder has to exist before the file is opened.
        QDir().mkpath(folder());
        QFile out(file());
        // A failed assertion returns from write() only; the calling test goes on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    std::unique_ptr<LocalMailClient> start()
    {
        return std::make_unique<LocalMailClient>(dir.path(), clock, pasteboard);
    }

    QTemporaryDir dir;
    VirtualClock clock;
    ProcessPasteboard pasteboard;
};

TEST_F(LocalMailPermissionsTest, TheFileGrantsWhatItDoesNotRefuse)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> bytes;
        LocalMailPermissions expected;
    };
    // Only a JSON false refuses. A missing file, unparsable text, or a value of another type such
    // as "no" or 0 leaves the permission granted.
    const Case cases[] = {
        {"NoFile", std::nullopt, {true, true}},
        {"BothOff", R"({"accessibility": false, "automation": false})", {false, false}},
        {"OneOff", R"({"automation": false})", {true, false}},
        {"NotBooleans", R"({"accessibility": "no", "automation": 0})", {true, true}},
        {"NotJson", "{accessibility: false", {true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so that a case without bytes really starts with none.
        QFile::remove(file());
        if (c.bytes)
            write(*c.bytes);
        EXPECT_EQ(loadLocalMailPermissions(file()), c.expected);
        const auto client = start();
        EXPECT_EQ(client->isProcessTrusted(), c.expected.accessibility);
        const ScriptOutcome outcome = client->run(outboxCountScript(1));
        // Compares two truth values: OneOff refuses automation, so the error must be -1743, while
        // a granted case accepts any other number.
        EXPECT_EQ(outcome.errorNumber == -1743, !c.expected.automation);
    }
}

TEST_F(LocalMailPermissionsTest, OpeningASettingsPageGrantsItsPermissionForGood)
{
    write(R"({"accessibility": false, "automation": false})");
    auto client = start();
    auto settings = SettingsStore::inMemory();
    {
        // The block ends this service before the client it works on is replaced further down.
        MailService mail(test::localClientSeams(*client, pasteboard, clock), settings);
        EXPECT_FALSE(mail.accessibilityAuthorizedAtLaunch());
        EXPECT_TRUE(openAccessibilitySettings(*client));
        EXPECT_TRUE(mail.isAccessibilityTrusted());
        // Trusted now, but not for the process that was started without it.
        EXPECT_FALSE(mail.accessibilityAuthorizedAtLaunch());
    }
    EXPECT_EQ(loadLocalMailPermissions(file()), (LocalMailPermissions{true, false}));
    EXPECT_EQ(client->run(outboxCountScript(1)).errorNumber, -1743);

    // Another page grants nothing; a refused open grants nothing.
    (void)client->openUrl(QUrl(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Camera"_s));
    // The fault is set for one open: the next is refused and leaves automation off, the one after
    // it succeeds.
    client->setFaultTimes(SimulatedMailFault::openUrlRefused, 1);
    (void)client->openUrl(QUrl(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"_s));
    EXPECT_EQ(client->run(outboxCountScript(1)).errorNumber, -1743);
    EXPECT_TRUE(client->openUrl(QUrl(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"_s)));
    EXPECT_NE(client->run(outboxCountScript(1)).errorNumber, -1743);
    EXPECT_EQ(loadLocalMailPermissions(file()), (LocalMailPermissions{true, true}));

    // The next start (a relaunch) is trusted from its launch.
    client = start();
    // The launch answer stays fixed for a service's lifetime, so seeing the stored grant takes a
    // new service.
    MailService relaunched(test::localClientSeams(*client, pasteboard, clock), settings);
    EXPECT_TRUE(relaunched.accessibilityAuthorizedAtLaunch());
}

} // namespace
