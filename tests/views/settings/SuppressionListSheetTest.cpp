/*
 * Tests the do-not-send list from its plain rules up to the store. The rules decide how typed text
 * is normalized, what may be added and how entries are sorted, and a separate function writes the
 * date text. The sheet is then tried over a list held by the fixture: its suppress and allow
 * callbacks record the address, change the list and pass it back through setEntries(). The last
 * test opens the sheet through showSuppressionList() over a real store, where changes run both
 * ways.
 */
#include "views/settings/SuppressionListSheet.h"
#include "platform/Announcer.h"
#include "store/ContactLibraryDocument.h"
#include "support/StoreFixture.h"
#include "support/SwedishLocale.h"
#include "views/settings/SuppressionDateText.h"
#include "views/settings/SuppressionListPresenter.h"
#include "views/settings/SuppressionListRules.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// A larger createdAt is a newer entry, and the sorting tests rely on nothing else about the value.
SuppressionEntry entry(const QString &email, double createdAt, SuppressionReason reason = SuppressionReason::manual)
{
    return {email, reason, Timestamp(createdAt)};
}

QStringList emails(const QList<SuppressionEntry> &entries)
{
    QStringList list;
    for (const SuppressionEntry &e : entries)
        list.append(e.email);
    return list;
}

} // namespace

TEST(SuppressionListRulesTest, DecidesWhatCanBeAddedAndWhatIsSaid)
{
    const QList<SuppressionEntry> listed{entry(u"foo@example.se"_s, 10)};
    struct Case
    {
        const char *name;
        QString typed;
        QString normalized;
        bool alreadyListed;
        bool canAdd;
        // No value means the rules have nothing to say. The sheet then shows its standing hint, as
        // the test with an empty field sees.
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"empty", u""_s, u""_s, false, false, std::nullopt},
        {"blanks only", u"  \n"_s, u""_s, false, false, std::nullopt},
        {"a space inside", u"a b@c.se"_s, u"a b@c.se"_s, false, false, u"Skriv en giltig e-postadress."_s},
        {"listed, in other case and with blanks", u" Foo@Example.SE "_s, u"foo@example.se"_s, true, false,
         u"Adressen finns redan i Skicka inte."_s},
        {"a new address", u" Ny@Example.se"_s, u"ny@example.se"_s, false, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SuppressionListRules::normalizedInput(c.typed), c.normalized);
        // The rules get the raw typed text in each call, so each has to normalize for itself; a
        // caller need not do it first.
        EXPECT_EQ(SuppressionListRules::isAlreadyListed(c.typed, listed), c.alreadyListed);
        EXPECT_EQ(SuppressionListRules::canAdd(c.typed, listed), c.canAdd);
        EXPECT_EQ(SuppressionListRules::validationMessage(c.typed, listed), c.message);
    }
    // A stored entry that kept blanks or capitals still counts as listed.
    EXPECT_TRUE(SuppressionListRules::isAlreadyListed(u"bar@example.se"_s, {entry(u" BAR@example.se"_s, 1)}));
}

TEST(SuppressionListRulesTest, NewestFirstAndEqualTimesKeepThePresentersOrder)
{
    const QList<SuppressionEntry> entries{entry(u"a@x.se"_s, 10), entry(u"b@x.se"_s, 30), entry(u"c@x.se"_s, 10),
                                          entry(u"d@x.se"_s, 20), entry(u"e@x.se"_s, 30)};
    // The times are a 10, b 30, c 10, d 20 and e 30. Descending order gives 30, 30, 20, 10, 10,
    // and a stable sort keeps b before e and a before c.
    EXPECT_EQ(emails(SuppressionListRules::sortedEntries(entries)),
              (QStringList{u"b@x.se"_s, u"e@x.se"_s, u"d@x.se"_s, u"a@x.se"_s, u"c@x.se"_s}));
}

