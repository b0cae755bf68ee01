// How long the GUI thread is kept busy when the review step of a large campaign is opened: the
// step is shown, and the event loop runs until the screen shows the first recipient's message.
// The figure is the longest stretch of GUI-thread CPU time spent in one go (showing the step, or
// one round of the event loop), beside the CPU time of the whole process (the GUI thread and the
// work on other threads) until the message is shown. CPU time, so that a loaded machine still
// gives the threads' own share.
//
//   bench_review_step_stall [recipients…]   (default: 10000 100000)

#include "../support/LargeCampaign.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "platform/ScriptEngine.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocument.h"
#include "store/CampaignStore.h"
#include "support/AbsentMailClient.h"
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

// As the review benchmark's campaign, opened in the review step.
Campaign campaign(int recipientCount)
{
    Campaign c = bench::largeCampaign(recipientCount, bench::eightTokenBodyText());
    c.step = CampaignStep::review;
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

    bench::NoScriptsEngine scripts;
    test::AbsentMailClient mailClient;
    MailService::Options options;
    options.configuration = MailConfiguration();
    options.senderClosings = bench::regionClosings();
    MailService mail(mailClient.seams(clock, scripts), SettingsStore::inMemory(), options);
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
