#include "app/ApplicationIdentity.h"
#include "app/ApplicationIcon.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

QString desktopFile(const QString &suffix)
{
    return QString::fromUtf8(KESTRELAY_DESKTOP_SOURCES) + u'/' + QString::fromLatin1(applicationId) + suffix;
}

// The keys of a desktop entry's main group, untranslated ones only.
QHash<QString, QString> desktopEntryKeys(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == u"[Desktop Entry]"_s;
        else if (inMainGroup && line.contains(u'=') && !line.section(u'=', 0, 0).contains(u'['))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
}

// What the AppStream data names: the component, the desktop entry it launches, the program it
// provides, and the version of its first (newest) release.
struct Metainfo
{
    QString id;
    QString launchable;
    QString binary;
    QString newestRelease;
};

Metainfo readMetainfo(const QString &path)
{
    QFile file(path);
    Metainfo metainfo;
    if (!file.open(QIODevice::ReadOnly))
        return metainfo;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"id")
            metainfo.id = xml.readElementText();
        else if (name == u"launchable")
            metainfo.launchable = xml.readElementText();
        else if (name == u"binary")
            metainfo.binary = xml.readElementText();
        else if (name == u"release" && metainfo.newestRelease.isEmpty())
            metainfo.newestRelease = xml.attributes().value("version"_L1).toString();
    }
    return metainfo;
}

} // namespace

TEST(ApplicationIdentityTest, DataFolderEndsInKestrelay)
{
    applyApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), u"Kestrelay"_s);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QString::fromLatin1(KESTRELAY_PROJECT_VERSION));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).endsWith(u"/share/Kestrelay"_s))
        << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

// The desktop matches a window to its menu entry by the window's class on X11 (the application
// name) and by the desktop file name on Wayland; the entry, the icon and the AppStream data must
// all name what the program says it is, and the newest release must be this version.
TEST(ApplicationIdentityTest, TheDesktopEntryAndTheAppStreamDataNameThisProgram)
{
    applyApplicationIdentity();
    EXPECT_EQ(QString::fromLatin1(applicationId), QString::fromUtf8(KESTRELAY_APP_ID));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(applicationId));

    const QHash<QString, QString> entry = desktopEntryKeys(desktopFile(u".desktop"_s));
    ASSERT_FALSE(entry.isEmpty()) << "no desktop entry " << desktopFile(u".desktop"_s).toStdString();
    EXPECT_EQ(entry.value(u"Name"_s), QCoreApplication::applicationName());
    EXPECT_EQ(entry.value(u"StartupWMClass"_s), QCoreApplication::applicationName());
    EXPECT_EQ(entry.value(u"Icon"_s), QString::fromLatin1(applicationId));
    EXPECT_EQ(entry.value(u"Exec"_s), u"kestrelay"_s) << "a second start brings the running window forward";

    const Metainfo metainfo = readMetainfo(desktopFile(u".metainfo.xml"_s));
    EXPECT_EQ(metainfo.id, QString::fromLatin1(applicationId));
    EXPECT_EQ(metainfo.launchable, QString::fromLatin1(applicationId) + u".desktop"_s);
    EXPECT_EQ(metainfo.binary, u"kestrelay"_s);
    EXPECT_EQ(metainfo.newestRelease, QString::fromLatin1(applicationVersion));
}

// The window icon comes from the program itself: every size a window manager asks for is there,
// and none is an empty picture.
TEST(ApplicationIdentityTest, TheWindowIconHoldsEverySizeAWindowManagerAsksFor)
{
    const QIcon icon = applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(sizes.contains(QSize(side, side)));
        const QImage picture = icon.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(picture.size(), QSize(side, side));
        EXPECT_GT(qAlpha(picture.pixel(side / 2, side / 2)), 0) << "the middle of the mark is drawn";
    }
}
