#include "views/settings/SheetParts.h"

#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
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
    const int symbolSize = QFontMetrics(titleFont).height();
    row->addWidget(SymbolIcons::label(symbol, symbolSize, parts.widget->palette().color(QPalette::Highlight),
                                      parts.widget),
                   0, Qt::AlignTop);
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

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QLabel *secondaryText(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget *symbolLabel(const QString &symbol, const QString &text, const QFont &font, QWidget *parent,
                     QLabel **textLabel)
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
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace kestrelay::SheetParts
