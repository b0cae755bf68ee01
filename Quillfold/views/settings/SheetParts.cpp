/*
 * Builds ready-styled widgets for the settings sheets and hands back plain pointers to them.
 * Nothing is kept between calls: the widgets belong to their Qt parents, and the caller places
 * them in its layouts or, for an alert, opens it. The header and the symbol label both take their
 * text from secondaryText, so a change there shows in both.
 */
#include "views/settings/SheetParts.h"

#include "editor/EditorBus.h"
#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"
#include "views/settings/FormatButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay::SheetParts {

namespace {

constexpr int sheetHeaderSpacing = 14;
constexpr int sheetHeaderTextSpacing = 4;
constexpr int sheetSymbolLabelSpacing = 5;

} // namespace

Header header(const QString &symbol, const QString &title, const QString &subtitle, int padding, QWidget *parent)
{
    Header parts;
    parts.widget = new QWidget(parent);
    auto *row = new QHBoxLayout(parts.widget);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(sheetHeaderSpacing);
    const QFont titleFont = AppFonts::title2(QFont::DemiBold);
    // The symbol is as high as one title line and aligned to the top, so it stays beside the title
    // however far the subtitle wraps.
    const int symbolSize = QFontMetrics(titleFont).height();
    row->addWidget(
        SymbolIcons::label(symbol, symbolSize, parts.widget->palette().color(QPalette::Highlight), parts.widget), 0,
        Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(sheetHeaderTextSpacing);
    parts.title = new QLabel(title, parts.widget);
    parts.title->setTextFormat(Qt::PlainText);
    parts.title->setFont(titleFont);
    column->addWidget(parts.title);
    parts.subtitle = secondaryText(subtitle, AppFonts::body(), parts.widget);
    column->addWidget(parts.subtitle);
    row->addLayout(column, 1);
    return parts;
}

QVBoxLayout *scrollingColumn(QWidget *pane, int margin, int spacing)
{
    // Installs a layout on the pane, so the pane must not have one yet.
    auto *outer = new QVBoxLayout(pane);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(pane);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, so that wrapped labels reflow when the pane is
    // resized.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    // The content gets its layout before this call, because QScrollArea does not show a widget
    // whose layout is added afterwards. Parts added to the returned column later still appear, and
    // the scroll area now owns the content.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

void addTextTraitButtons(QBoxLayout *row, EditorBus &bus, std::function<QUuid()> editorID, const QString &prefix,
                         QWidget *parent)
{
    struct Trait
    {
        MailTextTrait trait;
        const char *suffix;
        const char16_t *symbol;
        const char *help;
    };
    // The help texts are only marked for translation here; uiText looks them up when the button is
    // made.
    const Trait traits[] = {
        {MailTextTrait::Bold, "-bold", u"bold", QT_TRANSLATE_NOOP("Kestrelay", "Fetstil")},
        {MailTextTrait::Italic, "-italic", u"italic", QT_TRANSLATE_NOOP("Kestrelay", "Kursiv")},
        {MailTextTrait::Underline, "-underline", u"underline", QT_TRANSLATE_NOOP("Kestrelay", "Understruken")},
    };
    for (const Trait &trait : traits) {
        auto *button = new FormatButton(
            QString::fromUtf16(trait.symbol), uiText(trait.help),
            [&bus, editorID, kind = trait.trait] {
                bus.toggleTextTrait({editorID(), kind});
            },
            parent);
        button->setObjectName(prefix + QString::fromLatin1(trait.suffix));
        row->addWidget(button);
    }
}

QLabel *secondaryText(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    // A palette role instead of a fixed colour, so the text follows a later palette change.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget *symbolLabel(const QString &symbol, const QString &text, const QFont &font, QWidget *parent, QLabel **textLabel)
{
    auto *widget = new QWidget(parent);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sheetSymbolLabelSpacing);
    QLabel *label = secondaryText(text, font, widget);
    row->addWidget(SymbolIcons::label(symbol, QFontMetrics(font).height(),
                                      widget->palette().color(QPalette::PlaceholderText), widget),
                   0, Qt::AlignTop);
    row->addWidget(label, 1);
    // Callers that never change the text pass null; the label belongs to the returned widget
    // either way.
    if (textLabel)
        *textLabel = label;
    return widget;
}

QMessageBox *alert(QWidget *parent, const QString &objectName, const QString &title, const QString &message)
{
    auto *box = new QMessageBox(parent);
    box->setObjectName(objectName);
    box->setWindowTitle(u"Kestrelay"_s);
    box->setText(title);
    box->setInformativeText(message);
    // After both texts, so that it reaches the informative text's label too: titles and messages
    // quote addresses and file names, which are never read as markup.
    box->setTextFormat(Qt::PlainText);
    // Has to be set before the box is shown, which is left to the caller. Since closing deletes
    // the box, a pointer kept beyond that should be a QPointer.
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace kestrelay::SheetParts
