#pragma once

#include "views/import/ContactImportRecords.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// The state of the import review sheet and its rules, without widgets: the rows read from the file
// (in file order until the user sorts), an index from row id to position, the filter, the sort
// descriptors, the selection (row ids, also of rows the filter hides), the analysis behind the
// counts, and the footer's texts. Cells are read and written through the index; an e-mail edit
// revalidates 0.25 s after the last one (on the injected clock), every other edit changes nothing
// else. Rows shown under a filter are worked out again when the rows' order, number or statuses
// change, not on each keystroke, so the row being typed in stays where it is until the statuses
// follow. GUI thread only.

namespace kestrelay {

class Announcer;
class Clock;
class ClockAlarm;

// What the "Problem" column says of a row.
enum class ImportReviewRowState { invalid, duplicate, ready };

QString title(ImportReviewRowState state);

// The text a row sorts by in the "Problem" column: invalid rows first, then duplicates, then the
// rest, each group by address ("0 Ogiltig ", "1 Dubblett ", "2 Klar " and the trimmed, lower-cased
// address).
QString importReviewSortKey(const Recipient &recipient);
// The row's name trimmed, else its address as stored.
QString importReviewDisplayName(const Recipient &recipient);

class ImportReviewModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 revalidationDelayMilliseconds = 250;
    // From this many rows on, the revalidation after typing and sorting run on a pool thread over
    // copies, and their result is applied only if the rows did not change meanwhile.
    static constexpr qsizetype backgroundRowThreshold = 5000;

    enum class Field { name, company, customerNumber, email, sender };
    enum class SortColumn { problem, name, company, email };
    struct SortDescriptor
    {
        SortColumn column = SortColumn::problem;
        bool ascending = true;
        bool operator==(const SortDescriptor &) const = default;
    };

    ImportReviewModel(ContactImportResult initialResult, Clock &clock, QObject *parent = nullptr);
    ~ImportReviewModel() override;

    // --- Rows
    const QList<Recipient> &recipients() const { return m_recipients; }
    // The position of the row with this id; none when there is no such row.
    std::optional<int> position(const QUuid &id) const;
    // The rows the table shows, as positions in recipients(), in the order shown.
    const QList<int> &visiblePositions() const { return m_visible; }
    QList<Recipient> visibleRecipients() const;

    // --- Cells, through the index: an unknown id reads empty and drops the write.
    QString value(const QUuid &id, Field field) const;
    void setValue(const QUuid &id, Field field, const QString &text);
    // From the row's current address and the current analysis.
    ImportReviewRowState state(const Recipient &recipient) const;

    // --- Filter, sorting and selection
    ContactImportReviewFilter filter() const { return m_filter; }
    void setFilter(ContactImportReviewFilter filter);
    const QList<SortDescriptor> &sortOrder() const { return m_sortOrder; }
    // Sorts the rows by the descriptors in order (stable), unless they are the ones in place.
    void setSortOrder(const QList<SortDescriptor> &sortOrder);
    // A clicked column title: its descriptor moves to the front ascending, or flips when it is
    // already there.
    void sortByColumn(SortColumn column);
    const QSet<QUuid> &selection() const { return m_selection; }
    void setSelection(const QSet<QUuid> &selection);

    // --- Statuses and counts
    const ContactImportReviewAnalysis &analysis() const { return m_analysis; }
    // Statuses and analysis now; ends a pending revalidation.
    ContactImportReviewAnalysis revalidate();
    // Revalidates once, 0.25 s after the last call.
    void scheduleRevalidation();
    bool isRevalidationPending() const { return m_revalidation != nullptr; }
    // A sort or revalidation runs on a pool thread now.
    bool isWorking() const { return m_backgroundWork > 0; }
    void setBackgroundRowThreshold(qsizetype rows) { m_backgroundRowThreshold = rows; }
    // Runs blocking work away from the GUI thread (a pool thread when none is given); tests hold
    // the work behind a gate.
    using BackgroundRunner = std::function<QCoro::Task<>(std::function<void()>)>;
    void setBackgroundRunner(BackgroundRunner runner);
    // Removes the rows (selected ones hidden by the filter too), drops them from the selection and
    // revalidates. An empty set changes nothing.
    void removeRecipients(const QSet<QUuid> &ids);

    // --- What the sheet shows
    QString countsText() const;
    QString summaryText() const;
    QString importButtonTitle() const;
    QString importButtonHelp() const;
    bool canImport() const;
    bool canMerge() const { return !m_analysis.duplicateEmailAddresses.isEmpty(); }
    const std::optional<QString> &resolutionMessage() const { return m_resolutionMessage; }

