/*
 * Gathers the texts a shown screen offers, splits them into parts and matches each part against
 * patterns built from the source texts of a .ts table. Beside that, a translator that answers
 * nothing notes the lookups for which the compiled table gives no text. The two halves meet in the
 * audit: beginScreen() drops what was noted so far, and endScreen() takes what was noted since,
 * then walks the widgets. Problems already reported are remembered for as long as the audit lives,
 * so a repeated one is listed under the first screen that shows it.
 */
#include "TextAudit.h"

#include "foundation/Localization.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

const QString englishCode = u"en"_s;

// Where each placeholder of a source text stands: "%@", "%lld", "%1$@", "%2$lld", "%1", "%L1", "%n";
// the second group holds the count or integer ones.
const QRegularExpression &placeholderPattern()
{
    // Group 1 captures "lld" and group 2 captures "n". The "$" forms are tried first: otherwise
    // "%1$@" would match as "%1" and leave "$@" behind as literal text.
    static const QRegularExpression pattern(u"%(?:\\d+\\$)?(?:@|(lld))|%L?(n)|%L?\\d{1,2}"_s);
    return pattern;
}

// What fills a placeholder: a number written in any locale for a count, else any text.
QString fillingOf(const QRegularExpressionMatch &placeholder)
{
    // A group that took no part in the match has length 0. "%1" fills neither group, so it accepts
    // any text, even where a number is put in.
    const bool number = placeholder.capturedLength(1) > 0 || placeholder.capturedLength(2) > 0;
    // The number form allows a hyphen or a true minus sign, and plain, no-break and narrow
    // no-break spaces between digits. Both forms need at least one character.
    return number ? u"[-\u2212]?\\d[\\d\\s,.\u00a0\u202f]*"_s : u".+"_s;
}

QRegularExpression patternOfSource(const QString &source)
{
    // The text between placeholders is escaped, so its own dots and brackets stand for themselves.
    // "%lld av %@" becomes a number, " av " and any text, which matches "3 av Anna". The anchors
    // demand the whole text, so "Skicka" does not match "Skicka inte", and a filled-in value may
    // hold line breaks.
    QString pattern;
    qsizetype at = 0;
    for (auto it = placeholderPattern().globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pattern += QRegularExpression::escape(source.mid(at, match.capturedStart() - at)) + fillingOf(match);
        at = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(source.mid(at));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

QString plainText(const QString &text)
{
    // Tags left in the text would keep the anchored patterns from matching.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// A key looked up in place of a Swedish text: lower-case words joined by dots ("action.done").
bool looksLikeKey(const QString &source)
{
    // At least one dot with something after it is required, and no spaces: "action.done" matches,
    // "done" and "Klart." do not.
    static const QRegularExpression key(u"^[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9]+)+$"_s);
    return key.match(source).hasMatch();
}

class TextCollector
{
public:
    QList<SeenText> texts;

    // Takes the texts of this widget alone; collectTree() brings its children one by one. The
    // casts are separate tests, not a chain, so a widget gives its general texts as well as those
    // of every class it matches.
    void addWidget(QWidget &widget)
    {
        if (widget.isWindow())
            add(widget.windowTitle(), widget, "window title");
        add(widget.toolTip(), widget, "tooltip");
        add(widget.accessibleName(), widget, "accessible name");
        add(widget.accessibleDescription(), widget, "accessible description");
        if (auto *label = qobject_cast<QLabel *>(&widget))
            add(label->text(), widget, "text");
        if (auto *button = qobject_cast<QAbstractButton *>(&widget))
            add(button->text(), widget, "text");
        // Editors give their placeholder and not their content, which is data and not interface
        // text.
        if (auto *edit = qobject_cast<QLineEdit *>(&widget))
            add(edit->placeholderText(), widget, "placeholder");
        if (auto *edit = qobject_cast<QTextEdit *>(&widget))
            add(edit->placeholderText(), widget, "placeholder");
        if (auto *edit = qobject_cast<QPlainTextEdit *>(&widget))
            add(edit->placeholderText(), widget, "placeholder");
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(&widget))
            add(spin->specialValueText(), widget, "special value");
        // Prefix and suffix are not members of QAbstractSpinBox, so the two number classes are
        // asked separately.
        if (auto *spin = qobject_cast<QSpinBox *>(&widget)) {
            add(spin->prefix(), widget, "prefix");
            add(spin->suffix(), widget, "suffix");
        }
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(&widget)) {
            add(spin->prefix(), widget, "prefix");
            add(spin->suffix(), widget, "suffix");
        }
        if (auto *group = qobject_cast<QGroupBox *>(&widget))
            add(group->title(), widget, "title");
        if (auto *menu = qobject_cast<QMenu *>(&widget))
            add(menu->title(), widget, "title");
        if (auto *combo = qobject_cast<QComboBox *>(&widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), widget, "entry");
        }
        if (auto *tabs = qobject_cast<QTabBar *>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs->tabText(i), widget, "tab");
                add(tabs->tabToolTip(i), widget, "tab tooltip");
            }
        }
        // A header shows its table's model, which the table itself reports.
        auto *view = qobject_cast<QAbstractItemView *>(&widget);
        if (view && view->model() && !qobject_cast<QHeaderView *>(view))
            addModel(*view->model(), widget);
        // For a menu these are its items. Disabled ones are still read, since they are shown.
        for (QAction *action : widget.actions()) {
            if (!action->isVisible())
                continue;
            add(action->text(), *action, "action");
            // An action without a tooltip of its own returns its text without the "&", so "&Spara"
            // gives "Spara". Passing an empty string makes add() drop that repetition.
            add(action->toolTip() == action->text().remove(u'&') ? QString() : action->toolTip(), *action,
                "action tooltip");
        }
    }

