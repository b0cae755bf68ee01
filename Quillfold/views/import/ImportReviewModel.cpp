/*
 * Holds the rows of a contact import while they are edited, sorted, filtered and cleared of
 * duplicates, and works out the counts and texts that go with them. A change goes through the same
 * stages: the rows, then the id index, then statuses and analysis, then the visible positions,
 * with signals sent along the way. The duplicates filter reads the analysis, so the analysis has
 * to be renewed before the visible rows. Large reviews do the heavy steps on a copy through
 * workOnCopy, whose outcome, drawn from two generation counters, decides whether a result is
 * applied, adapted, redone or dropped.
 */
#include "views/import/ImportReviewModel.h"

#include "contacts/LocalizedSort.h"
#include "foundation/Detached.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/EmailAddress.h"
#include "model/RecipientStatusRefresh.h"
#include "platform/Announcer.h"
#include "platform/Clock.h"

#include <QPointer>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The field the review writes the customer number under: a stored key, never shown as such.
const QString reviewCustomerNumberColumn = u"Kundnummer"_s;

// Gives the raw text of the column; the caller normalises it before comparing. The problem column
// has no field of its own and sorts by a composed key.
QString reviewSortText(const Recipient &recipient, ImportReviewModel::SortColumn column)
{
    switch (column) {
    case ImportReviewModel::SortColumn::problem:
        return importReviewSortKey(recipient);
    case ImportReviewModel::SortColumn::name:
        return recipient.name;
    case ImportReviewModel::SortColumn::company:
        return recipient.company;
    case ImportReviewModel::SortColumn::email:
        return recipient.email;
    }
    return QString();
}

// The positions of the rows in the order of the descriptors (stable).
QList<int> reviewSortedOrder(const QList<Recipient> &recipients,
                             const QList<ImportReviewModel::SortDescriptor> &sortOrder)
{
    // Each key normalised once, not once per comparison.
    const qsizetype count = recipients.size();
    // Indexed by row, then by descriptor, so the comparator below reads ready-made keys and never
    // touches the recipients.
    QList<QStringList> keys(count);
    for (qsizetype row = 0; row < count; ++row) {
        QStringList &rowKeys = keys[row];
        rowKeys.reserve(sortOrder.size());
        for (const ImportReviewModel::SortDescriptor &descriptor : sortOrder)
            rowKeys.append(nfc(reviewSortText(recipients.at(row), descriptor.column)));
    }
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not rows. The first descriptor whose keys differ decides: with company
    // ascending and then name descending, two rows of the same company are ordered by name, Z
    // before A.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (qsizetype k = 0; k < sortOrder.size(); ++k) {
            const int compared = compareNfcCodePoints(keys.at(a).at(k), keys.at(b).at(k));
            if (compared != 0)
                return sortOrder.at(k).ascending ? compared < 0 : compared > 0;
        }
        // Rows equal under every descriptor count as equivalent, which a strict ordering requires,
        // and the stable sort then leaves them in their present order, for descending columns too.
        return false;
    });
    return order;
}

// The default background runner. The work is taken by value, so the coroutine keeps its own copy
// while it is suspended.
QCoro::Task<> runImportReviewWork(std::function<void()> work)
{
    co_await detached(work);
}

} // namespace

QString title(ImportReviewRowState state)
{
    switch (state) {
    case ImportReviewRowState::invalid:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ogiltig"));
    case ImportReviewRowState::duplicate:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dubblett"));
    case ImportReviewRowState::ready:
        // A row that will be imported as it stands: not "Klar" as in finished.
        return uiText(QT_TRANSLATE_NOOP3("Kestrelay", "Klar", "import review row status"));
    }
    return QString();
}

