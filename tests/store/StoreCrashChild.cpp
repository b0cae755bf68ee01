// The child process of the crash tests, killed at some moment by the parent.
//
// By default it saves numbered states of a store in a loop, mixing queued and synchronous saves.
// Before a state is handed to the store its number is written to stdout, so the parent knows
// every state this process may have written.
//
// With "outcomes" it goes on with the crash test's run where the last child left it: it loads the
// store, then prepares one pending recipient after another as a send run does (its status and its
// message, written and awaited), writes the recipient's number to stdout once that write has
// ended, and marks it sent without waiting; now and then the whole state is written too.

#include "CrashTestStates.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "foundation/UuidText.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

int nextPending(const CampaignStore &store)
{
    const QList<Recipient> &recipients = store.campaigns().constFirst().recipients;
    for (int i = 0; i < recipients.size(); ++i) {
        if (recipients.at(i).status == RecipientStatus::pending)
            return i;
    }
    return -1;
}

void handOver(CampaignStore &store, int number)
{
    const QUuid campaignID = crashTestRunCampaignID();
    const QUuid id = crashTestRecipientID(number);
    const Timestamp now = SystemClock::shared().now();
    store.updateRecipientOutcome(campaignID, id, [&](Campaign &campaign) {
        Recipient &recipient = campaign.recipients[number];
        recipient.status = RecipientStatus::preparing;
        recipient.attemptedAt = now;
        return true;
    });
    store.updateRecipientOutcome(campaignID, id, [&](Campaign &campaign) {
        DeliveryMessageSnapshot snapshot;
        snapshot.subject = u"Hej mottagare %1"_s.arg(number);
        snapshot.bodyRTF = QByteArray(2'000, 'x');
        if (!campaign.deliveryMessages)
            campaign.deliveryMessages.emplace();
        campaign.deliveryMessages->insert(uuidText(id), snapshot);
        return true;
    });
    if (QCoro::waitFor(store.saveOutcomesAsync()) || !store.isPersistenceHealthy()) {
        std::fprintf(stderr, "store_crash_child: an outcome was not written\n");
        std::exit(3);
    }
    std::printf("%d\n", number);
    std::fflush(stdout);
    store.updateRecipientOutcome(campaignID, id, [&](Campaign &campaign) {
        Recipient &recipient = campaign.recipients[number];
        recipient.status = RecipientStatus::sentViaMail;
        recipient.handedToMailAt = now;
        DeliveryLogEntry entry;
        entry.date = now;
        entry.recipientEmail = recipient.email;
        entry.recipientID = id;
        if (!campaign.deliveryLog)
            campaign.deliveryLog.emplace();
        campaign.deliveryLog->append(entry);
        return true;
    });
    // The whole state now and then, which folds the journal into the file and ends it.
    if (number % 16 == 15)
        store.saveNow();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool outcomes = argc == 4 && QByteArray(argv[3]) == "outcomes";
    if (argc != 3 && !outcomes) {
        std::fprintf(stderr, "usage: store_crash_child <folder> <first state number> [outcomes]\n");
        return 2;
    }
    CampaignStore store(QString::fromLocal8Bit(argv[1]), SettingsStore::inMemory(), SystemClock::shared(),
                        LocalizationBundle::main());
    qint64 number = QByteArray(argv[2]).toLongLong();

    QTimer step;
    if (outcomes) {
        store.load();
        if (store.persistenceIssue()) {
            std::fprintf(stderr, "store_crash_child: the store did not load\n");
            return 3;
        }
        if (store.campaigns().size() != 1 || store.campaigns().constFirst().id != crashTestRunCampaignID()) {
            store.replaceState(crashTestRunState());
            store.saveNow();
        }
        QObject::connect(&step, &QTimer::timeout, &store, [&] {
            const int next = nextPending(store);
            if (next < 0) {
                std::fprintf(stderr, "store_crash_child: every recipient was handed over\n");
                std::exit(3);
            }
            handOver(store, next);
        });
    } else {
        QObject::connect(&step, &QTimer::timeout, &store, [&] {
            store.replaceState(crashTestState(number));
            std::printf("%lld\n", static_cast<long long>(number));
            std::fflush(stdout);
            // Every fourth state synchronously, which also keeps the writer's queue short.
            if (number % 4 == 0)
                store.saveNow();
            else
                store.scheduleSave(CampaignStore::SaveTiming::immediate);
            ++number;
        });
    }
    // A little room between steps lets the queued saves run rather than be replaced each time.
    step.start(1);
    return app.exec();
}
