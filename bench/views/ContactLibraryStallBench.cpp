// The contact library over a large register, as the user meets it: how long the GUI thread is
// held when the library is shown (its models and the wide contacts table), by each search
// keystroke once the typing pause ends, by the first sort by each column, and when an import of
// 100,000 rows commits while the library is shown; and the memory that showing it adds. Goal at
// 200,000 contacts: no stretch over 16 ms, under 30 MB added; growth linear in the register.
//
//     bench_contact_library_stall [contacts…]     (10000 50000 200000 400000 when none given)

#include "../support/GuiStalls.h"
#include "../support/ProcessFigures.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"
#include "store/CampaignStoredState.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactLibraryModels.h"
#include "views/contacts/ContactTableView.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>

using namespace kestrelay;
using namespace kestrelay::bench;
using namespace Qt::StringLiterals;

namespace {

constexpr int importRows = 100'000;

const QStringList &firstNames()
{
    static const QStringList names{u"Anna"_s,    u"Björn"_s, u"Cecilia"_s, u"Dag"_s,    u"Elin"_s,
                                   u"Fredrik"_s, u"Görel"_s, u"Hampus"_s,  u"Ingrid"_s, u"Jöns"_s,
                                   u"Karin"_s,   u"Lars"_s,  u"Åsa"_s,     u"Örjan"_s};
    return names;
}

const QStringList &lastNames()
{
    static const QStringList names{u"Andersson"_s, u"Berg"_s,     u"Östergren"_s, u"Lindqvist"_s, u"Nyström"_s,
                                   u"Åkesson"_s,   u"Svensson"_s, u"Ekdahl"_s,    u"Wallin"_s,    u"Holm"_s};
    return names;
}

QString personName(int i)
{
    return u"%1 %2 %3"_s.arg(firstNames().at(i % firstNames().size()), lastNames().at((i / 7) % lastNames().size()))
        .arg(i);
}

QList<SavedContact> makeRegister(int size)
{
    QList<SavedContact> contacts;
    contacts.reserve(size);
    for (int i = 0; i < size; ++i) {
        SavedContact contact;
        contact.name = personName(i);
        contact.email = u"kontakt%1@exempel%2.se"_s.arg(i).arg(i % 90);
        contact.company = u"Företag %1 AB"_s.arg(i % 700);
        contact.fields = {{u"Kundnummer"_s, u"%1"_s.arg(i, 6, 10, QChar(u'0'))}, {u"Ort"_s, u"Ort %1"_s.arg(i % 50)}};
        contact.createdAt = contact.updatedAt = Timestamp(780000000.0 + i);
        contacts.append(contact);
    }
    return contacts;
}

// Half of the rows update contacts the register has, half are new.
QList<Recipient> makeImport(int registerSize)
{
    QList<Recipient> rows;
    rows.reserve(importRows);
    for (int i = 0; i < importRows; ++i) {
        const int person = i % 2 ? registerSize + i : (i * 3) % registerSize;
        Recipient row;
        row.name = personName(person);
        row.email = u"kontakt%1@exempel%2.se"_s.arg(person).arg(person % 90);
        row.company = u"Företag %1 AB"_s.arg(person % 700);
        row.setFieldValue(u"%1"_s.arg(person, 6, 10, QChar(u'0')), u"Kundnummer"_s);
        rows.append(row);
    }
    return rows;
}

struct Stretch
{
    double seconds = 0;
    // The longest event while the event loop ran afterwards, until the rows were ready.
    double laterSeconds = 0;
    // From the action until the rows were ready.
    double readySeconds = 0;
};

// The library whose rows the stretches wait for; none before it is shown.
ContactLibraryModels *shownLibrary = nullptr;

// `action` on the GUI thread, then the events it left behind, until the rows are ready.
Stretch timed(GuiStalls &stalls, const std::function<void()> &action)
{
    const double start = monotonicSeconds();
    action();
    Stretch stretch{monotonicSeconds() - start, 0, 0};
    stalls.reset();
    QApplication::processEvents();
    while (shownLibrary && shownLibrary->search().projectionModel().isPreparing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    stretch.laterSeconds = stalls.longestSeconds;
    stretch.readySeconds = monotonicSeconds() - start;
    return stretch;
}

void print(const char *what, const Stretch &stretch)
{
    std::printf("  %-34s %8.1f ms   (events after: longest %.1f ms; rows ready after %.0f ms)\n", what,
                stretch.seconds * 1000, stretch.laterSeconds * 1000, stretch.readySeconds * 1000);
}

void measure(int size, GuiStalls &stalls)
{
    QTemporaryDir folder;
    VirtualClock clock;
    Announcer announcer;
    const std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    CampaignStore store(folder.path(), settings, clock, LocalizationBundle::main());
    ContactLibraryDocument document(store);
    {
        CampaignStoredState state = store.makeStoredState();
        state.contacts = makeRegister(size);
        store.replaceState(state);
    }
    const QList<Recipient> import = makeImport(size);
    QApplication::processEvents();

    std::printf("%d contacts (load average %s)\n", size, loadAverage().constData());
    {
        // The store's own part of an import's commit, with no library to follow it.
        QTemporaryDir otherFolder;
        CampaignStore other(otherFolder.path(), settings, clock, LocalizationBundle::main());
        ContactLibraryDocument otherDocument(other);
        CampaignStoredState state = other.makeStoredState();
        state.contacts = store.contactRegister().contacts();
        other.replaceState(state);
        print("import commit, no library shown",
              timed(stalls, [&] { otherDocument.mergeImport(import, {u"Kundnummer"_s}, std::nullopt); }));
    }
    QApplication::processEvents();
    malloc_trim(0);

    const double before = statusMegabytes("VmRSS");
    std::unique_ptr<ContactLibraryModels> library;
    std::unique_ptr<ContactTableView> table;
    print("show the library", timed(stalls, [&] {
              library = std::make_unique<ContactLibraryModels>(ContactLibraryModels::Inputs{
                  .document = document, .settings = *settings, .clock = clock, .announcer = announcer});
              table = std::make_unique<ContactTableView>(*library, *settings);
              table->resize(1200, 800);
              table->show();
              shownLibrary = library.get();
          }));
    std::printf("  %-34s %8.1f MB\n", "memory added by showing it", statusMegabytes("VmRSS") - before);
    // What the library holds, without what the allocator kept of the work that made it.
    malloc_trim(0);
    std::printf("  %-34s %8.1f MB\n", "  of which held", statusMegabytes("VmRSS") - before);

    ContactSearchModel &search = library->search();
    const QStringList typed{u"ö"_s, u"ös"_s, u"öst"_s, u"östergren 1"_s};
    double longestKeystroke = 0;
    for (const QString &text : typed) {
        const Stretch stretch = timed(stalls, [&] {
            search.setSearchText(text);
            clock.advance(0.2);
        });
        print(qPrintable(u"search keystroke “%1”"_s.arg(text)), stretch);
        longestKeystroke = std::max(longestKeystroke, stretch.seconds);
    }
    std::printf("  %-34s %8.1f ms\n", "longest search keystroke", longestKeystroke * 1000);
    print("clear the search", timed(stalls, [&] { search.clearSearch(); }));
    print("first sort by address", timed(stalls, [&] { search.setSortOrder({{ContactSortField::email, true}}); }));
    print("sort by name, descending", timed(stalls, [&] { search.setSortOrder({{ContactSortField::name, false}}); }));
    print("import of 100,000 rows commits",
          timed(stalls, [&] { document.mergeImport(import, {u"Kundnummer"_s}, std::nullopt); }));
    std::printf("  %-34s %8lld\n", "rows shown after the import", qlonglong(table->model()->rowCount()));
    shownLibrary = nullptr;
    table.reset();
    library.reset();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuiStalls stalls;
    StallTimingApplication<QApplication> app(argc, argv, stalls);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {10'000, 50'000, 200'000, 400'000};
    for (const int size : std::as_const(sizes))
        measure(size, stalls);
    return 0;
}