// The leading digit sets the group order regardless of the words after it. The group comes from
// the stored status, not from state(), so a row whose address was just edited sorts under its old
// status until the statuses are refreshed. A status other than invalid or duplicate falls into the
// last group.
QString importReviewSortKey(const Recipient &recipient)
{
    QString prefix;
    switch (recipient.status) {
    case RecipientStatus::invalid:
        prefix = u"0 Ogiltig "_s;
        break;
    case RecipientStatus::duplicate:
        prefix = u"1 Dubblett "_s;
        break;
    default:
        prefix = u"2 Klar "_s;
        break;
    }
    return prefix + normalizedEmail(recipient.email);
}

// A name made of blanks alone counts as missing, so such a row is still recognisable by its
// address.
QString importReviewDisplayName(const Recipient &recipient)
{
    const QString name = trimmed(recipient.name);
    return name.isEmpty() ? recipient.email : name;
}

// The initialisers build on each other: m_recipients reads m_initial and m_analysis reads both,
// which works because the header declares them in that order. m_initial keeps its own rows, and
// later its empty-row count, headers and custom field names are used again. The rows are left in
// the order received, although m_sortOrder already holds a descriptor.
ImportReviewModel::ImportReviewModel(ContactImportResult initialResult, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_initial(std::move(initialResult))
    , m_clock(clock)
    , m_recipients(m_initial.recipients)
    , m_analysis(ContactImportReviewAnalysis::of(m_recipients, m_initial.summary.emptyRows, m_initial.summary.headers))
    , m_background(runImportReviewWork)
{
    rebuildRecipientIndex();
    m_visible = computeVisible();
}

// An empty function brings back the default runner, so m_background can be called without a check.
void ImportReviewModel::setBackgroundRunner(BackgroundRunner runner)
{
    m_background = runner ? std::move(runner) : BackgroundRunner(runImportReviewWork);
}

// Defined here because destroying the unique_ptr to ClockAlarm needs the complete type, and the
// header only declares it.
ImportReviewModel::~ImportReviewModel() = default;

// Besides an unknown id, an indexed position outside the current rows also gives none, so callers
// can use the result directly with m_recipients.
std::optional<int> ImportReviewModel::position(const QUuid &id) const
{
    const auto found = m_indexById.constFind(id);
    if (found == m_indexById.constEnd() || *found < 0 || *found >= m_recipients.size())
        return std::nullopt;
    return *found;
}

QList<Recipient> ImportReviewModel::visibleRecipients() const
{
    QList<Recipient> rows;
    rows.reserve(m_visible.size());
    for (const int position : m_visible)
        rows.append(m_recipients.at(position));
    return rows;
}

QString ImportReviewModel::value(const QUuid &id, Field field) const
{
    const std::optional<int> at = position(id);
    if (!at)
        return QString();
    const Recipient &recipient = m_recipients.at(*at);
    switch (field) {
    case Field::name:
        return recipient.name;
    case Field::company:
        return recipient.company;
    case Field::customerNumber:
        return recipient.fieldValue(reviewCustomerNumberColumn);
    case Field::email:
        return recipient.email;
    // No preferred sender reads as empty text; setValue does the reverse and stores empty text as
    // no sender.
    case Field::sender:
        return recipient.preferredSenderAddress.value_or(QString());
    }
    return QString();
}

// Writes the cell in place and leaves the row where it is, even if the column is one the rows are
// sorted by. A background copy taken earlier does not see the write, because the list is
// implicitly shared and detaches first.
void ImportReviewModel::setValue(const QUuid &id, Field field, const QString &text)
{
    const std::optional<int> at = position(id);
    if (!at)
        return;
    Recipient &recipient = m_recipients[*at];
    switch (field) {
    case Field::name:
        recipient.name = text;
        break;
    case Field::company:
        recipient.company = text;
        break;
    case Field::customerNumber:
        recipient.setFieldValue(text, reviewCustomerNumberColumn);
        break;
    case Field::email:
        recipient.email = text;
        break;
    case Field::sender:
        recipient.preferredSenderAddress = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        break;
    }
    // Lets workOnCopy tell that a cell was written while its copy was being worked on.
    ++m_editGeneration;
    emit recipientEdited(*at, field);
    if (field == Field::email)
        scheduleRevalidation();
}

// Validity is tested first, so an invalid address is never shown as a duplicate. The address is
// current but the analysis may lag behind: if one of two equal addresses is changed to a new valid
// one, that row turns ready at once while the other stays a duplicate until the revalidation.
ImportReviewRowState ImportReviewModel::state(const Recipient &recipient) const
{
    if (!isValidEmailAddress(recipient.email))
        return ImportReviewRowState::invalid;
    if (m_analysis.duplicateEmailAddresses.contains(normalizedEmail(recipient.email)))
        return ImportReviewRowState::duplicate;
    return ImportReviewRowState::ready;
}

// Listeners to filterChanged still see the old visible rows; rowsReset follows once the new ones
// are in place.
void ImportReviewModel::setFilter(ContactImportReviewFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    refreshVisible(true);
}

// The new descriptors are announced before the rows move. In a large review the rows follow later,
// when the background sort ends.
void ImportReviewModel::setSortOrder(const QList<SortDescriptor> &sortOrder)
{
    if (sortOrder == m_sortOrder)
        return;
    m_sortOrder = sortOrder;
    emit sortOrderChanged();
    sortRows();
}

void ImportReviewModel::sortRows()
{
    // With no descriptors there is nothing to sort, so that case stays on the direct path whatever
    // the number of rows.
    if (worksInBackground() && !m_sortOrder.isEmpty()) {
        QCoro::connect(sortInBackground(), this, [] {});
        return;
    }
    sortRecipients();
    refreshVisible(true);
}

// Earlier columns stay behind as tie-breakers. From [problem up], a click on name gives [name up,
// problem up], a second click gives [name down, problem up], and a click on problem then gives
// [problem up, name down].
void ImportReviewModel::sortByColumn(SortColumn column)
{
    QList<SortDescriptor> order = m_sortOrder;
    if (!order.isEmpty() && order.constFirst().column == column) {
        order.first().ascending = !order.constFirst().ascending;
    } else {
        // The column's older descriptor is taken out first, so that a column appears once in the
        // list.
        order.removeIf([column](const SortDescriptor &descriptor) { return descriptor.column == column; });
        order.prepend({column, true});
    }
    setSortOrder(order);
}

void ImportReviewModel::setSelection(const QSet<QUuid> &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

// Works at once on the calling thread, whatever the number of rows. The table is told to read
// again only if the visible positions differ, so a status change alone sends analysisChanged
// without rowsReset.
ContactImportReviewAnalysis ImportReviewModel::revalidate()
{
    recomputeStatuses();
    refreshVisible(false);
    return m_analysis;
}

// Leaves m_visible as it was; callers follow up with refreshVisible once their other changes are
// in place.
void ImportReviewModel::recomputeStatuses()
{
    m_revalidation.reset();
    refreshRecipientStatuses(m_recipients, {});
    m_analysis = ContactImportReviewAnalysis::of(m_recipients, m_initial.summary.emptyRows, m_initial.summary.headers);
    emit analysisChanged();
}

// Assigning the new alarm replaces the one before it, which restarts the wait: address edits at 0,
// 100 and 200 ms lead to one check at 450 ms. Whether it runs in the background is decided when
// the alarm fires, from the number of rows at that moment.
void ImportReviewModel::scheduleRevalidation()
{
    m_revalidation = m_clock.callAfter(revalidationDelayMilliseconds, this, [this] {
        if (!worksInBackground()) {
            revalidate();
            return;
        }
        // Cleared before the work starts, because revalidateInBackground takes a set
        // m_revalidation to mean that a newer check is already waiting.
        m_revalidation.reset();
        QCoro::connect(revalidateInBackground(), this, [] {});
    });
}

// The ids may be the very set selection() returns: they are not read again once setSelection has
// replaced it.
void ImportReviewModel::removeRecipients(const QSet<QUuid> &ids)
{
    if (ids.isEmpty())
        return;
    m_recipients.removeIf([&ids](const Recipient &recipient) { return ids.contains(recipient.id); });
    ++m_structureGeneration;
    QSet<QUuid> selection = m_selection;
    selection.subtract(ids);
    // Rebuilt before setSelection emits, so that a listener looking up the remaining ids gets
    // their new positions.
    rebuildRecipientIndex();
    setSelection(selection);
    recomputeStatuses();
    refreshVisible(true);
}

// The first number counts distinct repeated addresses, not rows: three rows sharing one address
// add one to it.
QString ImportReviewModel::countsText() const
{
    // Each count is a text of its own, so that each takes the form of its own number.
    return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n duplicerade adresser"),
                        qint64(m_analysis.duplicateEmailAddresses.size()))
        + u" · "_s + uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n ogiltiga rader"), m_analysis.invalidCount);
}

// With 8 rows to import, no duplicates and 2 invalid rows the text reads "8 kontakter importeras.
// 2 ogiltiga rader hoppas över." With duplicates, the first sentence changes and one asking to
// resolve them is put in between. The sentence on invalid rows is there even for zero.
QString ImportReviewModel::summaryText() const
{
    // One sentence per count, each in the form of its own number.
    const ImportSummary &summary = m_analysis.summary;
    const QString skipped =
        uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n ogiltiga rader hoppas över."), m_analysis.invalidCount);
    if (summary.duplicates < 1) {
        return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n kontakter importeras."), qint64(summary.imported))
            + u' ' + skipped;
    }
    return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n kontakter är klara."), qint64(summary.imported)) + u' '
        + uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Lös %n dubblettrader före import."),
                       qint64(summary.duplicates))
        + u' ' + skipped;
}

