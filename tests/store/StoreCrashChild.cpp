// The child process of the crash test: saves numbered states of a store in a loop, mixing queued
// and synchronous saves, until it is killed. Before a state is handed to the store its number is
// written to stdout, so the parent knows every state this process may have written.

#include "CrashTestStates.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace kestrelay;
using namespace kestrelay::test;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_crash_child <folder> <first state number>\n");
        return 2;
    }
    CampaignStore store(QString::fromLocal8Bit(argv[1]), SettingsStore::inMemory(), SystemClock::shared(),
                        LocalizationBundle::main());
    qint64 number = QByteArray(argv[2]).toLongLong();

    QTimer step;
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
    // A little room between steps lets the queued saves run rather than be replaced each time.
    step.start(1);
    return app.exec();
}
