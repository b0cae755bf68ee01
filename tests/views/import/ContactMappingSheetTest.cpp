#include "views/import/ContactMappingSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class ContactMappingSheetTest : public ::testing::Test
{
protected:
    ContactMappingSheetTest()
    {
        PendingContactImport pending;
        pending.sourceFileName = u"Kunder.csv"_s;
        pending.preview = makeContactFilePreview(
            ContactTable({{u"E-post"_s, u"Namn"_s, u"Alternativ"_s}, {u"a@kund.se"_s, u"Anna Berg"_s, u"b@kund.se"_s}}),
            0, true);
        pending.mapping = suggestedColumnMapping(pending.preview.headers, pending.preview.rows, true);
        m_sheet = std::make_unique<ContactMappingSheet>(ContactMappingSheetRequest{
            pending, u"Kontrollera kolumnerna innan en ny kontaktlista skapas."_s, u"Importera kontakter"_s,
            [this] { ++m_cancelled; },
            [this](const ContactFilePreview &preview, const ContactColumnMapping &mapping) {
                m_imported.append({preview, mapping});
            }});
        m_sheet->show();
    }

    void choose(int column, ContactImportColumnRole role)
    {
        auto *picker = m_sheet->findChild<QComboBox *>(u"contact-import-role-"_s + QString::number(column));
        ASSERT_NE(picker, nullptr);
        const int position = picker->findData(int(role));
        picker->setCurrentIndex(position);
        emit picker->activated(position);
    }

    QString shownRole(int column) const
    {
        return m_sheet->findChild<QComboBox *>(u"contact-import-role-"_s + QString::number(column))->currentText();
    }

    std::unique_ptr<ContactMappingSheet> m_sheet;
    int m_cancelled = 0;
    QList<std::pair<ContactFilePreview, ContactColumnMapping>> m_imported;
};

TEST_F(ContactMappingSheetTest, AnEmailRoleOnASecondRowTakesItFromTheFirst)
{
    EXPECT_EQ(shownRole(0), u"E-post"_s);
    EXPECT_EQ(m_sheet->findChild<QComboBox *>(u"contact-import-role-0"_s)->accessibleName(), u"Importera E-post som"_s);
    choose(2, ContactImportColumnRole::email);
    EXPECT_EQ(shownRole(0), u"Importera inte"_s);
    EXPECT_EQ(shownRole(2), u"E-post"_s);
    EXPECT_TRUE(m_sheet->confirmButton()->isEnabled());
}

TEST_F(ContactMappingSheetTest, ReturnConfirmsOnlyWhileTheImportIsAllowed)
{
    choose(0, ContactImportColumnRole::skip);
    auto *message = m_sheet->findChild<QLabel *>(u"contact-import-message"_s);
    EXPECT_EQ(message->text(), u"Välj vilken kolumn som innehåller e-post."_s);
    EXPECT_FALSE(m_sheet->confirmButton()->isEnabled());
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    EXPECT_TRUE(m_imported.isEmpty());
    EXPECT_TRUE(m_sheet->isVisible());

    choose(2, ContactImportColumnRole::email);
    EXPECT_TRUE(message->isHidden());
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    ASSERT_EQ(m_imported.size(), 1);
    EXPECT_EQ(m_imported.constFirst().first, m_sheet->model().effectivePreview());
    EXPECT_EQ(m_imported.constFirst().second, m_sheet->model().currentMapping());
    EXPECT_EQ(m_imported.constFirst().second.emailColumn, 2);
    EXPECT_EQ(m_cancelled, 0);
    EXPECT_FALSE(m_sheet->isVisible());
}

TEST_F(ContactMappingSheetTest, EscapeCancels)
{
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    EXPECT_EQ(m_cancelled, 1);
    EXPECT_TRUE(m_imported.isEmpty());
}

} // namespace