TEST(SuppressionDateTextTest, WritesTheMediumDateAndShortTimeOfTheLocale)
{
    // 2026-03-05 13:07 UTC, 14:07 in Stockholm.
    const Timestamp time = Timestamp::fromUnixSeconds(1772716020);
    // Stockholm is one hour ahead of UTC in early March, before summer time starts. Passing the
    // zone keeps the result independent of the machine's own.
    const QTimeZone stockholm("Europe/Stockholm");
    EXPECT_EQ(mediumDateShortTimeText(time, QLocale(QLocale::Swedish, QLocale::Sweden), stockholm),
              u"5 mars 2026 14:07"_s);
    const QString american = mediumDateShortTimeText(time, QLocale(QLocale::English, QLocale::UnitedStates), stockholm);
    // Only the date at the start and the time somewhere after it are checked, which leaves the
    // separator and the form of the AM/PM mark open.
    EXPECT_TRUE(american.startsWith(u"Mar 5, 2026"_s)) << american.toStdString();
    EXPECT_TRUE(american.contains(u"2:07"_s)) << american.toStdString();
}

namespace {

// The sheet over entries the test gives, with actions that record what they were passed and hand
// the new list back as a presenter following the store would.
class SuppressionListSheetTest : public ::testing::Test
{
protected:
    // The callbacks reach the sheet through the member, which is set by the time a user action can
    // call them. The returned pointer is owned by the fixture and lasts until the next open().
    SuppressionListSheet *open(QList<SuppressionEntry> entries)
    {
        m_entries = std::move(entries);
        sheet = std::make_unique<SuppressionListSheet>(SuppressionListSheet::Inputs{
            .entries = m_entries,
            .suppress =
                [this](const QString &address) {
                    suppressed.append(address);
                    m_entries.append(entry(address, 99));
                    // The sheet does not add the row itself; it shows the new address because it
                    // is handed the whole list again.
                    sheet->setEntries(m_entries);
                },
            .allow =
                [this](const QString &address) {
                    allowed.append(address);
                    // Compares the exact stored string, so the entry stays in the list if the
                    // sheet passes a trimmed or lower-case form.
                    m_entries.removeIf([&address](const SuppressionEntry &e) { return e.email == address; });
                    sheet->setEntries(m_entries);
                },
            .announcer = announcer});
        sheet->show();
        // A widget has keyboard focus only in the active window, and the hasFocus() checks depend
        // on that.
        QApplication::setActiveWindow(sheet.get());
        return sheet.get();
    }
    // Gives the label texts in the order the sheet shows its rows, so comparing lists checks
    // sorting as well as content.
    QStringList rowAddresses() const
    {
        QStringList addresses;
        for (QWidget *row : sheet->rowWidgets())
            addresses.append(row->findChild<QLabel *>(u"suppression-row-address"_s)->text());
        return addresses;
    }
    QPushButton *allowButton(const QString &address) const
    {
        for (QWidget *row : sheet->rowWidgets()) {
            // Matches the row's address property, which holds the stored form with its blanks and
            // capitals.
            if (row->property("address").toString() == address)
                return row->findChild<QPushButton *>(u"suppression-row-allow"_s);
        }
        // Records the failure with the address and lets the function return; ASSERT cannot be used
        // where a value is returned.
        ADD_FAILURE() << "no row for " << address.toStdString();
        return nullptr;
    }
    // Returns the whole history, so comparing it with a single text also proves that nothing else
    // was announced.
    QStringList announced() const
    {
        QStringList texts;
        for (const Announcement &a : announcer.history())
            texts.append(a.text);
        return texts;
    }

    // Declared first, so the Swedish locale is in place before a sheet is built and stays until
    // after it is destroyed.
    SwedishLocale swedish;
    Announcer announcer;
    QList<SuppressionEntry> m_entries;
    std::unique_ptr<SuppressionListSheet> sheet;
    QStringList suppressed;
    QStringList allowed;
};

} // namespace

