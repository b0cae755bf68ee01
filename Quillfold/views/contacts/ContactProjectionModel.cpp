/*
 * Turns the register, an optional list, a search text and a sort order into the rows to show.
 * build() makes the context and index anew, while follow() first tries to carry them over to the
 * changed register; both then call showRows(). That answers at once if the index has what it needs
 * or the context is small, and otherwise starts prepare(), which hands the work to the background
 * runner and calls showRows() again. The generation number rises with every change of context, so
 * parts made for older contacts are not adopted.
 */
#include "views/contacts/ContactProjectionModel.h"

#include "contacts/LocalizedSort.h"
#include "foundation/Detached.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace kestrelay {

namespace {

// The work is taken by value because a coroutine keeps its parameters in its frame; a reference
// could dangle while this waits.
QCoro::Task<> runProjectionWork(std::function<void()> work)
{
    co_await detached(work);
}

// Compares names and not values. The sizes are checked first because this form of std::equal
// trusts the second range to be as long as the first.
bool sameFieldNames(const ContactFields &a, const ContactFields &b)
{
    return a.size() == b.size() && std::equal(a.keyBegin(), a.keyEnd(), b.keyBegin());
}

} // namespace

ContactProjectionModel::ContactProjectionModel(const QList<SavedContact> &contacts,
                                               const std::optional<ContactList> &list,
                                               const ContactSortOrder &sortOrder, QObject *parent)
    : QObject(parent)
    , m_background(runProjectionWork)
{
    // Calls build() and not rebuild(), as nobody can be connected to the signal yet.
    build(contacts, list, QString(), sortOrder);
}

void ContactProjectionModel::setBackgroundRunner(BackgroundRunner runner)
{
    m_background = std::move(runner);
}

void ContactProjectionModel::showRows(const QString &searchText, const ContactSortOrder &sortOrder, bool keepRows)
{
    // Remembered for prepare(), which asks for the latest text and order when it resumes, not
    // those it was started with.
    m_searchText = searchText;
    m_sortOrder = sortOrder;
    const ContactSearchIndex::Needs needs = m_index.missing(searchText, sortOrder);
    if (!needs.any() || m_index.contacts().size() < m_backgroundContextSize) {
        m_projection.displayedContacts = m_index.displayedContacts(searchText, sortOrder);
        return;
    }
    // In a new context there are no earlier rows worth keeping, so whatever is ready is shown
    // meanwhile: if only the search texts are missing, all contacts appear in the wanted order.
    if (!keepRows) {
        const bool sortable = !needs.orders[0] && !needs.orders[1];
        m_projection.displayedContacts = m_index.displayedContacts(needs.searchTexts ? QString() : searchText,
                                                                   sortable ? sortOrder : ContactSortOrder());
    }
    // One preparation runs at a time. A request made meanwhile is met when the running one ends
    // and calls showRows() again.
    if (!m_preparing)
        QCoro::connect(prepare(needs), this, [] {});
}

QCoro::Task<> ContactProjectionModel::prepare(ContactSearchIndex::Needs needs)
{
    m_preparing = true;
    const quint64 generation = m_generation;
    // Shared by the work and this coroutine, so the result has a valid place even if the model is
    // destroyed first. The work uses copies of the contacts and locale, not the index itself.
    auto parts = std::make_shared<ContactSearchIndex::Parts>();
    // The work and the task are named: GCC mishandles temporaries that live across a co_await.
    std::function<void()> work = [parts, contacts = m_index.contacts(), locale = m_index.locale(), needs] {
        *parts = ContactSearchIndex::makeParts(contacts, locale, needs);
    };
    // The model may be gone after the wait, so no member may be touched before this pointer is
    // checked.
    QPointer<ContactProjectionModel> self(this);
    QCoro::Task<> task = m_background(std::move(work));
    co_await std::move(task);
    if (!self)
        co_return;
    // Cleared before showRows(), which could not start another preparation otherwise.
    m_preparing = false;
    if (generation == m_generation)
        m_index.adopt(std::move(*parts));
    // Parts for an earlier context are made again for this one.
    showRows(m_searchText, m_sortOrder, true);
    emit projectionChanged();
}

