// kestrelay-shots: renders every registered screen over the demo store to PNG files.
//
//   kestrelay-shots [--language en] [--check-texts TABLES] [--check-contrast] [FOLDER] [NAME...]
//
// Writes FOLDER/NN-name.png (default: "shots" in the working folder) for every screen, or only
// for the named ones (their numbers stay those of the full list), in Swedish, or with
// "--language en" as an English desktop shows them. Earlier PNG files of the form
// NN-*.png in FOLDER are removed first when all screens are rendered, so a renamed screen leaves
// no stale picture behind.
//
// With "--check-texts" and the folder of the translation tables (resources/translations), it
// also checks each screen's texts (TextAudit.h), names every screen and text that fails on
// standard error and exits with 1: in English a lookup the English table does not answer or a
// Swedish source text on the screen; in Swedish a key shown in place of its text.
//
// With "--check-contrast" it measures every text each screen draws, its dialogs' and menus'
// included, against the colours painted under it (ContrastAudit.h), names every one below its
// ratio on standard error and exits with 1.

#include "ContrastAudit.h"
#include "DemoWorld.h"
#include "Shot.h"
#include "TextAudit.h"

#include "app/AppLanguage.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationIdentity.h"
#include "foundation/Localization.h"
#include "views/components/AlertRoom.h"
#include "views/components/DesktopStyle.h"
#include "views/components/ReadableColours.h"
#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

using kestrelay::shots::DemoWorld;
using kestrelay::shots::Shot;
using kestrelay::shots::TextAudit;

const QString swedish = u"sv"_s;
const QString english = u"en"_s;

// The same surroundings on every machine: no display, Stockholm time, the language asked for.
void fixSurroundings(const QString &language)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Stockholm");
    tzset();
    qputenv("LANG", language == english ? "en_US.UTF-8" : "sv_SE.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    // The demo reaches no desktop service.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// What the tool checks of each screen besides drawing it.
struct Checks
{
    TextAudit *texts = nullptr;
    bool contrast = false;
};

// The picture of the screen; what the checks found wrong with it is added to `problems`.
QImage render(const Shot &shot, const Checks &checks, QStringList &problems)
{
    if (checks.texts)
        checks.texts->beginScreen();
    DemoWorld demo;
    std::unique_ptr<QWidget> screen = shot.build(demo);
    screen->resize(shot.size);
    screen->show();
    demo.settle();
    if (shot.drive) {
        shot.drive(*screen, demo);
        demo.settle();
    }
    if (checks.texts)
        problems += checks.texts->endScreen(shot.name, *screen, shot.demoTexts);
    // Each window is measured against its own picture, before anything is drawn over it.
    const auto picture = [&](QWidget &window) {
        QImage image = window.grab().toImage();
        if (checks.contrast)
            problems += kestrelay::shots::contrastProblems(shot.name, window, image);
        return image;
    };
    QImage image = picture(*screen);
    // A window-modal dialog and an open menu are windows of their own: draw them over the
    // picture, the dialog as its sheet near the top, the menu where it opened.
    QPainter painter(&image);
    for (QDialog *dialog : screen->findChildren<QDialog *>()) {
        if (!dialog->isWindow() || !dialog->isVisible())
            continue;
        const QImage sheet = picture(*dialog);
        painter.fillRect(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()), QColor(0, 0, 0, 40));
        painter.drawImage(
            QPointF((image.deviceIndependentSize().width() - sheet.deviceIndependentSize().width()) / 2, 60), sheet);
    }
    for (QMenu *menu : screen->findChildren<QMenu *>()) {
        if (menu->isVisible())
            painter.drawImage(menu->pos() - screen->mapToGlobal(QPoint(0, 0)), picture(*menu));
    }
    painter.end();
    return image;
}

// Takes "<option> <value>" out of the arguments; `absent` when the option is not there.
QString takeOption(QStringList &arguments, const QString &option, const QString &absent)
{
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return absent;
    const QString value = arguments.value(at + 1);
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    return value;
}

void removeEarlierShots(QDir folder)
{
    for (const QString &name : folder.entryList({u"[0-9][0-9]-*.png"_s}, QDir::Files))
        folder.remove(name);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString language = takeOption(arguments, u"--language"_s, swedish);
    const QString tablesFolder = takeOption(arguments, u"--check-texts"_s, QString());
    const bool checkContrast = arguments.removeAll(u"--check-contrast"_s) > 0;
    if (language != swedish && language != english) {
        std::fprintf(stderr, "kestrelay-shots: --language takes sv or en\n");
        return 2;
    }
    fixSurroundings(language);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(language == english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                            : QLocale(QLocale::Swedish, QLocale::Sweden));
    kestrelay::applyApplicationIdentity();
    QApplication::setWindowIcon(kestrelay::applicationIcon());
    kestrelay::installInterfaceTranslator(language);
    kestrelay::installQtTranslator(language);
    kestrelay::SymbolIcons::useFallbackIconTheme();
    kestrelay::AlertRoom::install();
    kestrelay::DesktopStyle::install();
    QGuiApplication::setPalette(kestrelay::ReadableColours::readablePalette(QGuiApplication::palette()));
    std::unique_ptr<TextAudit> audit;
    try {
        if (!tablesFolder.isEmpty())
            audit = std::make_unique<TextAudit>(language, tablesFolder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kestrelay-shots: %s in %s\n", error.what(), qUtf8Printable(tablesFolder));
        return 2;
    }

    const QDir folder(arguments.isEmpty() ? u"shots"_s : arguments.takeFirst());
    const QStringList only = arguments;
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "kestrelay-shots: cannot make %s\n", qUtf8Printable(folder.absolutePath()));
        return 1;
    }
    if (only.isEmpty())
        removeEarlierShots(folder);

    const QList<Shot> shots = kestrelay::shots::registeredShots();
    int failures = 0;
    QStringList problems;
    for (qsizetype index = 0; index < shots.size(); ++index) {
        const Shot &shot = shots.at(index);
        if (!only.isEmpty() && !only.contains(shot.name))
            continue;
        const QString path = folder.filePath(u"%1-%2.png"_s.arg(index + 1, 2, 10, QChar(u'0')).arg(shot.name));
        try {
            if (!render(shot, {audit.get(), checkContrast}, problems).save(path)) {
                std::fprintf(stderr, "kestrelay-shots: cannot write %s\n", qUtf8Printable(path));
                ++failures;
                continue;
            }
            std::printf("%s\n", qUtf8Printable(path));
        } catch (const std::exception &error) {
            std::fprintf(stderr, "kestrelay-shots: %s: %s\n", qUtf8Printable(shot.name), error.what());
            ++failures;
        }
    }
    for (const QString &problem : std::as_const(problems))
        std::fprintf(stderr, "kestrelay-shots: %s\n", qUtf8Printable(problem));
    return failures == 0 && problems.isEmpty() ? 0 : 1;
}