TEST_F(SuppressionListSheetTest, AddingPassesTheListedFormAndKeepsTheFieldReady)
{
    open({});
    EXPECT_TRUE(sheet->addressField()->hasFocus());
    EXPECT_EQ(sheet->messageLabel()->text(),
              u"Adressen sparas endast på den här datorn och kontrolleras före varje nytt mejl."_s);
    EXPECT_FALSE(sheet->addButton()->isEnabled());
    EXPECT_TRUE(sheet->rowWidgets().isEmpty());

    QTest::keyClicks(sheet->addressField(), u" Foo@Example.SE "_s);
    QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
    // The callback gets the normalized address, not the text as typed.
    EXPECT_EQ(suppressed, QStringList{u"foo@example.se"_s});
    EXPECT_TRUE(sheet->addressField()->text().isEmpty());
    // The mouse click was on the button, yet the next address can be typed without going back to
    // the field.
    EXPECT_TRUE(sheet->addressField()->hasFocus());
    EXPECT_EQ(announced(), QStringList{u"foo@example.se lades till i Skicka inte."_s});
    EXPECT_EQ(announcer.history().last().priority, AnnouncementPriority::medium);
    EXPECT_EQ(rowAddresses(), QStringList{u"foo@example.se"_s});

    // Typed again, it is already listed.
    QTest::keyClicks(sheet->addressField(), u"FOO@example.se"_s);
    EXPECT_FALSE(sheet->addButton()->isEnabled());
    EXPECT_EQ(sheet->messageLabel()->text(), u"Adressen finns redan i Skicka inte."_s);
}

// With no entries the empty state stands where the list would; the form stays usable, and the
// list takes its place with the first entry and gives it back with the last.
TEST_F(SuppressionListSheetTest, WithNoEntriesTheEmptyStateShowsInsteadOfTheList)
{
    open({});
    // Looks the widget up on each call and accepts null, so the check holds whether the empty
    // state is hidden or removed.
    const auto emptyShown = [this] {
        auto *empty = sheet->findChild<QWidget *>(u"empty-state"_s);
        return empty && empty->isVisible();
    };
    const auto listShown = [this] { return sheet->findChild<QWidget *>(u"suppression-list"_s)->isVisible(); };
    // An ASSERT, because the lines below dereference the empty state's widget.
    ASSERT_TRUE(emptyShown());
    EXPECT_FALSE(listShown());
    auto *empty = sheet->findChild<QWidget *>(u"empty-state"_s);
    EXPECT_EQ(empty->findChild<QLabel *>(u"empty-state-title"_s)->text(), u"Inga adresser i Skicka inte"_s);
    EXPECT_EQ(empty->findChild<QLabel *>(u"empty-state-message"_s)->text(),
              u"Lägg till en adress som Kestrelay inte ska skicka till."_s);
    EXPECT_TRUE(sheet->addressField()->isEnabled());

    QTest::keyClicks(sheet->addressField(), u"ny@example.se"_s);
    QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
    EXPECT_FALSE(emptyShown());
    EXPECT_TRUE(listShown());

    QTest::mouseClick(allowButton(u"ny@example.se"_s), Qt::LeftButton);
    // The click returns with the alert open, so the alert does not block. The entry stays listed
    // until the confirm button is clicked.
    ASSERT_TRUE(sheet->allowanceAlert());
    sheet->allowanceAlert()->findChild<QPushButton *>(u"suppression-allow-confirm"_s)->click();
    EXPECT_TRUE(emptyShown());
    EXPECT_FALSE(listShown());
}

