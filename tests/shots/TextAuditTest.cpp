/*
 * Feeds TextAudit small screens in English or Swedish and checks which texts it reports. The audit
 * works between beginScreen() and endScreen(): lookups made while the screen is built are
 * recorded, and at the end the texts on view are checked as well. That is why the build function
 * runs between the two calls, and why the language is set before either.
 */
#include "TextAudit.h"

#include "foundation/Localization.h"
#include "support/InterfaceLanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

// One small screen, the language it is shown in and what the audit has to say about it.
struct AuditCase
{
    const char *name;
    // Given both to the interface language and to the audit, which must agree on it: "en" or "sv".
    const char *language;
    // Fills the screen; runs while the audit records, as a screen is built.
    std::function<void(QWidget &screen)> build;
    // A piece of each problem the audit must report; none when the screen passes.
    QStringList reported;
    // Texts that are the demo's own data, passed on to endScreen(), which must not report them
    // even when they equal a source text.
    QStringList demoTexts = {};
};

// Names the case in the test's listing.
void PrintTo(const AuditCase &audited, std::ostream *out)
{
    *out << audited.name;
}

// Needs a layout on the screen, which the test sets before build runs. The screen owns the label.
QLabel *addLabel(QWidget &screen, const QString &text)
{
    auto *label = new QLabel(text, &screen);
    screen.layout()->addWidget(label);
    return label;
}

class TextAuditTest : public ::testing::TestWithParam<AuditCase>
{};

TEST_P(TextAuditTest, ReportsWhatTheInterfaceLanguageMustNotShow)
{
    const AuditCase &audited = GetParam();
    const test::InterfaceLanguage language(QString::fromUtf8(audited.language));
    TextAudit audit(QString::fromUtf8(audited.language), QString::fromUtf8(KESTRELAY_TRANSLATION_TABLES));

    // Comes before build, since a lookup made earlier would not belong to this screen.
    audit.beginScreen();
    QWidget screen;
    screen.setLayout(new QVBoxLayout);
    audited.build(screen);
    // Hidden widgets are not audited, so the screen has to be shown before endScreen() looks at
    // it.
    screen.show();
    const QStringList problems = audit.endScreen(u"screen"_s, screen, audited.demoTexts);

    for (const QString &expected : audited.reported) {
        // A problem counts only if it starts with the screen's name and holds the expected piece;
        // the rest of its wording is left open.
        const bool found = std::any_of(problems.cbegin(), problems.cend(), [&](const QString &problem) {
            return problem.startsWith(u"screen: "_s) && problem.contains(expected);
        });
        EXPECT_TRUE(found) << "not reported: " << expected.toStdString() << "\nreported:\n"
                           << problems.join(u'\n').toStdString();
    }
    // Only a case that expects nothing demands an empty list. In the others, problems beyond the
    // expected pieces do not fail the test.
    if (audited.reported.isEmpty()) {
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextAuditTest,
    ::testing::Values(AuditCase{"EnglishTextsPass",
                                "en",
                                [](QWidget &screen) {
                                    // Looked up in the table, so the label shows the English text
                                    // and not its Swedish source.
                                    addLabel(screen, uiText("Spara"));
                                    addLabel(screen, uiPluralText("%n mottagare", 1));
                                    // Data that reads like a text with a count, but has no number where it stands.
                                    addLabel(screen, u"Mina kontakter"_s);
                                },
                                {}},
                      AuditCase{"SwedishSourceTextShown",
                                "en",
                                [](QWidget &screen) {
                                    // Put in as plain text without a lookup, so the Swedish stays
                                    // on an English screen.
                                    addLabel(screen, u"Avbryt"_s);
                                    // Inside a summary line, with a count filled in.
                                    addLabel(screen, u"Lund · 12 kontakter"_s);
                                    // The button's text is looked up and its accessible name is
                                    // not, so the expected problem names the accessible name
                                    // alone.
                                    auto *button = new QPushButton(uiText("Spara"), &screen);
                                    button->setAccessibleName(u"Stäng"_s);
                                    screen.layout()->addWidget(button);
                                },
                                {u"QLabel text: \"Avbryt\""_s,
                                 u"\"12 kontakter\" is the source text \"%lld kontakter\""_s,
                                 u"QPushButton accessible name: \"Stäng\""_s}},
                      AuditCase{"HiddenWidgetsAndDemoDataPass",
                                "en",
                                [](QWidget &screen) {
                                    // A label hidden explicitly stays hidden when its parent is
                                    // shown, so this Swedish text is not on view.
                                    addLabel(screen, u"Avbryt"_s)->hide();
                                    // Would be reported like the label in the case before, were it
                                    // not listed in the demo texts of this case.
                                    addLabel(screen, u"Spara"_s);
                                },
                                {},
                                {u"Spara"_s}},
                      AuditCase{"LookupWithoutEnglish",
                                "en",
                                [](QWidget &screen) { addLabel(screen, uiText("En text som ingen tabell har")); },
                                {u"\"En text som ingen tabell har\" is looked up but its table has no entry"_s}},
                      AuditCase{"SwedishTextsAndKeysWithTheirTextPass",
                                "sv",
                                [](QWidget &screen) {
                                    // In Swedish the source text is itself what should be shown,
                                    // so seeing it is no problem here.
                                    addLabel(screen, uiText("Spara"));
                                    addLabel(screen, uiText("action.done"));
                                },
                                {}},
                      AuditCase{"KeyShownInSwedish",
                                "sv",
                                [](QWidget &screen) {
                                    // Two different problems: a key written straight into a label,
                                    // found by what is shown, and a lookup of a key that has no
                                    // entry, found by the recording.
                                    addLabel(screen, u"action.done"_s);
                                    addLabel(screen, uiText("action.ingenSadanNyckel"));
                                },
                                {u"QLabel text: \"action.done\""_s,
                                 u"\"action.ingenSadanNyckel\" is looked up but its table has no entry"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
