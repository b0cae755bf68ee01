#include "views/components/DesktopStyle.h"

#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QStyleOption>
#include <QWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

struct AlertSymbol
{
    const char16_t *symbol;
    // The accent colour when none.
    std::optional<StatusTone> tone;
};

std::optional<AlertSymbol> alertSymbol(QStyle::StandardPixmap standardIcon)
{
    switch (standardIcon) {
    case QStyle::SP_MessageBoxInformation:
        return AlertSymbol{u"info.circle", std::nullopt};
    case QStyle::SP_MessageBoxQuestion:
        return AlertSymbol{u"questionmark.circle.fill", std::nullopt};
    case QStyle::SP_MessageBoxWarning:
        return AlertSymbol{u"exclamationmark.triangle.fill", StatusTone::orange};
    case QStyle::SP_MessageBoxCritical:
        return AlertSymbol{u"exclamationmark.circle.fill", StatusTone::red};
    default:
        return std::nullopt;
    }
}

} // namespace

DesktopStyle::DesktopStyle(const QString &baseStyleName)
    : QProxyStyle(baseStyleName)
{}

void DesktopStyle::install()
{
    if (qobject_cast<DesktopStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new DesktopStyle(QApplication::style()->name()));
}

QIcon DesktopStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const std::optional<AlertSymbol> alert = alertSymbol(standardIcon);
    if (!alert)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const QPalette palette = widget ? widget->palette() : option ? option->palette : QApplication::palette();
    const QColor tint = alert->tone ? statusToneColor(*alert->tone, palette) : palette.color(QPalette::Highlight);
    QIcon icon;
    // Up to the size an alert on a high-density screen asks for, so none is drawn up from a
    // smaller one. Without an icon theme the symbols fall back to the base style's pictures: this
    // style would send them back here.
    for (const int size : {16, 24, 32, 48, 64, 96})
        icon.addPixmap(SymbolIcons::tintedPixmap(QStringView(alert->symbol), size, tint, 1.0, baseStyle()));
    return icon;
}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace kestrelay
