#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// What the screenshot tool checks of each screen's texts, as the user of one interface language
// meets them. In English: every lookup of an interface text is answered by the English table,
// and no text the user can read or hear is a Swedish source text whose English differs. In
// Swedish: no text shows a key ("action.done") in place of its Swedish.

namespace kestrelay::shots {

// One text of a shown screen and where it was found ("send-start text", "QLabel tooltip").
struct SeenText
{
    QString text;
    QString where;
};

// Every text of a shown screen that a user can read or hear: labels, buttons, menu items and the
// menus' own titles, combo box entries, tabs, table headers and cells, placeholders, tooltips,
// accessible names and descriptions, window titles; of the screen and of the dialogs, menus and
// popups it shows. Rich text as its plain text.
QList<SeenText> visibleTexts(QWidget &screen);

// A text as the user may meet it: whole, and each line and each " · " part of it.
QStringList partsOf(const QString &text);

// A source text of a table, as a pattern that also matches the text with its values filled in.
struct SourceText
{
    QString source;
    QRegularExpression pattern;
};

// The source texts of a translation table (a .ts file) whose every translated form differs from
// the source: in the English table, the Swedish texts an English screen must not show; in the
// Swedish table, the keys that are not Swedish themselves (plural texts left out). Empty when
// the file cannot be read.
QList<SourceText> translatedSourceTexts(const QString &tablePath, bool withPlurals = true);

class LookupRecorder;

// Checks screen after screen in the interface language the tool runs in. Made after the
// interface's translators are installed: its recorder is installed last, so it sees every lookup
// first.
class TextAudit
{
public:
    // `language` "en" or "sv"; `tablesFolder` holds kestrelay_<language>.ts. Throws
    // std::runtime_error when the table cannot be read.
    TextAudit(const QString &language, const QString &tablesFolder);
    ~TextAudit();
    TextAudit(const TextAudit &) = delete;
    TextAudit &operator=(const TextAudit &) = delete;

    // Before the screen's world is made: lookups from here on count for this screen.
    void beginScreen();
    // After the screen is shown and driven: one line per problem not reported for an earlier
    // screen, each naming the screen and the text.
    // Texts equal to one of `demoTexts` come from the demo's data and pass.
    QStringList endScreen(const QString &screenName, QWidget &screen, const QStringList &demoTexts = {});

private:
    std::unique_ptr<LookupRecorder> m_recorder;
    QList<SourceText> m_forbidden;
    QSet<QString> m_reported;
};

} // namespace kestrelay::shots
