/*
 * Builds a few registered screens under an English locale and interface language and fails for
 * each Swedish source text still visible on them. The Swedish texts come from the English table as
 * patterns; the visible texts are split into parts and tried against each pattern. Locale and
 * language must be in place before the screen is built, which SetUp sees to, and TearDown puts
 * both back for the tests that follow.
 */
#include "DemoWorld.h"
#include "Shot.h"
#include "TextAudit.h"

#include "foundation/Localization.h"
#include "support/InterfaceLanguage.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

// An English desktop: the English table and an English locale, as a user whose desktop is in
// English gets them.
class EnglishScreensTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // Keeps the default locale before it is replaced, so that TearDown can restore it.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_language.emplace(u"en"_s);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the language first, then the locale.
        m_language.reset();
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
    // Optional so that its lifetime runs from SetUp to TearDown and not with the test object.
    std::optional<test::InterfaceLanguage> m_language;
};

TEST_P(EnglishScreensTest, ShowsNoSwedishSourceText)
{
    const QList<SourceText> swedish = translatedSourceTexts(QString::fromUtf8(KESTRELAY_ENGLISH_TABLE));
    // With an empty list the loops below would find nothing and the test would pass without
    // checking.
    ASSERT_GT(swedish.size(), 100) << "the English table was not read";

    const QString name = QString::fromUtf8(GetParam());
    const QList<Shot> shots = registeredShots();
    const auto shot = std::find_if(shots.cbegin(), shots.cend(), [&](const Shot &s) { return s.name == name; });
    ASSERT_NE(shot, shots.cend()) << "no screen " << GetParam();

    // As the screenshot tool renders it.
    DemoWorld demo;
    // Declared after demo, so the screen is destroyed before the world it was built from.
    std::unique_ptr<QWidget> screen = shot->build(demo);
    screen->resize(shot->size);
    screen->show();
    demo.settle();
    if (shot->drive) {
        shot->drive(*screen, demo);
        demo.settle();
    }

    const QList<SeenText> seen = visibleTexts(*screen);
    ASSERT_FALSE(seen.isEmpty());
    QSet<QString> reported;
    for (const auto &[text, where] : seen) {
        for (const QString &part : partsOf(text)) {
            for (const SourceText &source : swedish) {
                if (!source.pattern.match(part).hasMatch())
                    continue;
                const QString report = where + u": \""_s + part + u"\" is the Swedish \""_s + source.source + u'"';
                // The same text in the same widget is reported once, and the loop goes on, so one
                // run lists what is left to translate.
                if (!reported.contains(report)) {
                    reported.insert(report);
                    ADD_FAILURE() << report.toStdString();
                }
            }
        }
    }
}

// The main window with its menus and the send step of a running campaign, the compose step with
// every section, and the closing editor.
INSTANTIATE_TEST_SUITE_P(Screens, EnglishScreensTest,
                         ::testing::Values("main-window", "compose-wide", "sender-closing-editor"),
                         [](const auto &info) {
                             std::string name = info.param;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "main-window" becomes "main_window".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