QString ImportReviewModel::importButtonTitle() const
{
    return uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Importera %n kontakter"),
                        qint64(m_analysis.summary.imported));
}

QString ImportReviewModel::importButtonHelp() const
{
    if (!m_analysis.duplicateEmailAddresses.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lös dubbletterna innan du importerar."));
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontakter"));
}

// Judges by the analysis at hand, which may be older than the last address edit. confirmImport
// makes the same test after revalidating, so it can still refuse when this said yes.
bool ImportReviewModel::canImport() const
{
    return m_analysis.summary.imported > 0 && m_analysis.duplicateEmailAddresses.isEmpty();
}

// m_duplicateWork is shared with applyDuplicateResolution, so a merge and a resolution never run
// in the background side by side.
void ImportReviewModel::mergeDuplicates()
{
    if (m_duplicateWork)
        return;
    if (worksInBackground()) {
        QCoro::connect(mergeInBackground(), this, [] {});
        return;
    }
    DuplicateMergeResult merged = mergeCompatibleDuplicateRecipients(m_recipients);
    // Takes the rows out of the result; finishMerge needs just the conflicts and the count that
    // remain in it.
    replaceRecipients(std::move(merged.recipients));
    finishMerge(std::move(merged));
}

// Expects the merged rows to be in place already. Conflicts open a question to the user, and the
// wording depends on whether anything was merged before it.
void ImportReviewModel::finishMerge(DuplicateMergeResult merged)
{
    const qint64 mergedCount = merged.mergedCount;
    if (!merged.conflicts.isEmpty()) {
        // Stored before report() emits resolutionChanged, so that a listener finds the question
        // and its message together.
        m_pendingResolution =
            PendingContactDuplicateResolution{newRandomUuid(), std::move(merged.conflicts), mergedCount};
        report(mergedCount > 0 ? uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay",
                                                                  "%n dubblettrader slogs ihop automatiskt. Välj "
                                                                  "vilken kontakt som ska behållas för resten."),
                                              mergedCount)
                               : uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                                          "Inga dubblettrader kunde slås ihop automatiskt. Välj "
                                                          "vilken kontakt som ska behållas.")));
        return;
    }
    report(
        uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n dubbletter slogs ihop utan att några uppgifter skrevs över."),
                     mergedCount));
}

