// How long the GUI thread is kept busy when the review step of a large campaign is opened: the
// step is shown, and the event loop runs until the screen shows the first recipient's message.
// The figure is the longest stretch of GUI-thread CPU time spent in one go (showing the step, or
// one round of the event loop), beside the CPU time of the whole process (the GUI thread and the
// work on other threads) until the message is shown. CPU time, so that a loaded machine still
// gives the threads' own share.
//
//   bench_review_step_stall [recipients…]   (default: 10000 100000)

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "platform/ScriptEngine.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocument.h"
#include "store/CampaignStore.h"
#include "support/SendingServiceHarness.h"
#include "views/review/ReviewStepView.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QStringList senders{u"anna@firma.se"_s, u"bo@firma.se"_s, u"cecilia@firma.se"_s};

class NoScripts : public ScriptEngine
{
public:
    ScriptOutcome run(const QString &) override { return ScriptOutcome::notCreated(); }
};

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double threadSeconds()
{
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// As the review benchmark's campaign: a 2 KB body with eight tokens, three senders with closings.
Campaign campaign(int recipientCount)
{
    const QString paragraph = u"Vi vill tacka för ett gott samarbete under året och berätta om nyheterna inför "
                              "våren, då vi öppnar nya kontor och breddar vårt utbud av tjänster. "_s;
    const QStringList tokens{u"{{Förnamn}}"_s, u"{{Efternamn}}"_s,  u"{{Company}}"_s, u"{{Titel}}"_s,
                             u"{{Region}}"_s,  u"{{Kundnummer}}"_s, u"{{Email}}"_s,   u"{{Ort}}"_s};
    QString text;
    for (const QString &token : tokens)
        text += paragraph + u"Gäller "_s + token + u".\n"_s;
    Campaign c;
    c.step = CampaignStep::review;
    c.languageCode = u"sv"_s;
    c.subjectTemplate = u"Nyheter för {{Company}}, {{Förnamn}}"_s;
    c.bodyRTF = rtfDataFromPlainText(text, MailTextStyle());
    c.settings.maximumPerRun = recipientCount;
    QList<CampaignSender> plan;
    for (const QString &address : senders)
        plan.append({address});
    c.senderPlan = plan;
    c.recipients.reserve(recipientCount);
    for (int i = 0; i < recipientCount; ++i) {
        Recipient r;
        r.name = u"Anna Maria Svensson %1"_s.arg(i);
        r.email = u"anna.svensson%1@example.se"_s.arg(i);
        r.company = u"Ek & Berg AB"_s;
        r.fields = {{u"Kundnummer"_s, QString::number(100000 + i)}, {u"Region"_s, u"Norr"_s}, {u"Ort"_s, u"Umeå"_s}};
        c.recipients.append(r);
    }
    c.recipientSenderAssignments = Campaign::preferredSenderAssignments(c.recipients, plan, {}, false);
    return c;
}

void measure(int recipientCount)
{
    QTemporaryDir folder;
    VirtualClock clock;
    CampaignStore store(folder.path(), SettingsStore::inMemory(), clock, LocalizationBundle::main());
    CampaignStoredState state = store.makeStoredState();
    const Campaign large = campaign(recipientCount);
    state.campaigns.append(large);
    store.replaceState(state);

    NoScripts scripts;
    MailService::Options options;
    options.configuration = MailConfiguration();
    QList<SenderLocalizedClosing> closings;
    for (const QString &sender : senders) {
        const QString closing = u"Med vänlig hälsning\n"_s + sender + u"\nKundansvarig för {{Region}}"_s;
        closings.append({sender, u"sv"_s, rtfDataFromPlainText(closing, MailTextStyle())});
    }
    options.senderClosings = closings;
    MailService mail(MailClientSeams{&scripts}, SettingsStore::inMemory(), options);
    Announcer announcer;
    test::SendingServiceHarness sending(store, mail, clock, announcer);

    CampaignDocument document(store, large.id);
    ReviewStepView view({document, mail, announcer, sending.service(), {}, nullptr});
    view.resize(1000, 640);
    QStackedWidget *pages = view.findChild<QStackedWidget *>();

    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double start = threadSeconds();
    view.show();
    double longest = threadSeconds() - start;
    int rounds = 0;
    while (pages->currentWidget()->findChild<QWidget *>(u"review-progress"_s)) {
        start = threadSeconds();
        // Waiting for the next event costs the thread nothing.
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longest = std::max(longest, threadSeconds() - start);
        ++rounds;
    }
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    std::printf("%7d recipients: longest GUI-thread stretch %.1f ms; CPU until shown %.0f ms; %d event rounds\n",
                recipientCount, longest * 1000, process * 1000, rounds);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(QByteArray(argv[i]).toInt());
    if (counts.isEmpty())
        counts = {10000, 100000};
    for (int count : counts)
        measure(count);
    return 0;
}
