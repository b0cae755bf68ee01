// A send run against the local mail client: what one recipient costs the GUI thread (the run,
// the store's edits and snapshots, the handoff's steps that run there), and apart from it how long
// the store's writer thread takes for its saves and the CPU time of every other thread (writer,
// encoding pool, the handoff's background steps, the local mail client). Waits cost nothing: the
// clock is virtual, so the pauses between messages and the mail client's delays are left out.
//
// Goal on the development machine: under ~50 ms of GUI-thread time per recipient with 5,000
// recipients in the campaign, or the window stutters during a run.
//
// Rows (recipients, already sent, taken by this run): a whole run of 100 recipients; the first 250
// of a 5,000-recipient campaign; and its last 250, when the snapshots and log entries of the 4,750
// sent before are in the store that every save writes. (A whole run of 5,000 takes half an hour of
// real time, nearly all of it the writer's: its figures lie between those of the two rows.)

#include "foundation/Localization.h"
#include "foundation/UuidText.h"
#include "mail/MailService.h"
#include "platform/ActivityInhibitor.h"
#include "platform/Announcer.h"
#include "platform/LocalMailClient.h"
#include "platform/Pasteboard.h"
#include "richtext/RichTextConversion.h"
#include "sending/SendEngine.h"
#include "store/CampaignStore.h"
#include "store/StoreFileWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString sender = u"sara@kestrelay.test"_s;

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The store's own writer, timed from the writer thread's side: each write as long as it takes,
// the encoding it spreads over the thread pool and the flush to disk included.
class TimedWriter : public StateWriter
{
public:
    TimedWriter(std::unique_ptr<StateWriter> inner, std::atomic<double> &wallSeconds, std::atomic<int> &writes)
        : m_inner(std::move(inner))
        , m_wallSeconds(wallSeconds)
        , m_writes(writes)
    {}
    std::optional<PersistenceError> write(const CampaignStoredState &state) override
    {
        const double start = seconds(CLOCK_MONOTONIC);
        std::optional<PersistenceError> error = m_inner->write(state);
        m_wallSeconds = m_wallSeconds + (seconds(CLOCK_MONOTONIC) - start);
        ++m_writes;
        return error;
    }
    std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) override
    {
        return m_inner->replaceWithDocument(bytes);
    }

private:
    std::unique_ptr<StateWriter> m_inner;
    std::atomic<double> &m_wallSeconds;
    std::atomic<int> &m_writes;
};

class NoInhibitor : public ActivityInhibitor
{
public:
    std::unique_ptr<ActivityInhibition> inhibit(const QString &) override
    {
        return std::make_unique<ActivityInhibition>();
    }
};

QByteArray rtf(const QString &text)
{
    return rtfDataFromAttributedString(AttributedText(text));
}

// `count` recipients, the first `alreadySent` of them sent with their snapshot and log entry; a run
// takes `perRun` of the others.
Campaign campaignOf(int count, int alreadySent, int perRun, const AttachmentRecord &attachment)
{
    Campaign campaign;
    campaign.title = u"Vårens utskick"_s;
    campaign.status = CampaignStatus::ready;
    campaign.step = CampaignStep::send;
    campaign.languageCode = u"sv"_s;
    campaign.senderAddress = sender;
    campaign.senderPlan = QList<CampaignSender>{{sender}};
    campaign.requiresTestEmailBeforeSending = false;
    campaign.subjectTemplate = u"Hej {{Förnamn}}, nyheter från {{Företag}}"_s;
    campaign.bodyRTF = rtf(u"Kära {{Förnamn}},\n\n"_s + QString(u"Här kommer vårens nyheter. "_s).repeated(20));
    campaign.attachments = {attachment};
    campaign.settings.maximumPerRun = perRun;
    campaign.deliveryMessages.emplace();
    campaign.deliveryLog.emplace();
    for (int i = 0; i < count; ++i) {
        Recipient recipient;
        recipient.name = u"Förnamn%1 Efternamn"_s.arg(i);
        recipient.email = u"mottagare%1@kunder.test"_s.arg(i);
        recipient.company = u"Företag %1 AB"_s.arg(i % 300);
        recipient.status = RecipientStatus::pending;
        if (i < alreadySent) {
            recipient.status = RecipientStatus::sentViaMail;
            recipient.attemptedAt = recipient.handedToMailAt = Timestamp(786000000.0 + i);
            DeliveryMessageSnapshot snapshot;
            snapshot.senderAddress = sender;
            snapshot.subject = u"Hej Förnamn%1"_s.arg(i);
            snapshot.bodyRTF = campaign.bodyRTF;
            snapshot.variantName = u"Variant A"_s;
            snapshot.attachments = {attachment};
            campaign.deliveryMessages->insert(uuidText(recipient.id), snapshot);
            DeliveryLogEntry entry;
            entry.date = *recipient.handedToMailAt;
            entry.recipientName = recipient.name;
            entry.recipientEmail = recipient.email;
            entry.senderAddress = sender;
            entry.subject = snapshot.subject;
            entry.variantName = snapshot.variantName;
            entry.status = DeliveryLogStatus::sent;
            entry.recipientID = recipient.id;
            campaign.deliveryLog->append(entry);
        }
        campaign.recipients.append(recipient);
    }
    return campaign;
}

