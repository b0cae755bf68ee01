/*
 * Adds, removes and reorders the fields that a contact list shows. The two standard columns shown
 * on demand change only the visible columns; other names pass on to the custom-field methods,
 * which change the custom fields as well. Names are matched by their folded forms but stored with
 * their spelling. The visible columns may be absent, which stands for defaults derived from the
 * custom fields, and currentColumns resolves that before an edit.
 */
#include "store/ContactRegister.h"

#include "contacts/ContactColumnNames.h"
#include "foundation/TextRules.h"
#include "model/ContactFieldNames.h"
#include "store/CustomFieldManagementError.h"
#include "store/StoreEditor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

using FieldError = CustomFieldManagementError;

// Names a custom field may not take: they would shadow a standard column or a sender.
const QSet<QString> &namesReservedForCustomFields()
{
    // Built on the first call and kept. The names are folded here, so a lookup must use a folded
    // name too.
    static const QSet<QString> names = [] {
        QSet<QString> folded;
        for (const QString &name :
             {u"name"_s, u"namn"_s, u"company"_s, u"företag"_s, u"foretag"_s, u"email"_s, u"e-post"_s, u"epost"_s,
              u"mejl"_s, u"avsändare"_s, u"avsandare"_s, u"avsändaradress"_s, u"avsandaradress"_s, u"sender"_s,
              u"from"_s, u"från"_s, u"fran"_s})
            folded.insert(foldedName(name));
        return folded;
    }();
    return names;
}

// "Företag" and "Avsändare" are columns of every contact: showing them changes only the list's
// visible columns, never its custom fields.
bool isStandardColumnShownOnDemand(const QString &name)
{
    return name == u"Företag"_s || name == u"Avsändare"_s;
}

// Only absent columns fall back to the defaults. A stored empty list stays empty and means that no
// optional column is shown.
QStringList currentColumns(const ContactList &list)
{
    return list.visibleOptionalColumnNames.value_or(optionalContactFieldNames(list.customFieldNames));
}

// The caller passes `folded` already folded; only the names in the list are folded here.
bool containsFolded(const QStringList &names, const QString &folded)
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return foldedName(name) == folded; });
}

QStringList withoutFolded(QStringList names, const QString &folded)
{
    names.removeIf([&](const QString &name) { return foldedName(name) == folded; });
    return names;
}

} // namespace

void ContactRegister::addListField(const QString &name, const QUuid &listID)
{
    // The name is checked before the list is looked up, so a name that is refused is refused for
    // an unknown list too.
    QString fieldName = checkedFieldName(name, foldedNamesOfFixedColumns());
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    const QString folded = foldedName(fieldName);
    // A name that matches a standard field takes its standard spelling. The test for on-demand
    // columns below compares exactly and would otherwise miss a different spelling.
    const auto standard = standardFieldNameIndex().constFind(folded);
    if (standard != standardFieldNameIndex().cend())
        fieldName = *standard;
    const QStringList columns = currentColumns(m_editor.state().contactLists.at(index));
    if (containsFolded(columns, foldedName(fieldName)))
        throw FieldError(FieldError::Kind::duplicateName);
    if (!isStandardColumnShownOnDemand(fieldName)) {
        addCustomListField(fieldName, listID);
        return;
    }
    // Stores the whole resolved list, not just the new name. With absent columns that resolve to
    // "Kundnummer", adding "Företag" stores both, and the list no longer follows the defaults.
    changeContactList(index,
                      [&](ContactList &list) { list.visibleOptionalColumnNames = columns + QStringList{fieldName}; });
}

void ContactRegister::addCustomListField(const QString &name, const QUuid &listID)
{
    const QString fieldName = checkedFieldName(name, namesReservedForCustomFields());
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    // Tested before the change begins, so the exception leaves the list, its date and the saved
    // state as they were.
    if (containsFolded(m_editor.state().contactLists.at(index).customFieldNames, foldedName(fieldName)))
        throw FieldError(FieldError::Kind::duplicateName);
    changeContactList(index, [&](ContactList &list) {
        list.customFieldNames.append(fieldName);
        // Absent columns stay absent: the default columns then show the new field.
        if (list.visibleOptionalColumnNames)
            list.visibleOptionalColumnNames->append(fieldName);
    });
}

void ContactRegister::removeListField(const QString &name, const QUuid &listID)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    const QStringList columns = currentColumns(m_editor.state().contactLists.at(index));
    const QString folded = foldedName(name);
    // The spelling is settled in order: the column as shown, else the standard field's, else the
    // name as given. As when adding, the exact test below needs it to recognise "Företag" and
    // "Avsändare".
    QString resolved = name;
    const auto shown = std::find_if(columns.cbegin(), columns.cend(),
                                    [&](const QString &column) { return foldedName(column) == folded; });
    if (shown != columns.cend()) {
        resolved = *shown;
    } else if (const auto standard = standardFieldNameIndex().constFind(folded);
               standard != standardFieldNameIndex().cend()) {
        resolved = *standard;
    }
    if (!isStandardColumnShownOnDemand(resolved)) {
        removeCustomListField(resolved, listID);
        return;
    }
    // `columns` was resolved before the change, so removing a column from absent defaults stores
    // the remaining ones explicitly.
    changeContactList(index, [&](ContactList &list) {
        list.visibleOptionalColumnNames = withoutFolded(columns, foldedName(resolved));
    });
}

void ContactRegister::removeCustomListField(const QString &name, const QUuid &listID)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    const QString folded = foldedName(name);
    // The list is stamped and committed even if no custom field has the name, because a default
    // column may be what is being hidden.
    changeContactList(index, [&](ContactList &list) {
        list.customFieldNames = withoutFolded(list.customFieldNames, folded);
        // Stored from now on, so that a default column such as "Kundnummer" stays hidden too.
        list.visibleOptionalColumnNames = withoutFolded(currentColumns(list), folded);
    });
}

void ContactRegister::setListVisibleColumns(const QStringList &names, const QUuid &listID)
{
    const qsizetype index = m_editor.contactListIndex(listID);
    if (index < 0)
        return;
    QSet<QString> given;
    for (const QString &name : names)
        given.insert(foldedName(name));
    // Names that fold alike collapse in the set. Three names of which two match give two entries,
    // and the request is ignored.
    if (given.size() != names.size())
        return;
    QSet<QString> current;
    for (const QString &column : currentColumns(m_editor.state().contactLists.at(index)))
        current.insert(foldedName(column));
    // Sets ignore order, so together with the size test this lets through only a reordering. For
    // columns A, B, C the names C, A, B pass, while A, B alone do not.
    if (given != current)
        return;
    // Keeps the caller's spelling as well as the order, since the names matched only in folded
    // form.
    changeContactList(index, [&](ContactList &list) { list.visibleOptionalColumnNames = names; });
}

} // namespace kestrelay
