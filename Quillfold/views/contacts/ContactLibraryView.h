#pragma once

#include "views/contacts/ContactLibraryModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The contact register screen ("contact-library"): a search field ("contact-search"), the header
// of what is shown, the contacts in scope as rows bound to the selection, the banner areas over
// the top and bottom edges, and the import and template error alerts. Its state and reactions
// are its ContactLibraryModel's; the screen only shows them and forwards what the user does.
// Made afresh for each selected campaign. GUI thread only.

namespace kestrelay {

class ContactRowsModel;

class ContactLibraryView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize minimumScreenSize{560, 540};
    static constexpr QSize idealScreenSize{900, 650};

    explicit ContactLibraryView(ContactLibraryModel::Inputs inputs, QWidget *parent = nullptr);

    ContactLibraryModel &model() { return *m_model; }
    const ContactLibraryModel::Inputs &inputs() const { return m_model->inputs(); }
    QMessageBox *openAlert() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeToolbarRow();
    QWidget *makeInterimHeader();
    QWidget *makeSelectionBar();
    void showProjection();
    void showSelection();
    void takeViewSelection();
    void showHeader();
    void showAlerts();
    void placeBannerAreas();

    ContactLibraryModel *m_model;
    QLineEdit *m_search = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_main = nullptr;
    QListView *m_rows = nullptr;
    ContactRowsModel *m_rowsModel = nullptr;
    QWidget *m_selectionBar = nullptr;
    QWidget *m_topBanners = nullptr;
    QWidget *m_bottomBanners = nullptr;
    QPointer<QMessageBox> m_alert;
    bool m_applyingSelection = false;
};

} // namespace kestrelay
