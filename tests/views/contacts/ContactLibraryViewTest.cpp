#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"

#include "platform/Announcer.h"
#include "views/contacts/ContactLibraryView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class ContactLibraryViewTest : public StoreFixture
{
protected:
    Announcer m_announcer;
    ContactLibraryViewTest() { m_clock.setAutoAdvance(false); }

    std::unique_ptr<ContactLibraryView> makeView()
    {
        auto view = std::make_unique<ContactLibraryView>(
            ContactLibraryModel::Inputs(*m_store, *m_defaults, m_clock, m_announcer));
        view->show();
        return view;
    }

    static QStringList rows(ContactLibraryView &view)
    {
        auto *list = view.findChild<QTableView *>(u"contact-table"_s);
        QStringList result;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            // The names as the contacts hold them; the rows show them isolated.
            result.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        return result;
    }
};

TEST_F(ContactLibraryViewTest, TheSearchFieldNarrowsTheRowsAfterThePause)
{
    addContact(u"Anna"_s, u"anna@x.se"_s);
    addContact(u"Bo"_s, u"bo@x.se"_s);
    auto view = makeView();
    EXPECT_EQ(view->minimumSize(), ContactLibraryView::minimumScreenSize);
    EXPECT_EQ(view->sizeHint(), ContactLibraryView::idealScreenSize);
    auto *search = view->findChild<QLineEdit *>(u"contact-search"_s);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->placeholderText(), u"Sök kontakter"_s);

    QTest::keyClicks(search, u"bo"_s);
    EXPECT_EQ(rows(*view), (QStringList{u"Anna"_s, u"Bo"_s}));
    m_clock.advance(0.14);
    EXPECT_EQ(rows(*view), (QStringList{u"Bo"_s}));

    // The menu's search command puts the focus in the field.
    QApplication::setActiveWindow(view.get());
    view->model().commands().focusSearch();
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(search->selectedText(), u"bo"_s);
}

TEST_F(ContactLibraryViewTest, RowsFollowTheScreensSelectionAndKeepHiddenOnes)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    auto view = makeView();
    auto *list = view->findChild<QTableView *>(u"contact-table"_s);
    view->model().setSelectedContactIDs({anna.id, bo.id});
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 2);

    view->model().setSearchText(u"bo"_s);
    m_clock.advance(0.14);
    // Clicking the one shown row keeps Anna, whom the search hides, selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(view->model().selectedContactIDs(), QSet<QUuid>{anna.id});
}

TEST_F(ContactLibraryViewTest, ImportAndTemplateErrorsShowAnAlertThatClearsThemWhenClosed)
{
    auto view = makeView();
    const struct
    {
        const char *name;
        std::function<void(ContactLibraryModel &)> fail;
        QString title;
        QString message;
    } rows[] = {
        {"import", [](ContactLibraryModel &model) { model.setImportError(u"Filen är tom."_s); },
         u"Kontakterna kunde inte importeras"_s, u"Filen är tom."_s},
        {"template without a message", [](ContactLibraryModel &model) { model.setTemplateError(QString()); },
         u"CSV-mallen kunde inte sparas"_s, u"Okänt fel"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.fail(view->model());
        QMessageBox *alert = view->openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->text(), row.message);
        EXPECT_EQ(alert->windowTitle(), row.title);
        ASSERT_EQ(alert->buttons().size(), 1);
        EXPECT_EQ(alert->buttons().first()->text(), u"OK"_s);
        EXPECT_EQ(alert->buttonRole(alert->buttons().first()), QMessageBox::RejectRole);
        alert->buttons().first()->click();
        EXPECT_FALSE(view->model().importError());
        EXPECT_FALSE(view->model().templateError());
    }
}

} // namespace
