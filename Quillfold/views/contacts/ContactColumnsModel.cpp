/*
 * Joins the selected list, the contact search and the settings into the columns to show, and sends
 * edits to whichever place owns the current choice. With a list selected, edits go to the
 * document; otherwise ContactColumnRules computes new names and they are written to the settings.
 * Signals from the selection and the search lead to follow(), which compares a fresh snapshot with
 * m_shown and emits only on a difference.
 */
#include "views/contacts/ContactColumnsModel.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/SettingsStore.h"
#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactColumnRules.h"
#include "views/contacts/ContactListSelectionModel.h"
#include "views/contacts/ContactSearchModel.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactColumnsModel::ContactColumnsModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                                         const ContactSearchModel &search, SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_selection(selection)
    , m_search(search)
    , m_settings(settings)
{
    // The starting snapshot gives follow() something to compare with; without it, the first signal
    // could announce a change that did not happen.
    m_shown = shown();
    connect(&m_selection, &ContactListSelectionModel::selectedListChanged, this, &ContactColumnsModel::follow);
    connect(&m_selection, &ContactListSelectionModel::selectedListEdited, this, &ContactColumnsModel::follow);
    // The suggestions are the fields the contacts in scope use.
    connect(&m_search, &ContactSearchModel::projectionChanged, this, &ContactColumnsModel::follow);
}

QStringList ContactColumnsModel::visibleOptionalColumnNames() const
{
    // A missing setting becomes an empty text, which does not decode, so the default columns are
    // used.
    return ContactColumnRules::visibleOptionalColumnNames(
        m_selection.selectedList(),
        m_settings.string(QString::fromLatin1(ContactColumnRules::allContactsVisibleColumnsKey)).value_or(QString()));
}

QStringList ContactColumnsModel::suggestedFieldNames() const
{
    return ContactColumnRules::suggestedFieldNames(visibleOptionalColumnNames(), m_search.projection().knownFieldNames);
}

QString ContactColumnsModel::fieldsContextName() const
{
    if (const std::optional<ContactList> list = m_selection.selectedList())
        return u"“"_s + outsideText(list->name) + u"”"_s;
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter"));
}

void ContactColumnsModel::addVisibleField(const QString &name)
{
    // The list branch does not call follow() itself; the model reads the columns again when the
    // selection or the search signals.
    if (const std::optional<ContactList> list = m_selection.selectedList()) {
        m_document.addListField(name, list->id);
        return;
    }
    // A rejected name throws before anything is stored, so the saved columns stay as they were.
    storeAllContactsVisibleColumns(ContactColumnRules::withColumnAdded(visibleOptionalColumnNames(), name));
}

void ContactColumnsModel::removeVisibleField(const QString &name)
{
    if (const std::optional<ContactList> list = m_selection.selectedList()) {
        m_document.removeListField(name, list->id);
        return;
    }
    storeAllContactsVisibleColumns(ContactColumnRules::withColumnRemoved(visibleOptionalColumnNames(), name));
}

void ContactColumnsModel::moveVisibleFields(const QList<int> &offsets, int destination)
{
    // The offsets refer to the columns as currently shown, so they are applied to that same list
    // before the result is stored.
    const QStringList moved = ContactColumnRules::withColumnsMoved(visibleOptionalColumnNames(), offsets, destination);
    if (const std::optional<ContactList> list = m_selection.selectedList()) {
        m_document.setListColumns(moved, list->id);
        return;
    }
    storeAllContactsVisibleColumns(moved);
}

void ContactColumnsModel::storeAllContactsVisibleColumns(const QStringList &names)
{
    m_settings.setValue(QString::fromLatin1(ContactColumnRules::allContactsVisibleColumnsKey),
                        ContactColumnRules::encodeColumnNames(names));
    // No settings signal is connected here, so the change has to be picked up by a direct call.
    follow();
}

ContactColumnsModel::Shown ContactColumnsModel::shown() const
{
    return {visibleOptionalColumnNames(), suggestedFieldNames(), fieldsContextName()};
}

void ContactColumnsModel::follow()
{
    Shown now = shown();
    if (now == m_shown)
        return;
    // Stored before the signal, so a slot that leads back into follow() finds no difference and
    // does not emit again.
    m_shown = std::move(now);
    emit columnsChanged();
}

} // namespace kestrelay
