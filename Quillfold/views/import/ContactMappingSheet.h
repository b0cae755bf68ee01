#pragma once

#include "views/import/ContactImportSheets.h"
#include "views/import/ContactMappingMiddleArea.h"
#include "views/import/ContactMappingModel.h"

#include <QDialog>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

// The column mapping sheet (window-modal, 900 to 1020 wide): the title and the caller's subtitle,
// the header-row choice, one table row per column of the file (its header, an example value, the
// role picker and, for a custom field, its name with a warning when the name is refused; for a
// full name, the help on how it splits), the "Avancerat" box with the comma split, and the footer with the file's counts, what blocks the import, "Avbryt" and the
// confirm button. Its state and rules are its ContactMappingModel's. Confirming hands the effective
// preview and the current mapping to the request; any other close cancels. GUI thread only.

namespace kestrelay {

class CommaSplitSection;
class FullNamePersonalizationHelpButton;

class ContactMappingSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int minimumSheetWidth = 900;
    static constexpr int maximumSheetWidth = 1020;

    explicit ContactMappingSheet(ContactMappingSheetRequest request, QWidget *parent = nullptr);

    const ContactMappingModel &model() const { return m_model; }
    QTableWidget *table() const { return m_table; }
    QPushButton *confirmButton() const { return m_confirm; }
    QScrollArea *middleArea() const { return m_middle; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowWidgets
    {
        QComboBox *role = nullptr;
        QLineEdit *name = nullptr;
        QLabel *warning = nullptr;
        FullNamePersonalizationHelpButton *help = nullptr;
    };

    QWidget *makeHeaderRowBox();
    QWidget *makeFooter();
    void fillTable();
    QWidget *makeRoleCell(const ContactImportSourceColumn &column);
    void showHeaderChoice();
    // Roles, names, warnings, the footer and the confirm button as the model has them now.
    void showChoices();
    void finish(int result);
    // The preview changed shape (a header choice, a split): the table and the split box again.
    void showPreview();
    // The middle area's content was laid out anew: its height is measured again.
    void measureMiddle();
    void showMiddleHeight();

    ContactMappingSheetRequest m_request;
    ContactMappingModel m_model;
    qreal m_scale = 1.0;
    QAbstractButton *m_headersButton = nullptr;
    QAbstractButton *m_dataButton = nullptr;
    QLabel *m_headerChoiceText = nullptr;
    ContactMappingMiddleArea m_middleArea;
    QScrollArea *m_middle = nullptr;
    QWidget *m_middleContent = nullptr;
    QTableWidget *m_table = nullptr;
    CommaSplitSection *m_split = nullptr;
    QList<RowWidgets> m_rows;
    QLabel *m_rowsFound = nullptr;
    QLabel *m_emptyRows = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace kestrelay
