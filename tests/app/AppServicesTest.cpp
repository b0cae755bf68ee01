/*
 * Builds the application's services over a temporary data folder and checks what holds between
 * them. One folder admits one live set at a time, a stored document is already loaded when the
 * constructor returns, and the services share one pasteboard, clock and editor bus. The last test
 * sends through a second mail service, to show that the engine's operations act on the service
 * passed to them and leave the fixture's own untouched.
 */
#include "AppTestSupport.h"

#include "app/InstanceLock.h"
#include "editor/EditorBus.h"
#include "editor/MailTextEditorCommandContext.h"
#include "foundation/Localization.h"
#include "mail/MailClientSeams.h"
#include "mail/MailService.h"
#include "mail/MailServiceError.h"
#include "model/CampaignStatus.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "sending/ScheduleCoordinator.h"
#include "sending/SendEngine.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "support/LocalClientSeams.h"

#include <QFile>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using AppServicesTest = AppServicesFixture;

TEST_F(AppServicesTest, ASecondInstanceOnOneDataFolderIsRefusedUntilTheFirstHasGone)
{
    // Kept in a variable so that the first set is still alive, and holds the folder, when the
    // second is tried.
    auto first = makeServices();
    try {
        makeServices();
        FAIL() << "a second set of services was made over the same folder";
    } catch (const DataFolderInUseError &error) {
        EXPECT_EQ(error.folder(), dataFolder());
        EXPECT_TRUE(error.description().contains(dataFolder()));
    }

    // Another folder is another store.
    QTemporaryDir otherDir;
    EXPECT_NO_THROW(AppServices(otherDir.path(), SettingsStore::inMemory(), m_clock));

    // A relaunch after quitting gets the folder.
    first.reset();
    EXPECT_NO_THROW(makeServices());
}

