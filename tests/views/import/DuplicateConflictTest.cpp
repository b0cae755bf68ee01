/*
 * Exercises the step where the user picks which contact to keep for each address that several rows
 * share. The model tests need no window: they check row texts, group titles and the choices kept
 * per group. The sheet tests open the real widget, find its parts by object name and drive it with
 * clicks and keys. Two callbacks given to the sheet write into the fixture, so a test reads a
 * cancel or a set of choices from there.
 */
#include "views/import/ContactDuplicateConflictSheet.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The duplicate status is set by hand because no status check runs over these rows.
Recipient conflictRow(const QString &name, const QString &email)
{
    Recipient recipient;
    recipient.name = name;
    recipient.email = email;
    recipient.status = RecipientStatus::duplicate;
    return recipient;
}

// The address serves both as the group's key and as the email of each row. Rows are numbered from
// 1, so two rows give "Person 1" and "Person 2", and zero rows give a group with nothing to
// choose.
ContactDuplicateGroup conflictGroup(const QString &address, int rows)
{
    ContactDuplicateGroup group{address, {}};
    for (int row = 0; row < rows; ++row)
        group.recipients.append(conflictRow(u"Person %1"_s.arg(row + 1), address));
    return group;
}

TEST(DuplicateConflictModelTest, DetailLinesNameTheValuesThatTellRowsApart)
{
    const struct
    {
        const char *name;
        QString company;
        ContactFields fields;
        std::optional<QString> sender;
        QString detail;
    } cases[] = {
        {"company and fields in name order, blank skipped",
         u" Acme "_s,
         {{u"Ort"_s, u"Lund"_s}, {u"Kundnummer"_s, u"  "_s}},
         std::nullopt,
         u"Företag: Acme · Ort: Lund"_s},
        {"fields ignore case in their order",
         QString(),
         {{u"ort"_s, u"Lund"_s}, {u"Avdelning"_s, u"Sälj"_s}, {u"Zon"_s, u"3"_s}},
         std::nullopt,
         u"Avdelning: Sälj · ort: Lund · Zon: 3"_s},
        {"sender trimmed and lower-cased", QString(), {}, u" ANNA@X.SE "_s, u"Avsändare: anna@x.se"_s},
        {"a blank sender is none", QString(), {}, u"   "_s, QString()},
        {"nothing", QString(), {}, std::nullopt, QString()},
    };
    for (const auto &c : cases) {
        Recipient recipient = conflictRow(u"Anna"_s, u"a@x.se"_s);
        recipient.company = c.company;
        recipient.fields = c.fields;
        recipient.preferredSenderAddress = c.sender;
        // The case name is streamed so that a failure in the loop says which table entry it came
        // from.
        EXPECT_EQ(DuplicateConflictModel::detailLine(recipient), c.detail) << c.name;
    }
}

TEST(DuplicateConflictModelTest, NamesTitlesAndChoices)
{
    // A blank name falls back to the address exactly as typed, spaces and capitals included, while
    // a real name is trimmed.
    EXPECT_EQ(DuplicateConflictModel::displayName(conflictRow(u"  "_s, u" Anna@X.se "_s)), u" Anna@X.se "_s);
    EXPECT_EQ(DuplicateConflictModel::displayName(conflictRow(u" Anna "_s, u"a@x.se"_s)), u"Anna"_s);

    ContactDuplicateGroup spaced = conflictGroup(u"anna@x.se"_s, 2);
    spaced.recipients[0].email = u"  Anna@X.se\n"_s;
    const ContactDuplicateGroup empty{u"tom@x.se"_s, {}};
    EXPECT_EQ(DuplicateConflictModel::groupTitle(spaced), u"Anna@X.se"_s);
    EXPECT_EQ(DuplicateConflictModel::groupTitle(empty), u"tom@x.se"_s);

    DuplicateConflictModel model({spaced, empty});
    // The first row of a group is chosen from the start. The empty group has no choice, and that
    // one gap is enough to block resolving for both groups.
    EXPECT_EQ(model.chosen(0), spaced.recipients.at(0).id);
    EXPECT_EQ(model.chosen(1), std::nullopt);
    EXPECT_FALSE(model.canResolve());
    model.choose(0, spaced.recipients.at(1).id);
    EXPECT_EQ(model.choices(), (QHash<QString, QUuid>{{u"anna@x.se"_s, spaced.recipients.at(1).id}}));
}

