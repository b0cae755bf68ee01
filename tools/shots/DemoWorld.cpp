#include "DemoWorld.h"

#include "app/AppServices.h"
#include "app/SetupSettings.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "richtext/AttributedText.h"
#include "richtext/RichTextConversion.h"
#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/DefaultSenderSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QTimeZone>

#include <algorithm>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

QString dataFolder(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath(u"Kestrelay"_s);
}

} // namespace

Timestamp DemoWorld::demoNow()
{
    return Timestamp::fromDateTime(
        QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone(QByteArrayLiteral("Europe/Stockholm"))));
}

DemoWorld::DemoWorld()
    : m_settings(SettingsStore::atPath(QDir(m_dir.path()).filePath(u"Kestrelay.ini"_s)))
    , m_demo(makeDemoStore(demoNow()))
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the demo store");
    // Nothing moves unless the world moves it.
    m_clock.setAutoAdvance(false);
    writeDataFile();
    writeSettings();
    m_services = std::make_unique<AppServices>(dataFolder(m_dir), m_settings, m_clock);
    connectMail();
    startRun();
}

DemoWorld::~DemoWorld()
{
    for (const std::function<void()> &ending : m_endings)
        ending();
    if (!m_endings.empty())
        settle();
    // A handoff a shot left under way (a test mail on its way out) ends before the world goes: its
    // waits are on this world's clock and mail client, and one cut off there would never finish.
    const AsyncMutex &handoffs = m_services->mailService().handoffLock();
    if (handoffs.isLocked())
        advanceUntil([&handoffs] { return !handoffs.isLocked(); }, 60.0);
}

void DemoWorld::writeDataFile() const
{
    QDir().mkpath(dataFolder(m_dir));
    QFile file(QDir(dataFolder(m_dir)).filePath(u"campaigns.json"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(m_demo.state.encoded()) < 0)
        throw std::runtime_error("could not write the demo store");
}

void DemoWorld::writeSettings() const
{
    SettingsStore &settings = *m_settings;
    settings.setValue(QString::fromUtf16(SetupSettings::termsAcceptedVersionKey),
                      QString::fromUtf16(SetupSettings::currentTermsVersion));
    settings.setValue(QString::fromUtf16(SetupSettings::termsAcceptedAtKey),
                      demoNow().addingSeconds(-30 * 24 * 3600.0).unixSeconds());
    settings.setValue(QString::fromUtf16(SetupSettings::completedKey), true);
    settings.setValue(QString::fromUtf16(DefaultSenderSetting::key), DemoSender::address);
    settings.sync();
}

void DemoWorld::connectMail()
{
    LocalMailAccount account;
    account.identifier = u"DEMO-1"_s;
    account.name = DemoSender::accountName;
    account.fullName = DemoSender::fullName;
    account.emailAddresses = QStringList{DemoSender::address};
    account.enabled = true;
    m_services->mailClient().setAccounts({account});

    MailService &mail = m_services->mailService();
    mail.saveClosing(rtfDataFromAttributedString(AttributedText(DemoSender::closing)), DemoSender::address, u"sv"_s);
    auto check = mail.refreshConnection();
    if (!advanceUntil([&] { return check.isReady(); }, 10.0))
        throw std::runtime_error("the demo mail connection check did not end");
    if (mail.connectionState() != MailService::ConnectionState::connected())
        throw std::runtime_error("the demo mail connection failed");
}

void DemoWorld::startRun()
{
    SendingService &sending = m_services->sending();
    if (!QCoro::waitFor(sending.startRun(m_demo.campaigns.running)).started())
        throw std::runtime_error("the demo run did not start");
    if (!advanceUntil([&] { return sending.runState().completed >= heldAfterMessages; }, 600.0))
        throw std::runtime_error("the demo run did not hand over its first messages");
    advanceBy(heldIntoPauseSeconds);
}

void DemoWorld::settle()
{
    // Each round delivers what the previous one queued; a handoff step takes a few rounds (work on
    // the pool, its result queued back, the coroutine resumed), and a round costs almost nothing.
    // The store's writer has a thread of its own: a run waits for its saves, and on a busy disk
    // they could otherwise outlast every round while the virtual time runs on.
    for (int round = 0; round < 50; ++round) {
        m_services->store().waitForQueuedWrites();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void DemoWorld::advanceBy(double seconds)
{
    advanceUntil([] { return false; }, seconds);
}

bool DemoWorld::advanceUntil(const std::function<bool()> &done, double limitSeconds)
{
    settle();
    for (double passed = 0.0; !done(); passed += 0.1) {
        if (passed >= limitSeconds)
            return false;
        m_clock.advance(0.1);
        settle();
    }
    return true;
}

} // namespace kestrelay::shots