void ImportReviewModel::applyDuplicateResolution(const QHash<QString, QUuid> &choices,
                                                 qint64 automaticallyMergedContactCount)
{
    if (m_duplicateWork)
        return;
    if (worksInBackground()) {
        QCoro::connect(resolveInBackground(choices, automaticallyMergedContactCount), this, [] {});
        return;
    }
    DuplicateResolutionResult resolved = resolveDuplicateRecipients(m_recipients, choices);
    m_pendingResolution.reset();
    replaceRecipients(std::move(resolved.recipients));
    finishResolution(automaticallyMergedContactCount, resolved.removedRows);
}

// Must run after the new rows and their analysis are in place, since it reads the analysis to
// decide whether the duplicates filter still has anything to show. The reported number adds both
// steps: 3 rows merged earlier and 2 removed now give 5.
void ImportReviewModel::finishResolution(qint64 automaticallyMergedContactCount, qint64 removedRows)
{
    if (m_analysis.duplicateEmailAddresses.isEmpty() && m_filter == ContactImportReviewFilter::duplicates)
        setFilter(ContactImportReviewFilter::all);
    report(uiPluralText(
        QT_TRANSLATE_N_NOOP("Kestrelay", "%n dubblettrader löstes. En kontakt per e-postadress importeras."),
        automaticallyMergedContactCount + removedRows));
}