    // --- Duplicates
    // Merges the rows of each address that agree; where rows contradict each other, asks for the
    // row to keep (pendingDuplicateResolution()). Reports in resolutionMessage() and announces it.
    // A large review merges on a pool thread (isWorking() meanwhile); a second merge asked for
    // before the first ends is the same merge.
    void mergeDuplicates();
    // Keeps the chosen row of each group (address → row id), reports the rows merged before and
    // removed now, and shows every row again when no duplicate is left to filter. On a pool
    // thread for a large review, as the merge.
    void applyDuplicateResolution(const QHash<QString, QUuid> &choices, qint64 automaticallyMergedContactCount);
    // The rows merged so far stay merged and the message stays.
    void cancelDuplicateResolution();
    const std::optional<PendingContactDuplicateResolution> &pendingDuplicateResolution() const
    {
        return m_pendingResolution;
    }
    // Says the merge messages; none: they are only shown.
    void setAnnouncer(Announcer *announcer) { m_announcer = announcer; }

    // Revalidates; the result to import (every row, the new summary, the initial custom field
    // names), or none while no row would be imported or an address repeats.
    std::optional<ContactImportResult> confirmImport();

signals:
    // The rows shown changed in order, number or membership: the table reads them again.
    void rowsReset();
    // One cell of the row at this position was written.
    void recipientEdited(int position, kestrelay::ImportReviewModel::Field field);
    // Statuses and analysis were recomputed.
    void analysisChanged();
    void selectionChanged();
    void filterChanged();
    void sortOrderChanged();
    void resolutionChanged();

private:
    void rebuildRecipientIndex();
    bool worksInBackground() const { return m_recipients.size() >= m_backgroundRowThreshold; }
    QCoro::Task<> revalidateInBackground();
    QCoro::Task<> sortInBackground();
    // What became of the rows while a copy of them was worked on away from the GUI thread.
    enum class CopyOutcome {
        // The model is gone: nothing of it may be touched.
        gone,
        // Rows were added, removed or moved: the result is stale.
        stale,
        unchanged,
        // Only cells were written meanwhile.
        edited,
    };
    // Runs `work` over a copy of the rows with the background runner, counted as work in
    // progress.
    QCoro::Task<CopyOutcome> workOnCopy(std::function<void(QList<Recipient> &rows)> work);
    // Puts the rows in this order (positions in the current rows), with their index when it was
    // built already.
    void applyOrder(const QList<int> &order, std::optional<QHash<QUuid, int>> index = std::nullopt);
    // Statuses and analysis, without working out the rows shown.
    void recomputeStatuses();
    void sortRecipients();
    // Sorts by the current descriptors, in the background for a large review.
    void sortRows();
    // New rows after a merge or a resolution: index, statuses, rows shown; the selection emptied.
    void replaceRecipients(QList<Recipient> recipients);
    // Rows with their index and analysis, worked out away from the GUI thread.
    struct PreparedRows
    {
        QList<Recipient> recipients;
        QHash<QUuid, int> index;
        ContactImportReviewAnalysis analysis;
    };
    // Runs on a pool thread: touches nothing of the model.
    static PreparedRows prepareRows(QList<Recipient> recipients, qint64 emptyRows, const QStringList &headers);
    // As replaceRecipients, with what it works out given.
    void adoptRows(PreparedRows rows);
    QCoro::Task<> mergeInBackground();
    QCoro::Task<> resolveInBackground(QHash<QString, QUuid> choices, qint64 automaticallyMergedContactCount);
    void finishMerge(DuplicateMergeResult merged);
    void finishResolution(qint64 automaticallyMergedContactCount, qint64 removedRows);
    void report(const QString &message);
    // Works out the rows shown; tells the table when they changed.
    void refreshVisible(bool force);
    QList<int> computeVisible() const;

    ContactImportResult m_initial;
    Clock &m_clock;
    QList<Recipient> m_recipients;
    QHash<QUuid, int> m_indexById;
    ContactImportReviewFilter m_filter = ContactImportReviewFilter::all;
    QList<SortDescriptor> m_sortOrder{SortDescriptor{}};
    QSet<QUuid> m_selection;
    ContactImportReviewAnalysis m_analysis;
    std::optional<QString> m_resolutionMessage;
    std::unique_ptr<ClockAlarm> m_revalidation;
    std::optional<PendingContactDuplicateResolution> m_pendingResolution;
    Announcer *m_announcer = nullptr;
    QList<int> m_visible;
    qsizetype m_backgroundRowThreshold = backgroundRowThreshold;
    int m_backgroundWork = 0;
    // Counts the background sorts started: only the latest one sorts again when its result
    // came too late.
    quint64 m_sortRequest = 0;
    // A merge or a resolution runs on a pool thread.
    bool m_duplicateWork = false;
    BackgroundRunner m_background;
    // Counted up by every change of the rows' number or order, and by every cell edit: work that
    // started before a change is not applied after it.
    quint64 m_structureGeneration = 0;
    quint64 m_editGeneration = 0;
};

} // namespace kestrelay
