#pragma once

#include "views/contacts/ContactEditorDraft.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The contact editor sheet ("contact-editor"): one contact's name and address under
// "Grunduppgifter", and under "Övriga uppgifter" one row per offered field name, all edited on a
// copy (ContactEditorDraft). "Spara" hands the whole copy to `save` once and closes; "Avbryt"
// (Escape) closes without saving. A doubtful address is pointed out in red but never blocks
// saving. GUI thread only.

namespace kestrelay {

class Clock;

class ContactEditorDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize minimumSheetSize{460, 430};
    static constexpr QSize idealSheetSize{540, 560};

    struct Inputs
    {
        SavedContact contact;
        // Offered under "Övriga uppgifter", in order; the section is left out when empty.
        QStringList fieldNames{};
        std::function<void(const SavedContact &)> save;
    };

    ContactEditorDialog(Inputs inputs, Clock &clock, QWidget *parent = nullptr);

    QSize sizeHint() const override { return idealSheetSize; }
    const ContactEditorDraft &draft() const { return m_draft; }

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *emailField() const { return m_email; }
    QLabel *emailWarning() const { return m_emailWarning; }
    // The row of a field name, as offered.
    QLineEdit *fieldEditor(const QString &fieldName) const { return m_fieldEditors.value(fieldName); }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeForm();
    QWidget *makeFooter();
    void showEmailWarning();
    void saveAndClose();

    Inputs m_inputs;
    Clock &m_clock;
    ContactEditorDraft m_draft;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_email = nullptr;
    QWidget *m_emailWarningRow = nullptr;
    QLabel *m_emailWarning = nullptr;
    QHash<QString, QLineEdit *> m_fieldEditors;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_saved = false;
};

} // namespace kestrelay
