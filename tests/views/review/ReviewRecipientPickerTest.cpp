/*
 * Checks the recipient picker from its text search up to its window. The search tests run the list
 * and filter models without widgets, while the later tests drive the button, the popover, the
 * search field and the list with simulated clicks and keys. Both work on the people from
 * pickerPeople(), and expected rows refer to their order there. A choice leaves through
 * recipientChosen with the recipient's id, closes the popover and empties the search, whereas
 * dismissing the popover keeps the search.
 */
#include "ReviewTestSupport.h"

#include "views/review/ReviewRecipientFilterModel.h"
#include "views/review/ReviewRecipientListModel.h"
#include "views/review/ReviewRecipientPicker.h"
#include "views/review/ReviewRecipientSearch.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

Recipient person(const QString &name, const QString &email, const QString &company)
{
    Recipient r = recipient(name, email);
    r.company = company;
    return r;
}

// In list order: equal names stay in the order given.
QList<Recipient> pickerPeople()
{
    Recipient withField = person(u"Olle Berg"_s, u"olle@berg.se"_s, u"Berg AB"_s);
    // The only place where "Umeå" occurs, so a search for it shows whether custom fields are
    // searched.
    withField.fields = {{u"Ort"_s, u"Umeå"_s}};
    return {person(u"Ada Andersson"_s, u"ada@acme.se"_s, u"Acme"_s),
            person(u"Émile Zola"_s, u"zola@editions.fr"_s, u"Éditions"_s),
            person(u"  "_s, u"blank@x.se"_s, QString()),
            person(u"Kim"_s, u"kim1@x.se"_s, QString()),
            withField,
            person(u"Kim"_s, u"kim2@x.se"_s, QString()),
            person(u"Rene\u0301e"_s, u"rh@x.se"_s, QString()),
            person(u"Ne\u0331lo"_s, u"x9@y.se"_s, QString())};
}

QStringList emails(const QAbstractItemModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(
            model.index(row, 0).data(ReviewRecipientListModel::DetailLineRole).toString().section(u" · "_s, -1));
    return list;
}

} // namespace

TEST(ReviewRecipientSearchTest, FindsNameEmailOrCompanyIgnoringCaseButNotAccents)
{
    struct Case
    {
        const char *name;
        QString search;
        QStringList found; // e-mail addresses, in list order
    };
    // A hit must not end between a letter and its combining mark. "Rene" matches the first four
    // characters of the decomposed name, but the accent that follows belongs to the last e, so it
    // is no hit. Composing both texts first would not settle this for "Ne", since n, e and U+0331
    // have no composed form for the last two.
    const Case cases[] = {
        {"an empty search lists everybody in order",
         QString(),
         {u"ada@acme.se"_s, u"zola@editions.fr"_s, u"blank@x.se"_s, u"kim1@x.se"_s, u"olle@berg.se"_s, u"kim2@x.se"_s,
          u"rh@x.se"_s, u"x9@y.se"_s}},
        {"capitals find a name", u"ADA AND"_s, {u"ada@acme.se"_s}},
        {"capitals find an e-mail address", u"ACME.SE"_s, {u"ada@acme.se"_s}},
        {"capitals find a company", u"BERG AB"_s, {u"olle@berg.se"_s}},
        {"equal names keep their order", u"kim"_s, {u"kim1@x.se"_s, u"kim2@x.se"_s}},
        {"a plain e does not find é", u"Emile"_s, {}},
        {"é finds É", u"émile"_s, {u"zola@editions.fr"_s}},
        {"the decomposed form finds the composed one", u"E\u0301mile"_s, {u"zola@editions.fr"_s}},
        {"a composed search finds a decomposed name", u"Renée"_s, {u"rh@x.se"_s}},
        {"a plain e does not find the base of a decomposed é", u"Rene"_s, {}},
        {"nor the base of a letter with a mark that has no composed form", u"Ne"_s, {}},
        {"the letter with its mark finds it", u"ne\u0331"_s, {u"x9@y.se"_s}},
        {"spaces are searched as typed", u"  "_s, {u"blank@x.se"_s}},
        {"a trailing space is not trimmed", u"kim "_s, {}},
        {"custom fields are not searched", u"Umeå"_s, {}},
    };
    ReviewRecipientListModel list;
    list.setRecipients(pickerPeople());
    ReviewRecipientFilterModel filter(&list);
    // Checks the filter's row signals and indexes at each change and aborts on a violation. One
    // filter serves all cases, so rows are removed and brought back between searches.
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        filter.setSearchText(c.search);
        EXPECT_EQ(emails(filter), c.found);
    }
}