// Does the work of recomputeStatuses and rebuildRecipientIndex on rows of its own, so adoptRows
// has little left to do on the GUI thread.
ImportReviewModel::PreparedRows ImportReviewModel::prepareRows(QList<Recipient> recipients, qint64 emptyRows,
                                                               const QStringList &headers)
{
    PreparedRows prepared;
    refreshRecipientStatuses(recipients, {});
    prepared.analysis = ContactImportReviewAnalysis::of(recipients, emptyRows, headers);
    prepared.index.reserve(recipients.size());
    for (int position = 0; position < recipients.size(); ++position)
        prepared.index.insert(recipients.at(position).id, position);
    // Moved last, because the analysis and the index are both read from this list.
    prepared.recipients = std::move(recipients);
    return prepared;
}

// Rows, index and analysis are replaced together before the first signal, so a listener does not
// meet new rows with an old index.
void ImportReviewModel::adoptRows(PreparedRows rows)
{
    m_recipients = std::move(rows.recipients);
    ++m_structureGeneration;
    m_indexById = std::move(rows.index);
    // The analysis being adopted was worked out from these same rows, so a waiting check has
    // nothing to add.
    m_revalidation.reset();
    m_analysis = std::move(rows.analysis);
    emit analysisChanged();
    setSelection({});
    refreshVisible(true);
}

QCoro::Task<> ImportReviewModel::mergeInBackground()
{
    struct Merged
    {
        DuplicateMergeResult result;
        PreparedRows rows;
    };
    // Shared with the work, so the place the results are written to outlives whichever side
    // finishes first.
    auto merged = std::make_shared<Merged>();
    // Set before the coroutine first suspends, so that a second request finds it.
    m_duplicateWork = true;
    // The work and the task are named: GCC mishandles temporaries that live across a co_await.
    std::function<void(QList<Recipient> &)> work = [merged, emptyRows = m_initial.summary.emptyRows,
                                                    headers = m_initial.summary.headers](QList<Recipient> &rows) {
        merged->result = mergeCompatibleDuplicateRecipients(std::move(rows));
        merged->rows = prepareRows(std::move(merged->result.recipients), emptyRows, headers);
    };
    QCoro::Task<CopyOutcome> task = workOnCopy(std::move(work));
    const CopyOutcome outcome = co_await std::move(task);
    // Returns before touching any member, as the flag below belongs to an object that no longer
    // exists.
    if (outcome == CopyOutcome::gone)
        co_return;
    // Has to be cleared before the retry below, which would otherwise return at once.
    m_duplicateWork = false;
    if (outcome != CopyOutcome::unchanged) {
        // The rows changed meanwhile: merge them as they stand now.
        mergeDuplicates();
        co_return;
    }
    adoptRows(std::move(merged->rows));
    finishMerge(std::move(merged->result));
}