TEST_F(AppServicesTest, TheStoreIsLoadedWhenTheServicesExist)
{
    Campaign stored =
        Campaign::makeNew(1, u"sv"_s, MailTextStyle(), Timestamp(787000000.0), LocalizationBundle::main());
    stored.title = u"Vårbrev"_s;
    CampaignStoredState state;
    state.campaigns = {stored};
    state.starterCampaignInstalled = true;
    // The fixture only names this folder inside the temporary directory, so it must be created
    // before a file in it can be opened for writing.
    QDir().mkpath(dataFolder());
    QFile file(QDir(dataFolder()).filePath(u"campaigns.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(state.encoded());
    // Closed before the services are made, so that the bytes have left QFile's buffer when the
    // store reads the file.
    file.close();

    const auto services = makeServices();
    // No turn of the event loop in between: the first window finds the data already there.
    ASSERT_EQ(services->store().campaigns().size(), 1);
    EXPECT_EQ(services->store().campaigns().first().title, u"Vårbrev"_s);
    EXPECT_FALSE(services->store().persistenceIssue().has_value());
}

TEST_F(AppServicesTest, WiresOneOfEachServiceOverTheDataFolder)
{
    const auto services = makeServices();
    const QDir folder(dataFolder());

    EXPECT_EQ(services->store().paths().supportDirectory, folder.absolutePath());
    EXPECT_EQ(services->mailService().attachmentsDirectory(), services->store().paths().attachmentsDirectory);
    EXPECT_EQ(services->mailService().userDefaults(), m_settings);
    EXPECT_TRUE(services->mailClient().folder().startsWith(folder.absolutePath()));
    const MailClientSeams &seams = services->mailService().seams();
    // Compared by address, since equal values would not prove that the services share one object.
    EXPECT_EQ(&seams.pasteboard, &services->pasteboard());
    EXPECT_EQ(&seams.clock, &m_clock);
    // The cast gives null for any other implementation behind the scripts reference, and null
    // cannot equal the address of the services' client.
    EXPECT_EQ(dynamic_cast<LocalMailClient *>(&seams.scripts), &services->mailClient());

    EXPECT_EQ(services->mailService().connectionState(), MailService::ConnectionState::unchecked());
    EXPECT_FALSE(services->sending().runState().running);
    // The terms are not accepted in a new folder's settings.
    EXPECT_FALSE(services->sending().isSchedulingOn());

    // The Format menu's context posts on the bus every editor of the process listens to.
    EXPECT_FALSE(services->editorCommandContext().hasActiveEditor());
    QList<QUuid> shown;
    // Sender and receiver live on the test's thread, so the lambda runs directly inside the post
    // and the list is filled by the time it returns.
    QObject::connect(&services->editorBus(), &EditorBus::advancedTextFormattingRequested, services.get(),
                     [&](const QUuid &id) { shown.append(id); });
    const QUuid editorID = QUuid::createUuid();
    services->editorCommandContext().postAdvancedTextFormatting(editorID);
    EXPECT_EQ(shown, QList<QUuid>{editorID});
}

// The engine's operations reach only the mail service they are given: here one over another
// local mail client, which is stopped for the probe so that its readiness differs from the
// services' own.
TEST_F(AppServicesTest, TheEngineOperationsUseTheMailServiceTheyAreGiven)
{
    const auto services = makeServices();

    QTemporaryDir otherDir;
    ProcessPasteboard otherPasteboard;
    LocalMailClient otherClient(otherDir.path(), m_clock, otherPasteboard);
    // The sent messages are read right after the handoff and the virtual clock is never advanced
    // here, so no drain delay may remain.
    otherClient.setOutboxDrainDelay(0.0);
    otherClient.setAccounts(
        {LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Ann Ek"_s, QStringList{u"ann@example.com"_s}, true}});
    MailService::Options options;
    // The profile agrees with the account above in its address and in the identifier ACC-1, and
    // the mail below uses the same sender address.
    options.configuration =
        MailConfiguration{{MailSenderProfile{u"Arbete"_s, u"Ann Ek"_s, u"ann@example.com"_s, u"ACC-1"_s}}};
    MailService other(test::localClientSeams(otherClient, otherPasteboard, m_clock), SettingsStore::inMemory(),
                      options);

    OutgoingMail mail;
    mail.recipientEmail = u"bo@example.se"_s;
    mail.recipientName = u"Bo Berg"_s;
    mail.senderAddress = u"ann@example.com"_s;
    mail.subject = u"Hej Bo"_s;
    mail.body = AttributedText(u"Hej Bo!"_s);
    // A handoff that throws would leave waitFor waiting: the failure is caught here instead.
    std::optional<QString> failure;
    // The coroutine reaches its captures through the lambda object, a temporary that lives until
    // the end of this statement. That is long enough because waitFor returns only when the
    // coroutine has finished; storing the task and waiting later would leave the captures
    // dangling.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await SendEngine::mailServiceDelivery()(mail, other);
        } catch (const MailServiceError &error) {
            failure = error.description();
        }
    }());
    EXPECT_EQ(failure, std::nullopt);
    ASSERT_EQ(otherClient.sentMessages().size(), 1);
    EXPECT_EQ(otherClient.sentMessages().first().subject, u"Hej Bo"_s);
    // The fixture's client has neither a message nor a script run, so nothing went by way of the
    // services' own mail service.
    EXPECT_TRUE(services->mailClient().sentMessages().isEmpty());
    EXPECT_TRUE(services->mailClient().scriptRuns().isEmpty());

    otherClient.setRunning(false);
    // One probe gives two answers: a probe that asked the services' own client whatever its
    // argument would report ready here as well.
    EXPECT_EQ(QCoro::waitFor(SendEngine::mailServiceRecoveryProbe()(other)), MailRecoveryReadiness::needsAttention);
    EXPECT_EQ(QCoro::waitFor(SendEngine::mailServiceRecoveryProbe()(services->mailService())),
              MailRecoveryReadiness::ready);
}

} // namespace