TEST(ReviewRecipientSearchTest, ShowsTheNameOrTheAddressOverCompanyAndAddress)
{
    struct Case
    {
        const char *name;
        Recipient recipient;
        QString displayName;
        QString detailLine;
    };
    // Only the name is trimmed; an address that stands in for it keeps its blank. A company counts
    // as present unless it is empty, so a single blank is shown, and the separator appears only
    // between two details.
    const Case cases[] = {
        {"name trimmed, both details", person(u" Ada \n"_s, u"ada@acme.se"_s, u"Acme"_s), u"Ada"_s,
         u"Acme · ada@acme.se"_s},
        {"a blank name shows the address as stored", person(u" \t"_s, u" ada@acme.se"_s, QString()), u" ada@acme.se"_s,
         u" ada@acme.se"_s},
        {"details as stored, a blank company kept", person(u"Ada"_s, QString(), u" "_s), u"Ada"_s, u" "_s},
        {"no details at all", person(u"Ada"_s, QString(), QString()), u"Ada"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReviewRecipientSearch::displayName(c.recipient), c.displayName);
        EXPECT_EQ(ReviewRecipientSearch::detailLine(c.recipient), c.detailLine);
    }
}

namespace {

// The picker in a window of its own, over pickerPeople().
class ReviewRecipientPickerTest : public ::testing::Test
{
protected:
    ReviewRecipientPickerTest()
    {
        recipients = pickerPeople();
        picker.setRecipients(recipients);
        picker.resize(400, 40);
        // The window has to be shown, because isVisible() and the keyboard focus depend on it.
        picker.show();
    }

    // These lookups go by object name and give null when no child has it, so a renamed widget in
    // the picker has to be renamed here too.
    QPushButton *button() const { return picker.findChild<QPushButton *>(u"review-recipient-picker-button"_s); }
    QLineEdit *search() const { return picker.findChild<QLineEdit *>(u"review-recipient-search"_s); }
    QListView *list() const { return picker.findChild<QListView *>(u"review-recipient-list"_s); }
    QWidget *popover() const { return picker.findChild<QWidget *>(u"review-recipient-popover"_s); }
    QWidget *noResults() const { return picker.findChild<QWidget *>(u"review-recipient-no-results"_s); }

    void open()
    {
        QTest::mouseClick(button(), Qt::LeftButton);
        // A failed assertion leaves only this helper; the calling test continues.
        ASSERT_TRUE(picker.isPopoverOpen());
    }
    QStringList checkedRows() const
    {
        QStringList rows;
        const QAbstractItemModel *model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // The mark comes from the model's role, not from the view's current row, which is a
            // separate thing.
            if (index.data(ReviewRecipientListModel::IsSelectedRole).toBool())
                rows.append(index.data().toString());
        }
        return rows;
    }
    void clickRow(int row)
    {
        // The row counts within the filtered list. visualRect() is in viewport coordinates, so the
        // click goes to the viewport and not to the list itself.
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QList<Recipient> recipients;
    ReviewRecipientPicker picker;
    QSignalSpy chosen{&picker, &ReviewRecipientPicker::recipientChosen};
};

} // namespace

