#pragma once

#include "views/contacts/ContactPickerModel.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

// The sheet that adds register contacts to the selected list ("contact-picker-sheet", "Lägg till
// befintliga kontakter"): the contacts not yet in the list by name, searched 0.12 s after the
// last keystroke, ticked by clicking their rows or by Space on the row the keyboard is on. Ticks
// survive searches: hidden contacts stay ticked, counted ("N valda") and added. "Lägg till"
// (Return) hands the ticked ids to `add` and closes; "Avbryt" (Escape) closes. The offered
// contacts are fixed when the sheet opens. GUI thread only; the clock outlives the sheet.

namespace kestrelay {

class Clock;
class ClockAlarm;
class ContactPickerRows;

class ContactPickerDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr qint64 searchDebounceMilliseconds = 120;
    static constexpr QSize minimumSheetSize{480, 430};
    static constexpr QSize idealSheetSize{650, 560};

    ContactPickerDialog(ContactPickerModel model, Clock &clock, std::function<void(const QSet<QUuid> &)> add,
                        QWidget *parent = nullptr);
    ~ContactPickerDialog() override;

    const ContactPickerModel &model() const { return m_model; }
    const QSet<QUuid> &selection() const { return m_selection; }
    // Ticks or unticks a contact, as a click on its row does.
    void toggle(const QUuid &contactID);

    QSize sizeHint() const override { return idealSheetSize; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchTextChanged(const QString &text);
    void showContacts();
    void showSelection();

    ContactPickerModel m_model;
    Clock &m_clock;
    std::function<void(const QSet<QUuid> &)> m_add;
    QSet<QUuid> m_selection;
    std::unique_ptr<ClockAlarm> m_searchAlarm;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_content = nullptr;
    QListView *m_list = nullptr;
    ContactPickerRows *m_rows = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_addButton = nullptr;
};

} // namespace kestrelay
