/*
 * Works out what a step of the bar shows and does, from the step, the selection and the caller's
 * rules, without touching a widget. make() settles availability first, then whether the item can
 * be pressed, and derives the texts from both. press() and colors() read those flags later, so
 * they hold only for the selection and rules that make() was given. StepBar makes a fresh state
 * for each refresh and each press.
 */
#include "views/components/StepBarItemState.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/components/ReadableColours.h"

#include <QPalette>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with an opacity
// of 0.42 ends at 0.21.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

StepBarItemState StepBarItemState::make(CampaignStep step, CampaignStep selection, const StepBarRules &rules)
{
    StepBarItemState item;
    item.step = step;
    item.isCurrent = step == selection;
    // The current step stays available even when the rules would no longer let it be chosen.
    item.isAvailable = item.isCurrent || (rules.canSelect && rules.canSelect(step));
    // An available step can always be pressed; an unavailable one only if the rules let the user
    // try. A rule that is not set counts as a no.
    item.isPressable =
        item.isAvailable || (rules.canAttemptUnavailableSelection && rules.canAttemptUnavailableSelection(step));
    item.title = kestrelay::title(step);
    item.symbol = symbolFor(step);
    item.objectName = u"workflow-step-"_s + QString::number(rawValue(step));

    const QString reason = rules.unavailableReason ? rules.unavailableReason(step) : QString();
    item.toolTip = item.isAvailable ? item.title : reason;
    // The order matters: the current step is always available and therefore pressable, so it never
    // reads as locked. The last case is a step that can be pressed but not yet chosen.
    if (!item.isPressable)
        item.accessibleValue = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Låst"));
    else if (item.isCurrent)
        item.accessibleValue = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Aktuellt steg"));
    else if (item.isAvailable)
        item.accessibleValue = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tillgängligt"));
    else
        item.accessibleValue = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Åtgärder krävs"));
    item.accessibleHint =
        item.isAvailable ? uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Öppnar steget %@"), {item.title}) : reason;
    return item;
}

QString StepBarItemState::symbolFor(CampaignStep step)
{
    switch (step) {
    case CampaignStep::recipients:
        return u"person.2"_s;
    case CampaignStep::compose:
        return u"square.and.pencil"_s;
    case CampaignStep::review:
        return u"eye"_s;
    case CampaignStep::send:
        return u"paperplane"_s;
    }
    return QString();
}

QString StepBarItemState::accessibleDescription() const
{
    if (accessibleHint.isEmpty())
        return accessibleValue;
    return accessibleValue + u". "_s + accessibleHint;
}

StepBarItemState::Press StepBarItemState::press(const StepBarRules &rules) const
{
    if (!isPressable)
        return Press::nothing;
    // The action takes precedence over selecting, for available steps too, and it is the only
    // effect a press on an unavailable step can have.
    if (rules.selectionAction)
        return Press::runSelectionAction;
    return isAvailable ? Press::select : Press::nothing;
}

StepBarItemState::Colors StepBarItemState::colors(bool hovered, const QPalette &palette) const
{
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor separator = palette.color(QPalette::Mid);
    const QColor controlBackground = palette.color(QPalette::Base);
    const QColor secondary = palette.color(QPalette::PlaceholderText);

    Colors colors;
    colors.foreground = isCurrent ? accent : isAvailable ? secondary : withOpacity(secondary, 0.82);
    // The current step is tested first, so hovering does not change its look; a locked step falls
    // through to the faintest pair even if `hovered` is passed as true.
    if (isCurrent) {
        colors.fill = withOpacity(accent, 0.16);
        colors.border = withOpacity(accent, 0.42);
    } else if (hovered && isPressable) {
        colors.fill = withOpacity(accent, 0.08);
        colors.border = withOpacity(accent, 0.24);
    } else if (isAvailable) {
        colors.fill = withOpacity(controlBackground, 0.72);
        colors.border = withOpacity(separator, 0.55);
    } else {
        colors.fill = withOpacity(controlBackground, 0.48);
        colors.border = withOpacity(separator, 0.34);
    }
    // The accent and the secondary text are chosen for the window; the current item's tint of
    // the accent and the grey track under the others are darker than that.
    const QColor under = ReadableColours::laidOver(
        colors.fill, ReadableColours::laidOver(trackFill(palette), palette.color(QPalette::Window)));
    // Fill and track are translucent, so the contrast is measured against the opaque result:
    // window, then track, then fill. This must come after the fill is chosen.
    colors.foreground = ReadableColours::readableOn(colors.foreground, under);
    return colors;
}

// StepBar paints the track with this colour and colors() counts on it for the contrast, so both
// have to take it from here. For opaque text the alpha is 0.10 * 0.55 = 0.055.
QColor StepBarItemState::trackFill(const QPalette &palette)
{
    // The quaternary level of the text colour, at 0.55.
    return withOpacity(palette.color(QPalette::WindowText), 0.10 * 0.55);
}

} // namespace kestrelay