class ContactDuplicateConflictSheetTest : public ::testing::Test
{
protected:
    // A failed assertion in here returns from this helper only; the test that called it runs on.
    void open(const QList<ContactDuplicateGroup> &groups)
    {
        // The copy lets a test look up the ids it expects after the sheet has been given the
        // groups.
        m_groups = groups;
        m_sheet = std::make_unique<ContactDuplicateConflictSheet>(
            groups, [this] { ++m_cancelled; },
            [this](const QHash<QString, QUuid> &choices) { m_resolved.append(choices); });
        m_sheet->show();
        // The tests send keys and depend on the scroll area's geometry, so the window has to be on
        // screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_sheet.get()));
    }

    QList<ContactDuplicateGroup> m_groups;
    std::unique_ptr<ContactDuplicateConflictSheet> m_sheet;
    int m_cancelled = 0;
    // Each delivery is appended, so a sheet that resolved twice would show up as a size of 2.
    QList<QHash<QString, QUuid>> m_resolved;
};

TEST_F(ContactDuplicateConflictSheetTest, TheFirstRowsAreChosenAndAnotherChoiceIsPassedOn)
{
    open({conflictGroup(u"a@x.se"_s, 3), conflictGroup(u"b@x.se"_s, 3)});
    // The object name ends in the group index and then the row index, both counted from 0.
    auto *first = m_sheet->findChild<QRadioButton *>(u"duplicate-conflict-choice-0-0"_s);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(m_sheet->findChild<QRadioButton *>(u"duplicate-conflict-choice-1-0"_s)->isChecked());
    EXPECT_EQ(m_sheet->findChild<QWidget *>(u"duplicate-conflict-group-1"_s)->accessibleName(), u"b@x.se"_s);
    EXPECT_TRUE(m_sheet->resolveButton()->isEnabled());

    // This picks the third row of the second group. The first group is left alone, to show that
    // its default is delivered along with the changed choice.
    m_sheet->findChild<QRadioButton *>(u"duplicate-conflict-choice-1-2"_s)->click();
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    ASSERT_EQ(m_resolved.size(), 1);
    EXPECT_EQ(m_resolved.constFirst(),
              (QHash<QString, QUuid>{{u"a@x.se"_s, m_groups.at(0).recipients.at(0).id},
                                     {u"b@x.se"_s, m_groups.at(1).recipients.at(2).id}}));
    EXPECT_EQ(m_cancelled, 0);
}

TEST_F(ContactDuplicateConflictSheetTest, AGroupWithoutRowsLeavesOnlyCancel)
{
    open({conflictGroup(u"a@x.se"_s, 2), ContactDuplicateGroup{u"tom@x.se"_s, {}}});
    EXPECT_FALSE(m_sheet->resolveButton()->isEnabled());
    // Return must do nothing while the button is disabled: no choices are delivered and the sheet
    // stays open until Escape cancels it.
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    EXPECT_TRUE(m_resolved.isEmpty());
    EXPECT_TRUE(m_sheet->isVisible());
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    EXPECT_EQ(m_cancelled, 1);
    EXPECT_TRUE(m_resolved.isEmpty());
}

TEST_F(ContactDuplicateConflictSheetTest, ManyGroupsAreBuiltAsTheyScrollIntoView)
{
    QList<ContactDuplicateGroup> groups;
    for (int group = 0; group < 2000; ++group)
        groups.append(conflictGroup(u"p%1@x.se"_s.arg(group), 2));
    open(groups);
    // With 2000 groups, building each one up front would be slow, so the count after opening has
    // to stay far below the total.
    const int built = m_sheet->builtGroupCount();
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 200);
    // Groups are built in order from index 0, so the count is also the index of the first group
    // not built yet: after 12 groups, 0 to 11 exist and 12 does not.
    EXPECT_EQ(m_sheet->findChild<QWidget *>(u"duplicate-conflict-group-%1"_s.arg(built)), nullptr);
    auto *scroll = m_sheet->findChild<QScrollArea *>(u"duplicate-conflict-groups"_s);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_GT(m_sheet->builtGroupCount(), built);
    // Resolving does not wait for the widgets. Groups that were not scrolled into view still
    // deliver their default choice, which gives 2000 entries.
    EXPECT_TRUE(m_sheet->resolveButton()->isEnabled());
    m_sheet->resolveButton()->click();
    ASSERT_EQ(m_resolved.size(), 1);
    EXPECT_EQ(m_resolved.constFirst().size(), 2000);
}

} // namespace