TEST_F(ReviewRecipientPickerTest, NamesTheChosenRecipientOrAsksForOne)
{
    struct Case
    {
        const char *name;
        std::optional<QUuid> selection;
        // The accessible name, which carries no isolating characters.
        QString button;
        // The name as shown: isolated, as every name from a contact file is.
        QString shown;
        QStringList checked;
    };
    const Case cases[] = {
        {"nobody chosen", std::nullopt, u"Välj mottagare"_s, u"Välj mottagare"_s, {}},
        {"an id of nobody in the list", QUuid::createUuid(), u"Välj mottagare"_s, u"Välj mottagare"_s, {}},
        {"a recipient", recipients.at(0).id, u"Ada Andersson"_s, u"\u2068Ada Andersson\u2069"_s, {u"Ada Andersson"_s}},
        {"a blank name shows the address",
         recipients.at(2).id,
         u"blank@x.se"_s,
         u"\u2068blank@x.se\u2069"_s,
         {u"blank@x.se"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An id that nobody in the list has is treated like no selection: the button asks for a
        // recipient and no row is marked.
        picker.setSelectedRecipientID(c.selection);
        EXPECT_EQ(button()->text(), c.shown);
        EXPECT_EQ(button()->accessibleName(), c.button);
        EXPECT_EQ(checkedRows(), c.checked);
    }
}

TEST_F(ReviewRecipientPickerTest, TheButtonKeepsItsWidthBetweenLimits)
{
    // Eighty wide letters press against the upper limit, as the short name "Bo" does against the
    // lower one.
    Recipient longName = person(QString(80, u'W'), u"w@x.se"_s, QString());
    for (const Recipient &shown : {person(u"Bo"_s, u"b@x.se"_s, QString()), longName}) {
        picker.setRecipients({shown});
        picker.setSelectedRecipientID(shown.id);
        picker.adjustSize();
        // Lets posted layout events run before the width is read.
        QApplication::processEvents();
        EXPECT_GE(button()->width(), ReviewRecipientPicker::buttonMinimumWidth);
        EXPECT_LE(button()->width(), ReviewRecipientPicker::buttonMaximumWidth);
    }
}

TEST_F(ReviewRecipientPickerTest, OpensBelowTheButtonAtItsSize)
{
    picker.move(300, 200);
    EXPECT_FALSE(picker.isPopoverOpen());
    open();
    EXPECT_EQ(popover()->size(), QSize(390, 420));
    // Under the button, inside the picker's window across; the window is lower than the popover,
    // which goes down the screen. The offscreen platform may shift a window by its 2-pixel frame.
    const QPoint buttonBottom = button()->mapToGlobal(QPoint(button()->width() / 2, button()->height()));
    // The popover's geometry is in screen coordinates, so the picker's corner and the button's
    // lower edge are mapped to the screen before the comparison.
    EXPECT_NEAR(popover()->geometry().left(), picker.mapToGlobal(QPoint(0, 0)).x(), 2)
        << "the picker's window is only a little wider than the popover";
    EXPECT_NEAR(popover()->geometry().top(), buttonBottom.y(), 2);
    EXPECT_TRUE(search()->hasFocus());
    EXPECT_EQ(search()->placeholderText(), u"Sök namn, företag eller e-post"_s);
    picker.openPopover();
    EXPECT_TRUE(picker.isPopoverOpen()) << "opening does not toggle";
}

TEST_F(ReviewRecipientPickerTest, ASearchWithoutHitsNamesTheSearch)
{
    open();
    QTest::keyClicks(search(), u"xyz"_s);
    EXPECT_TRUE(noResults()->isVisible());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(picker.findChild<QLabel *>(u"review-recipient-no-results-title"_s)->text(), u"Inga resultat för ”xyz”"_s);
    EXPECT_EQ(picker.findChild<QLabel *>(u"review-recipient-no-results-message"_s)->text(),
              u"Kontrollera stavningen eller gör en ny sökning."_s);

    // Clearing from code must bring the list back just as deleting by key would, with each row
    // present again.
    search()->clear();
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->model()->rowCount(), recipients.size());
}

TEST_F(ReviewRecipientPickerTest, ChoosingARowReportsItClosesAndEmptiesTheSearch)
{
    open();
    QTest::keyClicks(search(), u"KIM"_s);
    ASSERT_EQ(list()->model()->rowCount(), 2);
    clickRow(1);

    ASSERT_EQ(chosen.count(), 1);
    // The search leaves the people at places 3 and 5, both named Kim, so row 1 stands for place 5.
    // Only the id can tell them apart.
    EXPECT_EQ(chosen.at(0).at(0).toUuid(), recipients.at(5).id);
    EXPECT_EQ(picker.selectedRecipientID(), recipients.at(5).id);
    EXPECT_FALSE(picker.isPopoverOpen());
    EXPECT_EQ(picker.searchText(), QString());
    EXPECT_EQ(button()->accessibleName(), u"Kim"_s);
}

TEST_F(ReviewRecipientPickerTest, ChoosingTheChosenRecipientAgainStillClosesAndEmptiesTheSearch)
{
    picker.setSelectedRecipientID(recipients.at(0).id);
    open();
    QTest::keyClicks(search(), u"ada"_s);
    clickRow(0);
    // The selected id does not change here, so the report and the closing must not depend on a
    // change of selection.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toUuid(), recipients.at(0).id);
    EXPECT_FALSE(picker.isPopoverOpen());
    EXPECT_EQ(picker.searchText(), QString());
}

TEST_F(ReviewRecipientPickerTest, DismissingKeepsTheSearchForTheNextOpening)
{
    open();
    QTest::keyClicks(search(), u"berg"_s);
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_TRUE(picker.isPopoverOpen()) << "Return in the field does nothing";
    // Escape dismisses without a choice: the popover closes and recipientChosen is not emitted.
    QTest::keyClick(search(), Qt::Key_Escape);
    EXPECT_FALSE(picker.isPopoverOpen());
    EXPECT_EQ(chosen.count(), 0);

    open();
    // Both the text and its effect are kept, so the list opens already filtered to one row.
    EXPECT_EQ(search()->text(), u"berg"_s);
    EXPECT_EQ(list()->model()->rowCount(), 1);
}

TEST_F(ReviewRecipientPickerTest, TheKeyboardChoosesTheCurrentRow)
{
    open();
    // The focus has to leave the search field first, because Return does nothing there.
    list()->setFocus();
    // With an empty search the rows match the order of the people, so row 3 is the first Kim.
    list()->setCurrentIndex(list()->model()->index(3, 0));
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toUuid(), recipients.at(3).id);
    EXPECT_FALSE(picker.isPopoverOpen());
}
