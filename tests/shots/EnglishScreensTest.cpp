#include "DemoWorld.h"
#include "Shot.h"

#include "foundation/Localization.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

// A Swedish source text of the English table whose English differs, as a pattern that also
// matches the text with its values filled in.
struct SwedishText
{
    QString source;
    QRegularExpression pattern;
};

// Where each placeholder of a source text stands: "%@", "%lld", "%1$@", "%2$lld", "%1", "%L1", "%n".
const QRegularExpression placeholder(u"%(?:\\d+\\$)?(?:@|lld)|%L?n|%L?\\d{1,2}"_s);

QRegularExpression patternOf(const QString &source)
{
    QString pattern;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pattern += QRegularExpression::escape(source.mid(at, match.capturedStart() - at)) + u".+"_s;
        at = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(source.mid(at));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The sources of the English table whose every English form differs from the Swedish.
QList<SwedishText> swedishTexts()
{
    QFile file(QString::fromUtf8(KESTRELAY_ENGLISH_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SwedishText> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"message")
            continue;
        const bool plural = xml.attributes().value(u"numerus"_s) == u"yes"_s;
        QString source;
        QStringList forms;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"source") {
                source = xml.readElementText();
            } else if (xml.name() == u"translation" && plural) {
                while (xml.readNextStartElement())
                    forms.append(xml.readElementText());
            } else if (xml.name() == u"translation") {
                forms.append(xml.readElementText());
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!source.isEmpty() && !forms.contains(source))
            texts.append({source, patternOf(source)});
    }
    return texts;
}

// A text as the user may meet it: whole, and each line and each " · " part of it.
QStringList partsOf(const QString &text)
{
    QStringList parts{text};
    for (const QString &line : text.split(u'\n')) {
        parts.append(line.trimmed());
        for (const QString &part : line.split(u" · "_s))
            parts.append(part.trimmed());
    }
    parts.removeAll(QString());
    parts.removeDuplicates();
    return parts;
}

QString plain(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text of a shown screen that a user can read or hear: labels, buttons, menu items and
// the menus' own titles, combo box entries, tabs, table headers and cells, placeholders,
// tooltips, accessible names and descriptions, window titles. Each with where it was found.
class ScreenTexts
{
public:
    explicit ScreenTexts(QWidget &screen)
    {
        QList<QWidget *> widgets{&screen};
        widgets += screen.findChildren<QWidget *>();
        for (QWidget *widget : std::as_const(widgets)) {
            // A menu is reachable from its bar while closed; any other hidden widget is not seen.
            if (!widget->isVisible() && !qobject_cast<QMenu *>(widget))
                continue;
            addWidget(*widget);
        }
    }

    const QList<std::pair<QString, QString>> &texts() const { return m_texts; }

private:
    void add(const QString &text, const QObject &owner, const char *what)
    {
        if (text.trimmed().isEmpty())
            return;
        const QString name =
            owner.objectName().isEmpty() ? QString::fromUtf8(owner.metaObject()->className()) : owner.objectName();
        m_texts.append({plain(text), name + u' ' + QString::fromUtf8(what)});
    }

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
        if (auto *edit = qobject_cast<QLineEdit *>(&widget))
            add(edit->placeholderText(), widget, "placeholder");
        if (auto *group = qobject_cast<QGroupBox *>(&widget))
            add(group->title(), widget, "title");
        if (auto *menu = qobject_cast<QMenu *>(&widget))
            add(menu->title(), widget, "title");
        if (auto *combo = qobject_cast<QComboBox *>(&widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), widget, "entry");
        }
        if (auto *tabs = qobject_cast<QTabBar *>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i), widget, "tab");
        }
        // A header shows its table's model, which the table itself reports.
        auto *view = qobject_cast<QAbstractItemView *>(&widget);
        if (view && view->model() && !qobject_cast<QHeaderView *>(view))
            addModel(*view->model(), widget);
        for (QAction *action : widget.actions()) {
            add(action->text(), *action, "action");
            add(action->toolTip() == action->text().remove(u'&') ? QString() : action->toolTip(), *action,
                "action tooltip");
        }
    }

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

    QList<std::pair<QString, QString>> m_texts;
};

// An English desktop: the English table and an English locale, as a user whose desktop is in
// English gets them.
class EnglishScreensTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installInterfaceTranslator(u"en"_s);
    }

    void TearDown() override
    {
        installInterfaceTranslator(u"sv"_s);
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
};

TEST_P(EnglishScreensTest, ShowsNoSwedishSourceText)
{
    const QList<SwedishText> swedish = swedishTexts();
    ASSERT_GT(swedish.size(), 100) << "the English table was not read";

    const QString name = QString::fromUtf8(GetParam());
    const QList<Shot> shots = registeredShots();
    const auto shot = std::find_if(shots.cbegin(), shots.cend(), [&](const Shot &s) { return s.name == name; });
    ASSERT_NE(shot, shots.cend()) << "no screen " << GetParam();

    // As the screenshot tool renders it.
    DemoWorld demo;
    std::unique_ptr<QWidget> screen = shot->build(demo);
    screen->resize(shot->size);
    screen->show();
    demo.settle();
    if (shot->drive) {
        shot->drive(*screen, demo);
        demo.settle();
    }

    const ScreenTexts seen(*screen);
    ASSERT_FALSE(seen.texts().isEmpty());
    QSet<QString> reported;
    for (const auto &[text, where] : seen.texts()) {
        for (const QString &part : partsOf(text)) {
            for (const SwedishText &source : swedish) {
                if (!source.pattern.match(part).hasMatch())
                    continue;
                const QString report = where + u": \""_s + part + u"\" is the Swedish \""_s + source.source + u'"';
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
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
