#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The top of the contact library ("contact-library-header"): what is shown, and the screen's
// buttons. With no list selected it names all contacts; with one it offers the list's name for
// editing in place (typed into the library's list name draft), a pencil that focuses it with its
// text selected, and the member count. The buttons import a file, make a contact, add existing
// contacts (with a list only), choose the columns and open "Skicka inte". Wide, the buttons stand
// beside the title; narrow, under it, in one row or, narrower still, in two. GUI thread only.

namespace kestrelay {

class ContactLibraryModels;
class ElidedLabel;
class FirstFitStack;

class LibraryHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int titleMinimumWidth = 180;
    static constexpr int titleIdealWidth = 260;
    static constexpr int titleMaximumWidth = 320;

    explicit LibraryHeader(ContactLibraryModels &models, QWidget *parent = nullptr);

    // 0 wide, 1 narrow with one row of buttons, 2 narrow with two rows.
    int arrangement() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeTitleBlock();
    void makeButtons();
    int toolbarWidth(const QList<QPushButton *> &buttons) const;
    void show();
    void showDraft();
    void focusNameField();

    ContactLibraryModels &m_models;
    FirstFitStack *m_stack = nullptr;
    QWidget *m_titleBlock = nullptr;
    QStackedWidget *m_titles = nullptr;
    QLineEdit *m_name = nullptr;
    QToolButton *m_rename = nullptr;
    ElidedLabel *m_count = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_newContact = nullptr;
    QPushButton *m_addExisting = nullptr;
    QPushButton *m_columns = nullptr;
    QPushButton *m_suppression = nullptr;
};

} // namespace kestrelay
