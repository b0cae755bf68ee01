// A send run against the local mail client: what one recipient costs the GUI thread (the run,
// the store's edits and snapshots, the handoff's steps that run there), and apart from it how long
// the store's writer thread takes for its saves and the CPU time of every other thread (writer,
// encoding pool, the handoff's background steps, the local mail client). Waits cost nothing: the
// clock is virtual, so the pauses between messages and the mail client's delays are left out.
//
// Goals: a recipient costs the same whatever the campaign's size: under 2 ms of GUI-thread CPU
// and under 5 ms of the other threads' CPU per recipient, no event holding the GUI thread past a
// frame (16 ms), and the process's peak memory under 2.5 times the store file.
//
// Rows (recipients, already sent, taken by this run): a whole run of 100 recipients; the first 250
// of a 5,000-recipient campaign; its last 250, when the snapshots and log entries of the 4,750
// sent before are in the store that every save writes; and the first 200 of a campaign of 100,000.
// Counters besides the times: stalls (events over 16 ms) and the longest event, the peak memory
// (VmHWM) against the store file's size, and the machine's load average when the row ended.

#include "../support/GuiStalls.h"
#include "../support/ProcessFigures.h"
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
#include "store/OutcomeJournal.h"
#include "store/StoreFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString sender = u"sara@kestrelay.test"_s;

bench::GuiStalls stalls;

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The store's own writer, timed from the writer thread's side: each write (and each append to the
// outcome journal) as long as it takes, the encoding it spreads over the thread pool and the flush
// to disk included; appends are not counted as writes of the data file.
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
    bool keepsOutcomeJournal() const override { return m_inner->keepsOutcomeJournal(); }
    std::optional<PersistenceError> appendOutcomes(const QList<OutcomeJournalEntry> &entries) override
    {
        const double start = seconds(CLOCK_MONOTONIC);
        std::optional<PersistenceError> error = m_inner->appendOutcomes(entries);
        m_wallSeconds = m_wallSeconds + (seconds(CLOCK_MONOTONIC) - start);
        ++m_appends;
        return error;
    }
    int appends() const { return m_appends; }

private:
    std::unique_ptr<StateWriter> m_inner;
    std::atomic<double> &m_wallSeconds;
    std::atomic<int> &m_writes;
    std::atomic<int> m_appends = 0;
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
    double storeFileMegabytes = 0;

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
        stalls.reset();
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
        storeFileMegabytes = double(QFileInfo(store.paths().dataFile).size()) / (1024 * 1024);
        if (client.sentMessages().size() != handed)
            bench.SkipWithError("not every recipient was sent");
        bench.ResumeTiming();
    }
    bench.counters["gui_ms_per_recipient"] = guiSeconds * 1000 / handed;
    bench.counters["writer_ms_per_recipient"] = writerSeconds * 1000 / handed;
    bench.counters["other_cpu_ms_per_recipient"] = otherThreadsSeconds * 1000 / handed;
    bench.counters["writes_per_recipient"] = double(writes) / handed;
    bench.counters["stalls_over_16ms"] = stalls.count;
    bench.counters["longest_event_ms"] = stalls.longestSeconds * 1000;
    bench.counters["store_file_mb"] = storeFileMegabytes;
    bench.counters["peak_memory_mb"] = bench::statusMegabytes("VmHWM");
    bench.counters["peak_memory_per_store_file"] =
        storeFileMegabytes > 0 ? bench::statusMegabytes("VmHWM") / storeFileMegabytes : 0;
    bench.SetLabel("load " + bench::loadAverage().toStdString());
}
BENCHMARK(BM_SendRun)
    ->Args({100, 0, 100})
    ->Args({5'000, 0, 250})
    ->Args({5'000, 4'750, 250})
    ->Args({100'000, 0, 200})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    bench::StallTimingApplication<QGuiApplication> app(argc, argv, stalls);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