private:
    void add(const QString &text, const QObject &owner, const char *what)
    {
        if (text.trimmed().isEmpty())
            return;
        // The object name finds the widget faster than its class, which is used when no name is
        // set.
        const QString name =
            owner.objectName().isEmpty() ? QString::fromUtf8(owner.metaObject()->className()) : owner.objectName();
        texts.append({plainText(text), name + u' ' + QString::fromUtf8(what)});
    }

    // Reads the model and not the painted view, so rows scrolled out of sight count too. The
    // indexes have no parent, so these are the top-level rows.
    void addModel(const QAbstractItemModel &model, const QWidget &view)
    {
        for (int column = 0; column < model.columnCount(); ++column)
            add(model.headerData(column, Qt::Horizontal).toString(), view, "column header");
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                add(model.data(index, Qt::DisplayRole).toString(), view, "cell");
                add(model.data(index, Qt::ToolTipRole).toString(), view, "cell tooltip");
                add(model.data(index, Qt::AccessibleTextRole).toString(), view, "cell accessible text");
            }
        }
    }
};

void collectTree(QWidget &root, TextCollector &collector)
{
    // findChildren() goes through all levels but leaves out the root itself, so it is put first.
    QList<QWidget *> widgets{&root};
    widgets += root.findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        // A menu is reachable from its bar while closed; any other hidden widget is not seen.
        if (!widget->isVisible() && !qobject_cast<QMenu *>(widget))
            continue;
        collector.addWidget(*widget);
    }
}

} // namespace

// Installed last, so asked first: notes every interface text that the table of the language does
// not answer, and answers nothing itself, so each lookup goes on to the real tables.
class LookupRecorder : public QTranslator
{
public:
    explicit LookupRecorder(const QString &language)
        : m_language(language)
    {
        // Loading comes before installing, so a throw here leaves no translator behind.
        if (!m_table.load(u":/i18n/kestrelay_%1.qm"_s.arg(language)))
            throw std::runtime_error("the compiled translation table cannot be read");
        QCoreApplication::installTranslator(this);
    }
    ~LookupRecorder() override { QCoreApplication::removeTranslator(this); }

    // The table is loaded into m_table and not into this object, so the inherited answer would be
    // true.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        // Lookups under another context, such as those of Qt's own dialogs, are not counted.
        if (!sourceText || !*sourceText || qstrcmp(context, translationContext) != 0)
            return {};
        const QString source = QString::fromUtf8(sourceText);
        // Swedish is the source language: only keys that are not Swedish need its table.
        const bool needsTable = m_language == englishCode || looksLikeKey(source);
        // The table is asked directly, with the count, so plural entries are found as well. In
        // Swedish "action.done" is checked here while "Klart" is passed over.
        if (needsTable && m_table.translate(context, sourceText, disambiguation, n).isEmpty()) {
            QMutexLocker lock(&m_mutex);
            m_missed.insert(source);
        }
        // A null string sends the lookup on to the next translator; an empty string that is not
        // null would end it as the answer.
        return {};
    }

    QSet<QString> takeMissed()
    {
        // Reading and clearing happen under one lock, so a lookup from another thread cannot be
        // lost between them.
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_missed, {});
    }

