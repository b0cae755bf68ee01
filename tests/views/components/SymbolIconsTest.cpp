#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

bool hasVisiblePixel(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

// An icon theme of the test's own holding one icon, installed for the test's lifetime.
class IconThemeScope
{
public:
    explicit IconThemeScope(const QString &iconName)
        : m_searchPaths(QIcon::themeSearchPaths())
        , m_themeName(QIcon::themeName())
    {
        const QDir root(m_folder.path());
        root.mkpath(u"kestrelay-test/16x16/actions"_s);
        QFile index(root.filePath(u"kestrelay-test/index.theme"_s));
        index.open(QIODevice::WriteOnly);
        index.write("[Icon Theme]\nName=kestrelay-test\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(root.filePath(u"kestrelay-test/16x16/actions/"_s + iconName + u".png"_s));
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setThemeName(u"kestrelay-test"_s);
    }
    ~IconThemeScope()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_themeName);
    }

private:
    QTemporaryDir m_folder;
    QStringList m_searchPaths;
    QString m_themeName;
};

} // namespace

TEST(SymbolIconsTest, EverySymbolShowsSomethingWithoutAnIconTheme)
{
    const IconThemeScope emptyTheme(u"nothing-we-ask-for"_s);
    const QStringList symbols = SymbolIcons::symbols();
    ASSERT_TRUE(symbols.contains(u"checkmark.circle.fill"_s));
    for (const QString &symbol : symbols) {
        SCOPED_TRACE(symbol.toStdString());
        const QIcon icon = SymbolIcons::icon(symbol);
        EXPECT_TRUE(icon.name().isEmpty()) << "taken from the style";
        EXPECT_TRUE(hasVisiblePixel(icon));
    }
}

TEST(SymbolIconsTest, TheIconThemeWinsOverTheStyle)
{
    struct Case
    {
        const char *symbol;
        const char *themeIcon;
    };
    // The first name, the second name when the theme lacks the first.
    const Case cases[] = {
        {"chevron.left", "go-previous-symbolic"},
        {"chevron.right", "go-next"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        const IconThemeScope theme(QString::fromLatin1(c.themeIcon));
        EXPECT_EQ(SymbolIcons::icon(QString::fromLatin1(c.symbol)).name(), QString::fromLatin1(c.themeIcon));
    }
}

TEST(SymbolIconsTest, AnUnknownSymbolGivesANullIcon)
{
    EXPECT_FALSE(SymbolIcons::isKnown(u"checkmark.circle.fil"_s));
    EXPECT_TRUE(SymbolIcons::icon(u"checkmark.circle.fil"_s).isNull());
    EXPECT_TRUE(SymbolIcons::isKnown(u"circle"_s));
}

namespace {

TEST(SymbolIconsTest, ATintedSymbolIsDrawnWhollyInItsTint)
{
    // A painted symbol, a style's image and a theme's coloured icon alike.
    const IconThemeScope theme(u"object-select-symbolic"_s);
    const QColor tint(0xAF, 0x52, 0xDE);
    for (const QString &symbol : {u"checkmark"_s, u"clock.badge.checkmark"_s, u"macbook"_s}) {
        SCOPED_TRACE(symbol.toStdString());
        const QImage image =
            SymbolIcons::tintedPixmap(symbol, 16, tint).toImage().convertToFormat(QImage::Format_ARGB32);
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) < 255)
                    continue;
                drawn = true;
                EXPECT_EQ(QColor(pixel).rgb(), tint.rgb()) << x << "," << y;
            }
        }
        EXPECT_TRUE(drawn);
    }
}

} // namespace

// On a desktop without a theme the symbols come from the installed freedesktop theme, never from
// the style's legacy pictures (a folder standing for a person, a folder-plus for "add").
TEST(SymbolIconsTest, TheFallbackThemeNamesWhatTheSymbolsMean)
{
    const QString themeName = QIcon::themeName();
    const QString fallbackName = QIcon::fallbackThemeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeName(QString());
    SymbolIcons::useFallbackIconTheme();
    struct Case
    {
        const char *symbol;
        QString themeName;
    };
    const Case cases[] = {
        {"plus", u"list-add-symbolic"_s},
        {"person.crop.circle", u"avatar-default-symbolic"_s},
        {"trash", u"user-trash-symbolic"_s},
        {"circle.dotted", u"content-loading-symbolic"_s},
        {"macbook", u"computer-symbolic"_s},
        // An alias ("at") must not look like an address the mail client found ("envelope").
        {"envelope", u"mail-unread-symbolic"_s},
        {"at", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        const QIcon icon = SymbolIcons::icon(QString::fromLatin1(c.symbol));
        EXPECT_EQ(icon.name(), c.themeName);
        EXPECT_TRUE(hasVisiblePixel(icon));
    }
    QIcon::setThemeName(themeName);
    QIcon::setFallbackThemeName(fallbackName);
    QIcon::setThemeSearchPaths(searchPaths);
}

// One set on this desktop: every symbol is a one-colour ("-symbolic") icon of the installed theme,
// drawn in the colour it is given, or one of the few shapes no theme has, painted here alike.
TEST(SymbolIconsTest, EverySymbolComesFromTheOneSymbolicSet)
{
    const QString themeName = QIcon::themeName();
    const QString fallbackName = QIcon::fallbackThemeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeName(QString());
    SymbolIcons::useFallbackIconTheme();
    // A favourite's star, a legacy envelope in colour: not what these mean.
    const QStringList paintedHere = {u"curlybraces"_s,
                                     u"number"_s,
                                     u"clock"_s,
                                     u"exclamationmark"_s,
                                     u"at"_s,
                                     u"at.circle.fill"_s,
                                     u"paperplane.circle.fill"_s,
                                     u"sparkles"_s};
    for (const QString &symbol : SymbolIcons::symbols()) {
        SCOPED_TRACE(symbol.toStdString());
        const QIcon icon = SymbolIcons::icon(symbol);
        if (paintedHere.contains(symbol))
            EXPECT_TRUE(icon.name().isEmpty()) << icon.name().toStdString();
        else
            EXPECT_TRUE(icon.name().endsWith(u"-symbolic"_s)) << icon.name().toStdString();
        EXPECT_TRUE(hasVisiblePixel(icon));
    }
    QIcon::setThemeName(themeName);
    QIcon::setFallbackThemeName(fallbackName);
    QIcon::setThemeSearchPaths(searchPaths);
}
