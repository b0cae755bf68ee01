// The register's heavy operations on a register of 50,000 contacts: importing 10,000 file rows
// (half of them addresses the register has) into a list, and giving a campaign the 10,000
// members of a list. Goal on the development machine: each under 200 ms.

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "model/Recipient.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

constexpr int registerSize = 50'000;
constexpr int batchSize = 10'000;

QList<SavedContact> makeRegister()
{
    QList<SavedContact> contacts;
    contacts.reserve(registerSize);
    for (int i = 0; i < registerSize; ++i) {
        SavedContact contact;
        contact.name = u"Förnamn%1 Efternamn"_s.arg(i);
        contact.email = u"person%1@exempel-foretag.se"_s.arg(i);
        contact.company = u"Företag %1 AB"_s.arg(i % 500);
        contact.fields = {{u"Ort"_s, u"Göteborg"_s}, {u"Kundnummer"_s, QString::number(100000 + i)}};
        contact.createdAt = contact.updatedAt = Timestamp(787000000.5 + i);
        contacts.append(contact);
    }
    return contacts;
}

// Every second row has an address of the register, in other case; the others are new.
QList<Recipient> makeImportRows()
{
    QList<Recipient> rows;
    rows.reserve(batchSize);
    for (int i = 0; i < batchSize; ++i) {
        Recipient row;
        row.name = u"Rad %1"_s.arg(i);
        row.email = i % 2 == 0 ? u"PERSON%1@exempel-foretag.se"_s.arg(i * 4) : u"ny%1@annat-foretag.se"_s.arg(i);
        row.fields = {{u"Ort"_s, u"Lund"_s}};
        rows.append(row);
    }
    return rows;
}

struct Fixture
{
    Fixture()
        : store(dir.path(), SettingsStore::inMemory(), clock, LocalizationBundle::main())
    {
        contacts = makeRegister();
        ContactList list;
        list.name = u"Kunder"_s;
        list.customFieldNames = {u"Ort"_s};
        for (int i = 0; i < batchSize; ++i)
            list.contactIDs.append(contacts.at(i * 5).id);
        listID = list.id;
        lists = {list};
        Campaign campaign;
        campaign.senderAddress = u"jag@firma.se"_s;
        campaignID = campaign.id;
        campaigns = {campaign};
    }

    // A state of its own, so that the operation measured copies nothing of the fixture's.
    void reset()
    {
        CampaignStoredState state;
        state.contacts = contacts;
        state.contacts.detach();
        state.contactLists = lists;
        state.contactLists.detach();
        state.campaigns = campaigns;
        state.campaigns.detach();
        // The local copy goes away on return, which leaves the store the only owner.
        store.replaceState(state);
    }

    QTemporaryDir dir;
    VirtualClock clock; // saves wait for the clock, so nothing is written while measuring
    CampaignStore store;
    QList<SavedContact> contacts;
    QList<ContactList> lists;
    QList<Campaign> campaigns;
    QUuid listID;
    QUuid campaignID;
};

void BM_ImportContactsIntoRegister(benchmark::State &benchState)
{
    Fixture fixture;
    const QList<Recipient> rows = makeImportRows();
    for (auto _ : benchState) {
        benchState.PauseTiming();
        fixture.reset();
        benchState.ResumeTiming();
        benchmark::DoNotOptimize(
            fixture.store.contactRegister().importContactsIntoLibrary(rows, {u"Ort"_s}, fixture.listID));
    }
}
BENCHMARK(BM_ImportContactsIntoRegister)->Unit(benchmark::kMillisecond);

void BM_ApplyContactListToCampaign(benchmark::State &benchState)
{
    Fixture fixture;
    for (auto _ : benchState) {
        benchState.PauseTiming();
        fixture.reset();
        benchState.ResumeTiming();
        benchmark::DoNotOptimize(
            fixture.store.contactRegister().applyContactList(fixture.listID, fixture.campaignID, true));
    }
}
BENCHMARK(BM_ApplyContactListToCampaign)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