// The choices are taken by value because the caller's reference may be gone by the time the
// coroutine resumes.
QCoro::Task<> ImportReviewModel::resolveInBackground(QHash<QString, QUuid> choices,
                                                     qint64 automaticallyMergedContactCount)
{
    struct Resolved
    {
        qint64 removedRows = 0;
        PreparedRows rows;
    };
    auto resolved = std::make_shared<Resolved>();
    m_duplicateWork = true;
    std::function<void(QList<Recipient> &)> work = [resolved, choices, emptyRows = m_initial.summary.emptyRows,
                                                    headers = m_initial.summary.headers](QList<Recipient> &rows) {
        DuplicateResolutionResult result = resolveDuplicateRecipients(std::move(rows), choices);
        resolved->removedRows = result.removedRows;
        resolved->rows = prepareRows(std::move(result.recipients), emptyRows, headers);
    };
    QCoro::Task<CopyOutcome> task = workOnCopy(std::move(work));
    const CopyOutcome outcome = co_await std::move(task);
    if (outcome == CopyOutcome::gone)
        co_return;
    m_duplicateWork = false;
    // Even a mere cell edit discards the result, since it may have changed which rows share an
    // address. The same choices are then applied to the rows as they stand now.
    if (outcome != CopyOutcome::unchanged) {
        applyDuplicateResolution(choices, automaticallyMergedContactCount);
        co_return;
    }
    // The question stays open while the work runs and is dropped once its answer takes effect.
    m_pendingResolution.reset();
    adoptRows(std::move(resolved->rows));
    finishResolution(automaticallyMergedContactCount, resolved->removedRows);
}

void ImportReviewModel::cancelDuplicateResolution()
{
    if (!m_pendingResolution)
        return;
    m_pendingResolution.reset();
    emit resolutionChanged();
}

// The index and the statuses come before refreshVisible, which reads the new analysis under the
// duplicates filter. The selection is emptied because it may name rows that no longer exist.
void ImportReviewModel::replaceRecipients(QList<Recipient> recipients)
{
    m_recipients = std::move(recipients);
    ++m_structureGeneration;
    rebuildRecipientIndex();
    recomputeStatuses();
    setSelection({});
    refreshVisible(true);
}

// Stores the message before the signal, so listeners read the new one. Spoken output is optional.
void ImportReviewModel::report(const QString &message)
{
    m_resolutionMessage = message;
    emit resolutionChanged();
    if (m_announcer)
        m_announcer->announce(message, AnnouncementPriority::medium);
}

// Revalidates first so that an address edited within the last 250 ms is judged too, without
// waiting for the alarm.
std::optional<ContactImportResult> ImportReviewModel::confirmImport()
{
    const ContactImportReviewAnalysis analysis = revalidate();
    if (analysis.summary.imported < 1 || !analysis.duplicateEmailAddresses.isEmpty())
        return std::nullopt;
    return ContactImportResult{m_recipients, analysis.summary, m_initial.customFieldNames};
}

// Cleared first, so that ids of removed rows do not linger. Should an id occur twice, its last
// position wins.
void ImportReviewModel::rebuildRecipientIndex()
{
    m_indexById.clear();
    m_indexById.reserve(m_recipients.size());
    for (int position = 0; position < m_recipients.size(); ++position)
        m_indexById.insert(m_recipients.at(position).id, position);
}

void ImportReviewModel::sortRecipients()
{
    if (m_sortOrder.isEmpty())
        return;
    applyOrder(reviewSortedOrder(m_recipients, m_sortOrder));
}