private:
    QString m_language;
    QTranslator m_table;
    // Mutable because translate() is const, yet has to lock and add to the set.
    mutable QMutex m_mutex;
    mutable QSet<QString> m_missed;
};

QList<SeenText> visibleTexts(QWidget &screen)
{
    TextCollector collector;
    collectTree(screen, collector);
    // Windows of their own that the screen opened: alerts, popups, menus.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == &screen || !window->isVisible() || screen.isAncestorOf(window))
            continue;
        collectTree(*window, collector);
    }
    return collector.texts;
}

QStringList partsOf(const QString &text)
{
    // "Utkast · 3 mottagare", a line break and "Idag" give five parts: the whole, the first line,
    // "Utkast", "3 mottagare" and "Idag". The whole stays because a source text may itself span
    // lines or hold the dot.
    QStringList parts{text};
    for (const QString &line : text.split(u'\n')) {
        parts.append(line.trimmed());
        for (const QString &part : line.split(u" · "_s))
            parts.append(part.trimmed());
    }
    // A null QString equals an empty one, so this removes what blank lines left.
    parts.removeAll(QString());
    parts.removeDuplicates();
    return parts;
}

QList<SourceText> translatedSourceTexts(const QString &tablePath, bool withPlurals)
{
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SourceText> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"message")
            continue;
        const bool plural = xml.attributes().value(u"numerus"_s) == u"yes"_s;
        QString source;
        QStringList forms;
        // Each child must be read to its end or skipped, or the loop would take the child's end
        // tag for the end of the message.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"source") {
                source = xml.readElementText();
            } else if (xml.name() == u"translation" && plural) {
                // A plural translation holds one child element per form, so its text cannot be
                // read directly as in the branch below.
                while (xml.readNextStartElement())
                    forms.append(xml.readElementText());
            } else if (xml.name() == u"translation") {
                forms.append(xml.readElementText());
            } else {
                xml.skipCurrentElement();
            }
        }
        if (plural && !withPlurals)
            continue;
        // One form equal to the source is enough to leave the text out: "Status" translated as
        // "Status" cannot show which language is on the screen.
        if (!source.isEmpty() && !forms.contains(source))
            texts.append({source, patternOfSource(source)});
    }
    return texts;
}

TextAudit::TextAudit(const QString &language, const QString &tablesFolder)
    // In Swedish the table's translated texts are the keys; its plural texts are Swedish already.
    : m_forbidden(translatedSourceTexts(tablesFolder + u"/kestrelay_"_s + language + u".ts"_s, language == englishCode))
{
    // An empty list stands for an unreadable file and also for a table where no text differs;
    // either way there would be nothing to compare.
    if (m_forbidden.isEmpty())
        throw std::runtime_error("the translation table cannot be read");
    // Made last, so a failed table check above throws before any translator is installed.
    m_recorder = std::make_unique<LookupRecorder>(language);
}

// Defined here because the unique_ptr needs the complete LookupRecorder to delete it, which also
// removes the translator.
TextAudit::~TextAudit() = default;

void TextAudit::beginScreen()
{
    // The result is dropped on purpose: lookups made before this screen do not belong to it.
    m_recorder->takeMissed();
}

QStringList TextAudit::endScreen(const QString &screenName, QWidget &screen, const QStringList &demoTexts)
{
    QStringList problems;
    const auto report = [&](const QString &problem) {
        // The key leaves out the screen's name, which is what lets a later screen's identical
        // problem be recognised.
        if (m_reported.contains(problem))
            return;
        m_reported.insert(problem);
        problems.append(screenName + u": "_s + problem);
    };
    QStringList missed = m_recorder->takeMissed().values();
    // A QSet has no fixed order; sorting keeps the output the same from run to run.
    missed.sort();
    for (const QString &source : std::as_const(missed))
        report(u"\""_s + source + u"\" is looked up but its table has no entry"_s);
    for (const SeenText &seen : visibleTexts(screen)) {
        for (const QString &part : partsOf(seen.text)) {
            // The comparison is with the whole part, so a demo text inside a longer part does not
            // excuse it.
            if (demoTexts.contains(part))
                continue;
            for (const SourceText &source : std::as_const(m_forbidden)) {
                // With the source "Skicka %lld", a label showing "Skicka 3" is reported with both
                // texts. The search goes on after a hit, so one part can be reported for several
                // sources.
                if (source.pattern.match(part).hasMatch())
                    report(seen.where + u": \""_s + part + u"\" is the source text \""_s + source.source
                           + u"\", not its translation"_s);
            }
        }
    }
    return problems;
}

} // namespace kestrelay::shots
