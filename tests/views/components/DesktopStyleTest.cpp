/*
 * Checks the application's style laid over Fusion: the pictures it gives message boxes and the one
 * style hint it changes. The fixture puts the icon settings into a known state before a test and
 * restores them afterwards, so the symbols do not depend on the desktop's icon theme.
 */
#include "views/components/DesktopStyle.h"

#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class DesktopStyleTest : public ::testing::Test
{
protected:
    // The theme names and search paths in QIcon belong to the whole process. They are saved before
    // anything is changed, as the fallback theme would otherwise be what TearDown restores.
    void SetUp() override
    {
        m_themeName = QIcon::themeName();
        m_fallbackName = QIcon::fallbackThemeName();
        m_searchPaths = QIcon::themeSearchPaths();
        QIcon::setThemeName(QString());
        SymbolIcons::useFallbackIconTheme();
    }
    void TearDown() override
    {
        QIcon::setThemeName(m_themeName);
        QIcon::setFallbackThemeName(m_fallbackName);
        QIcon::setThemeSearchPaths(m_searchPaths);
    }

    // QWidget::setStyle does not take ownership, so the style lives in the fixture and outlasts
    // the message boxes that use it.
    DesktopStyle style{u"fusion"_s};

private:
    QString m_themeName;
    QString m_fallbackName;
    QStringList m_searchPaths;
};

} // namespace

// The legacy pictures drew the information alert as a light bulb and the warning as a coloured
// triangle; the alerts show the screens' own symbols, in the colour of what they mean.
TEST_F(DesktopStyleTest, AlertsShowTheScreensSymbolsInTheColourOfTheirMeaning)
{
    const QPalette palette = QApplication::palette();
    struct Case
    {
        QMessageBox::Icon icon;
        const char16_t *symbol;
        QColor tint;
    };
    const Case cases[] = {
        {QMessageBox::Information, u"info.circle", palette.color(QPalette::Highlight)},
        {QMessageBox::Question, u"questionmark.circle.fill", palette.color(QPalette::Highlight)},
        {QMessageBox::Warning, u"exclamationmark.triangle.fill", statusToneColor(StatusTone::orange, palette)},
        {QMessageBox::Critical, u"exclamationmark.circle.fill", statusToneColor(StatusTone::red, palette)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.icon));
        QMessageBox box;
        box.setStyle(&style);
        box.setIcon(c.icon);
        // QImage equality also depends on the pixel format, so both pictures are converted to
        // ARGB32 before they are compared.
        const QImage shown = box.iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(shown.isNull());
        // The expected symbol is drawn at the width the box really used, so the test holds for any
        // icon size the base style chooses.
        const QImage symbol =
            SymbolIcons::tintedPixmap(QStringView(c.symbol), shown.width(), c.tint, 1.0, style.baseStyle())
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, symbol);
    }
}

TEST_F(DesktopStyleTest, DialogButtonsCarryNoIcons)
{
    EXPECT_EQ(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    // Everything else is the base style's.
    EXPECT_EQ(style.pixelMetric(QStyle::PM_MessageBoxIconSize),
              style.baseStyle()->pixelMetric(QStyle::PM_MessageBoxIconSize));
}