void ContactProjectionModel::build(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                   const QString &searchText, const ContactSortOrder &sortOrder)
{
    // Marks any preparation still running as out of date.
    ++m_generation;
    m_projection = makeContactViewContext(contacts, list);
    m_index = ContactSearchIndex(m_projection.contextContacts);
    showRows(searchText, sortOrder, false);
}

void ContactProjectionModel::rebuild(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                     const QString &searchText, const ContactSortOrder &sortOrder)
{
    build(contacts, list, searchText, sortOrder);
    emit projectionChanged();
}

void ContactProjectionModel::update(const QString &searchText, const ContactSortOrder &sortOrder)
{
    showRows(searchText, sortOrder, true);
    emit projectionChanged();
}

void ContactProjectionModel::follow(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                    const ContactRecordChanges &changes, const QString &searchText,
                                    const ContactSortOrder &sortOrder)
{
    if (!followInPlace(contacts, list, changes))
        build(contacts, list, searchText, sortOrder);
    else
        showRows(searchText, sortOrder, true);
    emit projectionChanged();
}

// All checks come before the first write, so a false return leaves the model untouched for build()
// to replace.
bool ContactProjectionModel::followInPlace(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                           const ContactRecordChanges &changes)
{
    if (changes.reset || !changes.removed.isEmpty())
        return false;
    const ContactRows before = m_projection.contextContacts;
    QList<qsizetype> positions = contactContextPositions(contacts, list);
    // Fewer rows than before means that a contact has left the context.
    if (positions.size() < before.size())
        return false;
    // Each contact of the context must still be where it was, or the rows built on it are not
    // its rows any more.
    for (qsizetype row = 0; row < before.size(); ++row) {
        // Only additions at the end pass: positions 0, 2, 5 may become 0, 2, 5, 6, but 0, 2, 3, 5
        // fails at the third row. The id check catches another contact in the same place.
        if (positions.at(row) != before.positionAt(row) || contacts.at(positions.at(row)).id != before.at(row).id)
            return false;
    }
    QList<qsizetype> editedRows;
    bool fieldNamesChanged = false;
    if (!changes.edited.isEmpty()) {
        const QSet<QUuid> edited(changes.edited.cbegin(), changes.edited.cend());
        for (qsizetype row = 0; row < before.size(); ++row) {
            const SavedContact &now = contacts.at(positions.at(row));
            // Edits to contacts outside the context need no row work; the lookup by id below is
            // made from the whole register anyway.
            if (!edited.contains(now.id))
                continue;
            editedRows.append(row);
            fieldNamesChanged = fieldNamesChanged || !sameFieldNames(now.fields, before.at(row).fields);
        }
    }

    const ContactRows context(contacts, positions);
    ++m_generation;
    m_index.update(context, editedRows, placeLimit);
    m_projection.contextContacts = context;
    // The rows shown stay where they are in the register: the same rows over its new state,
    // until they are worked out again.
    m_projection.displayedContacts = ContactRows(contacts, m_projection.displayedContacts.positions());
    m_projection.contactsByID = ContactLookup(contacts);
    m_projection.hasContactsAvailableToAdd = hasContactsOutside(contacts, list);
    m_projection.normalizedFieldValuesByContactID = ContactFieldValueTable(context);
    // An edit may have removed the last use of a name, so the names are gathered again from the
    // whole context. Otherwise only added contacts can bring new ones.
    if (fieldNamesChanged) {
        m_projection.knownFieldNames = contactFieldNamesOf(context);
    } else if (context.size() > before.size()) {
        // The added contacts come after every earlier one: a name met before keeps its spelling.
        QSet<QString> known;
        for (const QString &name : std::as_const(m_projection.knownFieldNames))
            known.insert(foldedName(name));
        // Slicing at the old size leaves just the added contacts: with 3 rows before and 4 now,
        // only the fourth is read.
        const QStringList added = contactFieldNamesOf(ContactRows(contacts, positions.sliced(before.size())));
        bool grew = false;
        for (const QString &name : added) {
            if (known.contains(foldedName(name)))
                continue;
            m_projection.knownFieldNames.append(name);
            grew = true;
        }
        if (grew) {
            // The code point pass comes first so that names the localized comparison holds equal
            // enter it in a fixed order, not in order of arrival.
            sortByCodePoints(m_projection.knownFieldNames);
            sortStringsLocalizedCaseInsensitively(m_projection.knownFieldNames);
        }
    }
    return true;
}

} // namespace kestrelay
