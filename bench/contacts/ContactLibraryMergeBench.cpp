#include "contacts/ContactLibraryMerge.h"

#include "model/Recipient.h"

#include <benchmark/benchmark.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Field names as imports store them: standard names plus a custom column.
ContactFields fieldsFor(int i)
{
    return {{u"Förnamn"_s, u"Förnamn %1"_s.arg(i)},
            {u"Efternamn"_s, u"Efternamn %1"_s.arg(i)},
            {u"Kundnummer"_s, u"%1"_s.arg(i, 6, 10, QChar(u'0'))},
            {u"Ort"_s, (i % 3 == 0) ? QString() : u"Ort %1"_s.arg(i % 50)}};
}

QList<SavedContact> makeRegister(int size)
{
    QList<SavedContact> contacts;
    contacts.reserve(size);
    for (int i = 0; i < size; ++i) {
        SavedContact contact;
        contact.name = u"Kontakt %1"_s.arg(i);
        contact.email = u"kontakt%1@exempel.se"_s.arg(i);
        contact.company = u"Företag %1"_s.arg(i % 700);
        contact.fields = fieldsFor(i);
        contact.createdAt = contact.updatedAt = Timestamp(780000000.0 + i);
        contacts.append(contact);
    }
    return contacts;
}

// Every other row matches a contact already in the register (in other letter case), the rest are
// new addresses; a few rows are skipped as invalid.
QList<Recipient> makeRows(int count, int registerSize)
{
    QList<Recipient> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        Recipient row;
        const int matched = (i * 7) % registerSize;
        row.email = (i % 2 == 0) ? u" KONTAKT%1@Exempel.se"_s.arg(matched) : u"ny%1@exempel.se"_s.arg(i);
        row.name = u"Rad %1"_s.arg(i);
        row.company = (i % 4 == 0) ? QString() : u"Företag %1"_s.arg(i % 300);
        row.fields = fieldsFor(i);
        if (i % 97 == 0)
            row.status = RecipientStatus::invalid;
        rows.append(row);
    }
    return rows;
}

void BM_MergeImportIntoLargeRegister(benchmark::State &state)
{
    const int registerSize = int(state.range(0));
    const int rowCount = int(state.range(1));
    const QList<SavedContact> contacts = makeRegister(registerSize);
    const QList<Recipient> rows = makeRows(rowCount, registerSize);
    ContactList list;
    list.visibleOptionalColumnNames = QStringList();
    const QStringList customFieldNames{u"Ort"_s};
    for (auto _ : state) {
        // The store hands its register over by value: shared until the merge changes it, then
        // copied once, as the store's own would be.
        auto result = mergeImportedRecipients(rows, customFieldNames, contacts, list, true, Timestamp(787000000.0));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_MergeImportIntoLargeRegister)->Args({50000, 10000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
