#pragma once

#include "views/import/ContactDuplicateConflictSheet.h"
#include "views/import/ContactImportSheets.h"
#include "views/import/ImportReviewModel.h"
#include "views/import/ImportReviewTableModel.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QTableView;

// The import review sheet (window-modal, at least 860 × 560, 1040 × 680 at first): the title, the
// toolbar (the "Visa" filter, the counts, "Slå ihop dubbletter", "Ta bort markerade"; in one row
// when it fits, else the counts under the rest), the table of rows with editable cells and a
// remove button per row, and the footer with the summary, "Avbryt" and the import button. Its
// state and rules are its ImportReviewModel's; the table reads them through an
// ImportReviewTableModel, so a file of many rows costs no widget per row. Delete removes the
// selected rows while the table, not a cell's editor, has the focus. Importing hands the edited
// result to the request; any other close cancels. "Slå ihop dubbletter" merges what agrees and,
// where rows contradict each other, shows the conflict sheet over this one. GUI thread only.

namespace kestrelay {

class Clock;
class FirstFitStack;

class ContactImportReviewSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize minimumSheetSize{860, 560};
    static constexpr QSize idealSheetSize{1040, 680};

    ContactImportReviewSheet(ContactReviewSheetRequest request, Clock &clock, QWidget *parent = nullptr);

    ImportReviewModel &model() { return m_model; }
    ImportReviewTableModel &tableModel() { return m_tableModel; }
    QTableView *table() const { return m_table; }
    FirstFitStack *toolbar() const { return m_toolbar; }
    QPushButton *confirmButton() const { return m_confirm; }
    // The conflict sheet shown over this one, if any.
    ContactDuplicateConflictSheet *conflictSheet() const { return m_conflictSheet; }

private:
    QWidget *makeHeader();
    QWidget *makeToolbar();
    QWidget *makeFooter();
    void makeTable();
    // The toolbar, the footer and the buttons as the model has them now.
    void showState();
    void showSortIndicator();
    void selectionFromTable();
    void selectionToTable();
    // Shows the conflict sheet while the model waits for a choice.
    void showConflictSheet();
    void confirm();
    void finish(int result);

    ContactReviewSheetRequest m_request;
    ImportReviewModel m_model;
    ImportReviewTableModel m_tableModel;
    FirstFitStack *m_toolbar = nullptr;
    QList<QAbstractButton *> m_filterButtons;
    QLabel *m_counts = nullptr;
    QPushButton *m_merge = nullptr;
    QPushButton *m_remove = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_confirm = nullptr;
    QPointer<ContactDuplicateConflictSheet> m_conflictSheet;
    std::optional<ContactImportResult> m_confirmed;
    bool m_syncingSelection = false;
};

} // namespace kestrelay