void BM_SendRun(benchmark::State &bench)
{
    const int count = int(bench.range(0));
    const int alreadySent = int(bench.range(1));
    const int handed = int(bench.range(2));
    double guiSeconds = 0;
    double otherThreadsSeconds = 0;
    std::atomic<double> writerSeconds = 0;
    std::atomic<int> writes = 0;

    for (auto _ : bench) {
        bench.PauseTiming();
        QTemporaryDir dir;
        VirtualClock clock;
        ProcessPasteboard pasteboard;
        LocalMailClient client(QDir(dir.path()).filePath(u"Mail"_s), clock, pasteboard);
        client.setAccounts({LocalMailAccount{u"ACC-1"_s, u"Arbete"_s, u"Sara Lind"_s, QStringList{sender}, true}});
        MailService::Options options;
        options.configuration = MailConfiguration{{MailSenderProfile{u"Arbete"_s, u"Sara Lind"_s, sender, u"ACC-1"_s}}};
        MailService mail(MailClientSeams{.scripts = client,
                                         .accessibility = client,
                                         .workspace = client,
                                         .events = client,
                                         .pasteboard = pasteboard,
                                         .clock = clock},
                         SettingsStore::inMemory(), options);
        mail.saveClosing(rtf(u"Vänliga hälsningar\nSara"_s), sender, u"sv"_s);

        const QString storeFolder = QDir(dir.path()).filePath(u"Kestrelay"_s);
        CampaignStore store(
            storeFolder, SettingsStore::inMemory(), clock, LocalizationBundle::main(),
            std::make_unique<TimedWriter>(std::make_unique<StoreFileWriter>(StorePaths::inFolder(storeFolder), clock),
                                          writerSeconds, writes));
        mail.setAttachmentsDirectory(store.paths().attachmentsDirectory);
        AttachmentRecord attachment;
        attachment.displayName = u"Program.pdf"_s;
        attachment.storedPath = QDir(store.paths().attachmentsDirectory).filePath(u"program.pdf"_s);
        QDir().mkpath(store.paths().attachmentsDirectory);
        QFile file(attachment.storedPath);
        if (!file.open(QIODevice::WriteOnly)) {
            bench.SkipWithError("no attachment file");
            return;
        }
        attachment.byteCount = file.write(QByteArray(20'000, 'p'));
        file.close();
        CampaignStoredState state;
        state.campaigns = {campaignOf(count, alreadySent, handed, attachment)};
        state.starterCampaignInstalled = true;
        store.applyLoadedState(state);
        store.finishPendingWrites();

        NoInhibitor inhibitor;
        Announcer announcer;
        SendEngine engine(120, SendEngine::mailServiceRecoveryProbe(), SendEngine::mailServiceDelivery(),
                          SendEngine::Services{.store = store,
                                               .mailService = mail,
                                               .clock = clock,
                                               .activityInhibitor = inhibitor,
                                               .announcer = announcer,
                                               .random = [](qint64 lower, qint64) { return lower; }});
        writerSeconds = 0;
        writes = 0;
        bench.ResumeTiming();

        const double guiStart = seconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = seconds(CLOCK_PROCESS_CPUTIME_ID);
        if (!engine.start(state.campaigns.first().id, std::nullopt, true)) {
            bench.SkipWithError("the run did not start");
            return;
        }
        QEventLoop loop;
        QObject::connect(&engine, &SendEngine::stateChanged, &loop, [&] {
            if (!engine.state().running)
                loop.quit();
        });
        loop.exec();
        guiSeconds = seconds(CLOCK_THREAD_CPUTIME_ID) - guiStart;
        otherThreadsSeconds = seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - guiSeconds;

        bench.PauseTiming();
        store.finishPendingWrites();
        if (client.sentMessages().size() != handed)
            bench.SkipWithError("not every recipient was sent");
        bench.ResumeTiming();
    }
    bench.counters["gui_ms_per_recipient"] = guiSeconds * 1000 / handed;
    bench.counters["writer_ms_per_recipient"] = writerSeconds * 1000 / handed;
    bench.counters["other_cpu_ms_per_recipient"] = otherThreadsSeconds * 1000 / handed;
    bench.counters["writes_per_recipient"] = double(writes) / handed;
}
BENCHMARK(BM_SendRun)
    ->Args({100, 0, 100})
    ->Args({5'000, 0, 250})
    ->Args({5'000, 4'750, 250})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