// The order must name each current position exactly once, because rows are moved out of the old
// list: rows A, B, C with order [2, 0, 1] become C, A, B. A position left out would lose its row,
// and a repeated one would give a row already moved from. An index passed in must describe the new
// order.
void ImportReviewModel::applyOrder(const QList<int> &order, std::optional<QHash<QUuid, int>> index)
{
    QList<Recipient> sorted;
    sorted.reserve(order.size());
    for (const int row : order)
        sorted.append(std::move(m_recipients[row]));
    m_recipients = std::move(sorted);
    ++m_structureGeneration;
    if (index)
        m_indexById = std::move(*index);
    else
        rebuildRecipientIndex();
}

// Captures both counters before suspending and compares them afterwards. The structure is checked
// first: once rows have moved or gone, positions in the result no longer fit, whatever was edited.
QCoro::Task<ImportReviewModel::CopyOutcome> ImportReviewModel::workOnCopy(
    std::function<void(QList<Recipient> &rows)> work)
{
    // The model may be destroyed during the wait; after resuming, this pointer is checked before
    // any member is used.
    QPointer<ImportReviewModel> self(this);
    const quint64 structure = m_structureGeneration;
    const quint64 edits = m_editGeneration;
    // The copy shares its texts with the rows here until either side writes.
    const std::function<void()> job = [rows = m_recipients, work = std::move(work)]() mutable { work(rows); };
    // A local copy, so that the runner being awaited survives a call to setBackgroundRunner or the
    // end of the model.
    const BackgroundRunner runner = m_background;
    // A count and not a flag, since a sort and a revalidation can overlap.
    ++m_backgroundWork;
    QCoro::Task<> task = runner(job);
    co_await std::move(task);
    if (!self)
        co_return CopyOutcome::gone;
    --m_backgroundWork;
    if (structure != m_structureGeneration)
        co_return CopyOutcome::stale;
    co_return edits == m_editGeneration ? CopyOutcome::unchanged : CopyOutcome::edited;
}

QCoro::Task<> ImportReviewModel::sortInBackground()
{
    // The sorted rows and their index are built there too: on the GUI thread they would cost as
    // much as the sort saves.
    struct Sorted
    {
        QList<int> order;
        QList<Recipient> rows;
        QHash<QUuid, int> index;
    };
    // If a second sort starts while the first runs, the one that finishes late finds its copy
    // stale. The second has the latest number and sorts again; the first does not and gives up.
    const quint64 request = ++m_sortRequest;
    auto sorted = std::make_shared<Sorted>();
    // The work and the task are named: GCC mishandles temporaries that live across a co_await.
    std::function<void(QList<Recipient> &)> work = [descriptors = m_sortOrder, sorted](QList<Recipient> &rows) {
        // The positions are kept beside the finished rows because the edited case needs them: the
        // copied rows lack the new cell texts, but their order can still be applied to the current
        // rows.
        sorted->order = reviewSortedOrder(rows, descriptors);
        sorted->rows.reserve(rows.size());
        sorted->index.reserve(rows.size());
        for (const int position : std::as_const(sorted->order)) {
            // The size before the append is the position the row is about to take: with order [2,
            // 0, 1], row 2 is indexed at 0 and row 0 at 1.
            sorted->index.insert(rows.at(position).id, int(sorted->rows.size()));
            sorted->rows.append(rows.at(position));
        }
    };
    QCoro::Task<CopyOutcome> task = workOnCopy(std::move(work));
    const CopyOutcome outcome = co_await std::move(task);
    switch (outcome) {
    case CopyOutcome::gone:
        co_return;
    case CopyOutcome::stale:
        // Rows were removed or merged meanwhile. The header already shows this order, so the
        // rows as they stand now are sorted again, unless a later sort is on its way.
        if (request == m_sortRequest)
            sortRows();
        co_return;
    case CopyOutcome::unchanged:
        m_recipients = std::move(sorted->rows);
        m_indexById = std::move(sorted->index);
        // Makes other work begun on the old order come back as stale.
        ++m_structureGeneration;
        break;
    case CopyOutcome::edited:
        // Edited cells keep their rows: the order applies to the rows as they stand now.
        applyOrder(sorted->order, std::move(sorted->index));
        break;
    }
    refreshVisible(true);
}