TEST_F(SuppressionListSheetTest, ReturnAddsOnce)
{
    open({});
    QTest::keyClicks(sheet->addressField(), u"ny@example.se"_s);
    QTest::keyClick(sheet->addressField(), Qt::Key_Return);
    // Comparing the whole list makes the test fail if one key press passes the address on twice.
    EXPECT_EQ(suppressed, QStringList{u"ny@example.se"_s});
    // Return on an invalid address does nothing.
    QTest::keyClicks(sheet->addressField(), u"inte en adress"_s);
    QTest::keyClick(sheet->addressField(), Qt::Key_Return);
    // The field was emptied by the first add, so only the new text is judged, and the list has not
    // grown.
    EXPECT_EQ(suppressed, QStringList{u"ny@example.se"_s});
    EXPECT_EQ(sheet->messageLabel()->text(), u"Skriv en giltig e-postadress."_s);
    // Return must not close the sheet either, even when there is nothing to add.
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(SuppressionListSheetTest, AllowingAgainAsksFirstAndPassesTheStoredForm)
{
    // 2026-03-05 14:07 and 15:00 in the test's own zone.
    open({entry(u" Gammal@Example.se"_s, 700000000), entry(u"ny@example.se"_s, 800000000)});
    // 800000000 is later than 700000000, so the entry given second comes first. The older address
    // is shown as stored, leading blank and capital letters included.
    EXPECT_EQ(rowAddresses(), (QStringList{u"ny@example.se"_s, u" Gammal@Example.se"_s}));
    EXPECT_TRUE(
        sheet->rowWidgets().first()->findChild<QLabel *>(u"suppression-row-added"_s)->text().startsWith(u"Tillagd "_s));

    QTest::mouseClick(allowButton(u"ny@example.se"_s), Qt::LeftButton);
    ASSERT_TRUE(sheet->allowanceAlert());
    EXPECT_EQ(sheet->allowanceAlert()->text(), u"Tillåta mejl till ny@example.se igen?"_s);
    EXPECT_EQ(sheet->allowanceAlert()->informativeText(), u"Adressen kan då tas med i utskick igen."_s);
    sheet->allowanceAlert()->findChild<QPushButton *>(u"suppression-allow-cancel"_s)->click();
    // Cancelling leaves no trace: the callback is not called and nothing is announced.
    EXPECT_TRUE(allowed.isEmpty());
    EXPECT_TRUE(announced().isEmpty());

    QTest::mouseClick(allowButton(u" Gammal@Example.se"_s), Qt::LeftButton);
    ASSERT_TRUE(sheet->allowanceAlert());
    // The two blanks after "till" are the sentence's own and the one that starts the stored
    // address.
    EXPECT_EQ(sheet->allowanceAlert()->text(), u"Tillåta mejl till  Gammal@Example.se igen?"_s);
    sheet->allowanceAlert()->findChild<QPushButton *>(u"suppression-allow-confirm"_s)->click();
    // The stored form is passed on unchanged, unlike adding, which normalizes. The fixture's exact
    // comparison can therefore find the entry.
    EXPECT_EQ(allowed, QStringList{u" Gammal@Example.se"_s});
    EXPECT_EQ(announced(), QStringList{u"Kestrelay kan nu skicka till  Gammal@Example.se igen."_s});
    EXPECT_EQ(rowAddresses(), QStringList{u"ny@example.se"_s});
    EXPECT_TRUE(sheet->isVisible());
}

namespace {

class SuppressionListPresenterTest : public StoreFixture
{
protected:
    SuppressionListPresenterTest()
    {
        // The store has to be loaded before the library is built over it. As a member of the
        // derived class, the library is also destroyed before the inherited store.
        m_store = loadStore();
        library = std::make_unique<ContactLibraryDocument>(*m_store);
    }
    std::unique_ptr<ContactLibraryDocument> library;
    Announcer announcer;
    // Declared last and so destroyed first, while the library and announcer used by a sheet shown
    // over it still exist.
    QWidget window;
};

} // namespace

// The sheet over the application's store: what it adds is a manual entry, what the store lists
// from elsewhere shows at once, and allowing takes the address off.
TEST_F(SuppressionListPresenterTest, TheSheetFollowsAndChangesTheStoresList)
{
    window.show();
    SuppressionListSheet *sheet = showSuppressionList(&window, *library, announcer);
    ASSERT_TRUE(sheet);
    // Window modality blocks the parent window, not the rest of the application.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    sheet->addressField()->setText(u"Ny@Example.se"_s);
    sheet->add();
    ASSERT_EQ(m_store->suppression().entries().size(), 1);
    EXPECT_EQ(m_store->suppression().entries().first().email, u"ny@example.se"_s);
    EXPECT_EQ(m_store->suppression().entries().first().reason, SuppressionReason::manual);

    // Goes past the sheet straight to the store, so the second row can appear only if the sheet
    // follows the store's changes.
    m_store->suppression().add({u"annan@example.se"_s}, SuppressionReason::manual);
    EXPECT_EQ(sheet->rowWidgets().size(), 2);

    sheet->confirmAllowance(m_store->suppression().entries().first());
    sheet->allowanceAlert()->findChild<QPushButton *>(u"suppression-allow-confirm"_s)->click();
    EXPECT_EQ(m_store->suppression().addresses(), QStringList{u"annan@example.se"_s});
    EXPECT_EQ(sheet->rowWidgets().size(), 1);
}
