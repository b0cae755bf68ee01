/*
 * Times the model behind the contact library and the one behind the contact picker on made-up
 * registers. Each benchmark builds its register, and a list where it needs one, ahead of its timed
 * loop, then repeats one operation on the model. The two that measure a first search or a first
 * sort rebuild the model with the clock stopped, because the state they need lasts for one update
 * only. The benchmarks register themselves during static initialisation, so main only has to set
 * the locale and run them.
 */
#include "views/contacts/ContactPickerModel.h"
#include "views/contacts/ContactProjectionModel.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The contact library's projection over a large register: a full rebuild (register or store
// change), a search update (after the typing pause) and a sort change, each measured alone.

namespace {

constexpr int registerSize = 50'000;
constexpr int listSize = 10'000;

QList<SavedContact> makeRegister()
{
    const QStringList first{u"Anna"_s,   u"Björn"_s,  u"Cecilia"_s, u"Dag"_s,   u"Elin"_s, u"Fredrik"_s, u"Görel"_s,
                            u"Hampus"_s, u"Ingrid"_s, u"Jöns"_s,    u"Karin"_s, u"Lars"_s, u"Åsa"_s,     u"Örjan"_s};
    const QStringList last{u"Andersson"_s, u"Berg"_s,     u"Östergren"_s, u"Lindqvist"_s, u"Nyström"_s,
                           u"Åkesson"_s,   u"Svensson"_s, u"Ekdahl"_s,    u"Wallin"_s,    u"Holm"_s};
    QList<SavedContact> contacts;
    contacts.reserve(registerSize);
    for (int i = 0; i < registerSize; ++i) {
        SavedContact contact;
        // The two-argument arg fills %1 and %2 in one pass and leaves %3 for the number. First and
        // last names repeat together every 70 contacts, so the number keeps names distinct: 0
        // gives "Anna Andersson 0" and 70 gives "Anna Andersson 70".
        contact.name = u"%1 %2 %3"_s.arg(first.at(i % first.size()), last.at((i / 7) % last.size())).arg(i);
        contact.email = u"kontakt%1@exempel%2.se"_s.arg(i).arg(i % 90);
        contact.company = u"Företag %1 AB"_s.arg(i % 700);
        // Customer numbers are padded to six digits, 42 becoming "000042". Odd contacts carry both
        // "Ort" and "ort ", two field names that differ only in case and a trailing space; even
        // ones have "Avdelning" instead.
        contact.fields = {{u"Kundnummer"_s, u"%1"_s.arg(i, 6, 10, QChar(u'0'))},
                          {u"Ort"_s, u"Ort %1"_s.arg(i % 50)},
                          {i % 2 ? u"ort "_s : u"Avdelning"_s, u"Värde %1"_s.arg(i % 13)}};
        contact.createdAt = contact.updatedAt = Timestamp(780000000.0 + i);
        contacts.append(contact);
    }
    return contacts;
}

ContactList makeList(const QList<SavedContact> &contacts)
{
    ContactList list;
    list.name = u"Stor lista"_s;
    // Takes every fifth contact. The last index is 9,999 * 5 = 49,995, so the remainder never
    // wraps and no id is added twice; a listSize above a fifth of registerSize would bring
    // duplicates.
    for (int i = 0; i < listSize; ++i)
        list.contactIDs.append(contacts.at((i * 5) % registerSize).id);
    return list;
}

const ContactSortOrder byName{{ContactSortField::name, true}};

void BM_RebuildRegister(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    ContactProjectionModel model(contacts, std::nullopt, byName);
    for (auto _ : state)
        model.rebuild(contacts, std::nullopt, QString(), byName);
}
BENCHMARK(BM_RebuildRegister)->Unit(benchmark::kMillisecond);

void BM_RebuildList(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    const ContactList list = makeList(contacts);
    ContactProjectionModel model(contacts, list, byName);
    for (auto _ : state)
        model.rebuild(contacts, list, QString(), byName);
}
BENCHMARK(BM_RebuildList)->Unit(benchmark::kMillisecond);

// Each iteration searches a text of its own, as a user typing does.
void BM_SearchUpdateRegister(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    ContactProjectionModel model(contacts, std::nullopt, byName);
    // The needles differ widely in reach, and the reported time is the mean over them: "ö" occurs
    // in every company name, "östergren" in about one name in ten, "kontakt123" in 111 addresses
    // (123, 1230 to 1239, 12300 to 12399).
    const QStringList needles{u"ö"_s, u"östergren"_s, u"anna"_s, u"exempel4"_s, u"kontakt123"_s, u"Värde 1"_s};
    qsizetype i = 0;
    for (auto _ : state)
        model.update(needles.at(i++ % needles.size()), byName);
}
BENCHMARK(BM_SearchUpdateRegister)->Unit(benchmark::kMillisecond);

// A rebuild folds no search texts: the first search after it does, once.
void BM_FirstSearchAfterRebuild(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    ContactProjectionModel model(contacts, std::nullopt, byName);
    for (auto _ : state) {
        state.PauseTiming();
        // Needed in every iteration: without it only the first would fold the search texts, and
        // the later ones would time an ordinary search.
        model.rebuild(contacts, std::nullopt, QString(), byName);
        state.ResumeTiming();
        model.update(u"östergren"_s, byName);
    }
}
BENCHMARK(BM_FirstSearchAfterRebuild)->Unit(benchmark::kMillisecond);

void BM_SortChangeRegister(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    ContactProjectionModel model(contacts, std::nullopt, byName);
    // Fields alternate, also from the last entry back to the first, so each timed update changes
    // the sort field. The warming loop ends on byName, which makes the first timed update a change
    // too.
    const ContactSortOrder orders[] = {{{ContactSortField::email, true}},
                                       {{ContactSortField::name, false}},
                                       {{ContactSortField::email, false}},
                                       byName};
    // The first use of each field works out its order once per rebuild; warm both.
    for (const ContactSortOrder &order : orders)
        model.update(QString(), order);
    qsizetype i = 0;
    for (auto _ : state)
        model.update(QString(), orders[i++ % 4]);
}
BENCHMARK(BM_SortChangeRegister)->Unit(benchmark::kMillisecond);

// A rebuild leaves only the current sort field worked out: the first sort by the other field.
void BM_FirstSortByOtherFieldAfterRebuild(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    ContactProjectionModel model(contacts, std::nullopt, byName);
    for (auto _ : state) {
        state.PauseTiming();
        model.rebuild(contacts, std::nullopt, QString(), byName);
        state.ResumeTiming();
        model.update(QString(), {{ContactSortField::email, true}});
    }
}
BENCHMARK(BM_FirstSortByOtherFieldAfterRebuild)->Unit(benchmark::kMillisecond);

// Opening the picker of a 10,000-member list: the other 40,000 contacts sorted by display name,
// with one collation sort key each.
void BM_OpenPicker(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    const ContactList list = makeList(contacts);
    const QSet<QUuid> members(list.contactIDs.cbegin(), list.contactIDs.cend());
    for (auto _ : state) {
        // Built inside the loop because the construction, with its sort, is what is measured.
        ContactPickerModel model(contacts, members);
        benchmark::DoNotOptimize(model.availableContacts().size());
    }
}
BENCHMARK(BM_OpenPicker)->Unit(benchmark::kMillisecond);

void BM_PickerSearch(benchmark::State &state)
{
    const QList<SavedContact> contacts = makeRegister();
    // With no members to leave out, the search runs over all 50,000 contacts.
    ContactPickerModel model(contacts, {});
    const QStringList needles{u"ö"_s, u"östergren"_s, u"anna"_s, u"exempel4"_s};
    qsizetype i = 0;
    for (auto _ : state)
        model.filter(needles.at(i++ % needles.size()));
}
BENCHMARK(BM_PickerSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Must come before the benchmarks run, as they create their models then and a new default does
    // not reach QLocale objects that already exist. Swedish order puts Å, Ä and Ö after Z.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
