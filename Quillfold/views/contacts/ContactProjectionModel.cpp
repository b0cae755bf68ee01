#include "views/contacts/ContactProjectionModel.h"

#include "contacts/LocalizedSort.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"

#include <QSet>

#include <algorithm>

namespace kestrelay {

namespace {

bool sameFieldNames(const ContactFields &a, const ContactFields &b)
{
    return a.size() == b.size() && std::equal(a.keyBegin(), a.keyEnd(), b.keyBegin());
}

} // namespace

ContactProjectionModel::ContactProjectionModel(const QList<SavedContact> &contacts,
                                               const std::optional<ContactList> &list,
                                               const ContactSortOrder &sortOrder, QObject *parent)
    : QObject(parent)
{
    build(contacts, list, QString(), sortOrder);
}

void ContactProjectionModel::build(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                   const QString &searchText, const ContactSortOrder &sortOrder)
{
    m_projection = makeContactViewContext(contacts, list);
    m_index = ContactSearchIndex(m_projection.contextContacts);
    m_projection.displayedContacts = m_index.displayedContacts(searchText, sortOrder);
}

void ContactProjectionModel::rebuild(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                     const QString &searchText, const ContactSortOrder &sortOrder)
{
    build(contacts, list, searchText, sortOrder);
    emit projectionChanged();
}

void ContactProjectionModel::update(const QString &searchText, const ContactSortOrder &sortOrder)
{
    m_projection.displayedContacts = m_index.displayedContacts(searchText, sortOrder);
    emit projectionChanged();
}

void ContactProjectionModel::follow(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                    const ContactRecordChanges &changes, const QString &searchText,
                                    const ContactSortOrder &sortOrder)
{
    if (!followInPlace(contacts, list, changes))
        build(contacts, list, searchText, sortOrder);
    else
        m_projection.displayedContacts = m_index.displayedContacts(searchText, sortOrder);
    emit projectionChanged();
}

bool ContactProjectionModel::followInPlace(const QList<SavedContact> &contacts, const std::optional<ContactList> &list,
                                           const ContactRecordChanges &changes)
{
    if (changes.reset || !changes.removed.isEmpty())
        return false;
    const ContactRows before = m_projection.contextContacts;
    QList<qsizetype> positions = contactContextPositions(contacts, list);
    if (positions.size() < before.size())
        return false;
    // Each contact of the context must still be where it was, or the rows built on it are not
    // its rows any more.
    for (qsizetype row = 0; row < before.size(); ++row) {
        if (positions.at(row) != before.positionAt(row) || contacts.at(positions.at(row)).id != before.at(row).id)
            return false;
    }
    QList<qsizetype> editedRows;
    bool fieldNamesChanged = false;
    if (!changes.edited.isEmpty()) {
        const QSet<QUuid> edited(changes.edited.cbegin(), changes.edited.cend());
        for (qsizetype row = 0; row < before.size(); ++row) {
            const SavedContact &now = contacts.at(positions.at(row));
            if (!edited.contains(now.id))
                continue;
            editedRows.append(row);
            fieldNamesChanged = fieldNamesChanged || !sameFieldNames(now.fields, before.at(row).fields);
        }
    }

    const ContactRows context(contacts, positions);
    m_index.update(context, editedRows);
    m_projection.contextContacts = context;
    m_projection.contactsByID = ContactLookup(contacts);
    m_projection.hasContactsAvailableToAdd = hasContactsOutside(contacts, list);
    m_projection.normalizedFieldValuesByContactID = ContactFieldValueTable(context);
    if (fieldNamesChanged) {
        m_projection.knownFieldNames = contactFieldNamesOf(context);
    } else if (context.size() > before.size()) {
        // The added contacts come after every earlier one: a name met before keeps its spelling.
        QSet<QString> known;
        for (const QString &name : std::as_const(m_projection.knownFieldNames))
            known.insert(foldedName(name));
        const QStringList added = contactFieldNamesOf(ContactRows(contacts, positions.sliced(before.size())));
        bool grew = false;
        for (const QString &name : added) {
            if (known.contains(foldedName(name)))
                continue;
            m_projection.knownFieldNames.append(name);
            grew = true;
        }
        if (grew) {
            sortByCodePoints(m_projection.knownFieldNames);
            sortStringsLocalizedCaseInsensitively(m_projection.knownFieldNames);
        }
    }
    return true;
}

} // namespace kestrelay
