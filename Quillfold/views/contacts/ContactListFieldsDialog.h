#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

// The columns sheet ("contact-fields-sheet", titled "Kolumner för …"): the two columns every
// contact shows, locked; the optional columns shown, which the user drags into order or removes;
// a menu of common fields and a field for any other name to add. It shows what its inputs say
// and calls them for every change; the library re-reads them and calls refresh(). An addition that
// fails shows its reason in an alert and keeps the typed name. GUI thread only.

namespace kestrelay {

class ContactListFieldsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Inputs
    {
        // "Alla kontakter", or a list's name between typographic quotes.
        QString contextName;
        std::function<QStringList()> fieldNames;
        std::function<QStringList()> suggestedFieldNames;
        // Throws CustomFieldManagementError.
        std::function<void(const QString &)> addField;
        std::function<void(const QString &)> removeField;
        // Positions before the move, and the position they go before.
        std::function<void(const QList<int> &, int)> moveField;
    };

    static constexpr QSize minimumSheetSize{420, 420};
    static constexpr QSize idealSheetSize{520, 480};

    explicit ContactListFieldsDialog(Inputs inputs, QWidget *parent = nullptr);

    void setContextName(const QString &name);
    // Shows the columns and suggestions as the inputs give them now.
    void refresh();
    QMessageBox *openAlert() const;

    QSize sizeHint() const override { return idealSheetSize; }

    // The variable hint under a column's name, none for the company and sender columns.
    static QString variableHint(const QString &fieldName);

private:
    QWidget *makeAlwaysVisibleSection();
    QWidget *makeAddingArea();
    QWidget *makeColumnRow(const QString &name);
    void fillCommonFieldsMenu();
    void add(const QString &name);
    void showAlert(const QString &message);

    Inputs m_inputs;
    QLabel *m_title = nullptr;
    QListWidget *m_columns = nullptr;
    QLabel *m_noColumns = nullptr;
    QLabel *m_dragHint = nullptr;
    QLabel *m_commonHeading = nullptr;
    QPushButton *m_commonFields = nullptr;
    QLineEdit *m_newFieldName = nullptr;
    QPushButton *m_addButton = nullptr;
    QPointer<QMessageBox> m_alert;
};

} // namespace kestrelay