QCoro::Task<> ImportReviewModel::revalidateInBackground()
{
    auto checked = std::make_shared<std::pair<QList<Recipient>, ContactImportReviewAnalysis>>();
    std::function<void(QList<Recipient> &)> work = [emptyRows = m_initial.summary.emptyRows,
                                                    headers = m_initial.summary.headers,
                                                    checked](QList<Recipient> &rows) {
        refreshRecipientStatuses(rows, {});
        checked->second = ContactImportReviewAnalysis::of(rows, emptyRows, headers);
        // Moved out last, after the analysis has read the rows.
        checked->first = std::move(rows);
    };
    QCoro::Task<CopyOutcome> task = workOnCopy(std::move(work));
    const CopyOutcome outcome = co_await std::move(task);
    switch (outcome) {
    case CopyOutcome::gone:
    case CopyOutcome::stale:
        co_return;
    case CopyOutcome::edited:
        // A cell changed while the copy was checked: check again once the typing stops.
        if (!m_revalidation)
            scheduleRevalidation();
        co_return;
    case CopyOutcome::unchanged:
        break;
    }
    // The index is left as it is, which relies on the status refresh keeping the order and number
    // of the rows.
    m_recipients = std::move(checked->first);
    m_analysis = std::move(checked->second);
    emit analysisChanged();
    refreshVisible(false);
}

// Positions alone do not show that rows moved: with three rows and no filter the list is [0, 1, 2]
// before and after a sort. Callers that reorder, remove or replace rows therefore force the reset,
// while a plain status refresh lets the comparison decide.
void ImportReviewModel::refreshVisible(bool force)
{
    QList<int> visible = computeVisible();
    if (!force && visible == m_visible)
        return;
    m_visible = std::move(visible);
    emit rowsReset();
}

// Without a filter, and for invalid rows, the result follows the order of m_recipients. Invalid
// rows are found by testing the current address, duplicates by looking it up in the analysis.
QList<int> ImportReviewModel::computeVisible() const
{
    QList<int> visible;
    switch (m_filter) {
    case ContactImportReviewFilter::all:
        visible.resize(m_recipients.size());
        std::iota(visible.begin(), visible.end(), 0);
        break;
    case ContactImportReviewFilter::invalid:
        for (int position = 0; position < m_recipients.size(); ++position) {
            if (!isValidEmailAddress(m_recipients.at(position).email))
                visible.append(position);
        }
        break;
    case ContactImportReviewFilter::duplicates: {
        // Brings rows with the same address together, ordered by display name within each group.
        // If positions 0 and 2 hold address b, 1 and 3 hold address a, and the names tie, the
        // result is [1, 3, 0, 2]. The chosen sort order shows through only in such ties, by way of
        // the stable sort.
        QList<std::pair<QString, int>> keyed;
        for (int position = 0; position < m_recipients.size(); ++position) {
            QString address = normalizedEmail(m_recipients.at(position).email);
            if (m_analysis.duplicateEmailAddresses.contains(address))
                keyed.append({nfc(address), position});
        }
        const QCollator collator = localizedCaseInsensitiveCollator();
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
            if (const int compared = compareNfcCodePoints(a.first, b.first); compared != 0)
                return compared < 0;
            return collator.compare(importReviewDisplayName(m_recipients.at(a.second)),
                                    importReviewDisplayName(m_recipients.at(b.second)))
                < 0;
        });
        for (const auto &[address, position] : std::as_const(keyed))
            visible.append(position);
        break;
    }
    }
    return visible;
}

} // namespace kestrelay
