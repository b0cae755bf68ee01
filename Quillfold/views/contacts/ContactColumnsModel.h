#pragma once

#include <QObject>
#include <QStringList>

// Which optional columns the contact library's table shows, and the columns sheet's changes to
// them: a selected list keeps its own (the document changes them), the view of all contacts keeps
// one in the settings (see ContactColumnRules). GUI thread only; the document and the settings
// outlive the model.

namespace kestrelay {

class ContactLibraryDocument;
class ContactListSelectionModel;
class ContactSearchModel;
class SettingsStore;

class ContactColumnsModel : public QObject
{
    Q_OBJECT

public:
    ContactColumnsModel(ContactLibraryDocument &document, ContactListSelectionModel &selection,
                        const ContactSearchModel &search, SettingsStore &settings, QObject *parent = nullptr);

    QStringList visibleOptionalColumnNames() const;
    // The fields the sheet offers to add.
    QStringList suggestedFieldNames() const;
    // "Alla kontakter", or the selected list's name between typographic quotes.
    QString fieldsContextName() const;
    // Adding throws CustomFieldManagementError.
    void addVisibleField(const QString &name);
    void removeVisibleField(const QString &name);
    void moveVisibleFields(const QList<int> &offsets, int destination);

signals:
    // The shown columns, the sheet's suggestions or its context name changed.
    void columnsChanged();

private:
    struct Shown
    {
        QStringList visible;
        QStringList suggested;
        QString context;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;
    // Emits columnsChanged() when what the table and the sheet show is not what they last got.
    void follow();
    // Writes the columns of all contacts as a JSON array.
    void storeAllContactsVisibleColumns(const QStringList &names);

    ContactLibraryDocument &m_document;
    ContactListSelectionModel &m_selection;
    const ContactSearchModel &m_search;
    SettingsStore &m_settings;
    Shown m_shown;
};

} // namespace kestrelay
