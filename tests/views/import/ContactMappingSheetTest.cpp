#include "views/import/ContactMappingSheet.h"

#include "foundation/OutsideText.h"
#include "views/import/FullNamePersonalizationHelpButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QStyle>
#include <QToolButton>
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

namespace {

// The sheet over a file whose second column holds "Last, First".
class ContactMappingSplitSheetTest : public ::testing::Test
{
protected:
    ContactMappingSplitSheetTest()
    {
        PendingContactImport pending;
        pending.sourceFileName = u"Kunder.csv"_s;
        pending.preview = makeContactFilePreview(
            ContactTable({{u"E-post"_s, u"Efternamn, Förnamn"_s, u"Fullständigt namn"_s, u"Ort"_s},
                          {u"a@kund.se"_s, u"Svensson, Anna"_s, u"Anna Svensson"_s, u"Lund, Skåne"_s}}),
            0, true);
        const QStringList &headers = pending.preview.headers;
        pending.mapping = suggestedColumnMapping(headers, pending.preview.rows, true);
        pending.commaSplitAnalysis = commaSplitAnalysis(headers, pending.preview.rows, true);
        m_sheet = std::make_unique<ContactMappingSheet>(ContactMappingSheetRequest{
            pending, u"Kontrollera kolumnerna."_s, u"Importera kontakter"_s, [] {},
            [this](const ContactFilePreview &preview, const ContactColumnMapping &mapping) {
                m_imported.append({preview, mapping});
            }});
        m_sheet->show();
    }

    template<typename Widget>
    Widget *find(const QString &name) const
    {
        return m_sheet->findChild<Widget *>(name);
    }

    std::unique_ptr<ContactMappingSheet> m_sheet;
    QList<std::pair<ContactFilePreview, ContactColumnMapping>> m_imported;
};

TEST_F(ContactMappingSplitSheetTest, TheSuggestedSplitAppliesAndComesOff)
{
    auto *text = find<QLabel>(u"contact-import-split-text"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(u"verkar innehålla två värden."_s));
    auto *split = find<QPushButton>(u"contact-import-split"_s);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->accessibleDescription(), u"Skapar två egna fält. Välj vad de innehåller i kolumnmatchningen."_s);
    // The other splittable column is in the menu.
    auto *menu = find<QToolButton>(u"contact-import-split-menu"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), u"Välj en annan kolumn…"_s);
    ASSERT_EQ(menu->menu()->actions().size(), 1);
    // The text stands centred; the menu's arrow takes the last indicator's width: the text ends
    // clear of it.
    const int indicator = menu->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, menu);
    EXPECT_GE((menu->width() - menu->fontMetrics().horizontalAdvance(menu->text())) / 2, indicator);

    split->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_sheet->table()->rowCount(), 5);
    EXPECT_FALSE(find<QPushButton>(u"contact-import-split"_s));
    EXPECT_EQ(find<QLabel>(u"contact-import-split-before"_s)->text(),
              u"Före kommatecknet: "_s + outsideText(u"Svensson"));
    EXPECT_EQ(find<QLabel>(u"contact-import-split-after"_s)->text(), u"Efter kommatecknet: "_s + outsideText(u"Anna"));
    // Each new field's name longer than its box shows its beginning.
    for (const QString &name : {u"contact-import-field-name-1"_s, u"contact-import-field-name-2"_s}) {
        auto *field = find<QLineEdit>(name);
        EXPECT_TRUE(field->text().startsWith(u"Efternamn, Förnamn ("_s)) << name.toStdString();
        EXPECT_EQ(field->cursorPosition(), 0) << name.toStdString();
    }
    EXPECT_EQ(find<QLineEdit>(u"contact-import-field-name-2"_s)->text(), u"Efternamn, Förnamn (2)"_s);
    m_sheet->confirmButton()->click();
    ASSERT_EQ(m_imported.size(), 1);
    EXPECT_EQ(m_imported.constFirst().first.headers.size(), 5);
    EXPECT_TRUE(m_imported.constFirst().second.customColumns.contains(1));
    EXPECT_TRUE(m_imported.constFirst().second.customColumns.contains(2));
}

TEST_F(ContactMappingSplitSheetTest, RemovingTheSplitBringsTheColumnsBack)
{
    find<QPushButton>(u"contact-import-split"_s)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    find<QPushButton>(u"contact-import-remove-split"_s)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_sheet->table()->rowCount(), 4);
    EXPECT_FALSE(find<QPushButton>(u"contact-import-remove-split"_s));
    EXPECT_TRUE(find<QPushButton>(u"contact-import-split"_s));
}

TEST_F(ContactMappingSplitSheetTest, TheHelpButtonStandsBesideTheFullNameColumnOnly)
{
    ASSERT_EQ(m_sheet->model().role(2), ContactImportColumnRole::fullName);
    const auto help = [this](int row) {
        return m_sheet->table()->cellWidget(row, 2)->findChild<FullNamePersonalizationHelpButton *>();
    };
    EXPECT_TRUE(help(2)->isVisible());
    EXPECT_EQ(help(2)->example()->first, u"Anna Svensson"_s);
    EXPECT_FALSE(help(0)->isVisible());
    EXPECT_FALSE(help(3)->isVisible());
}

} // namespace
