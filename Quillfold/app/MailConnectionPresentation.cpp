/*
 * Maps a connection state to the texts, symbol, tone and control of the card, without touching a
 * widget. make fills a fresh value for the state, and applyWarning may then rewrite the connected
 * look, so it must come after make. The chosen control also serves as the record of the state:
 * applyWarning and controlRefreshes both decide by it.
 */
#include "app/MailConnectionPresentation.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

using Kind = MailService::ConnectionState::Kind;
using Control = MailConnectionPresentation::Control;

} // namespace

// Fields a case does not set stay empty, and the footer relies on that: an empty control text
// leaves the button's face alone, and an empty tooltip clears the one from the state before. The
// sender count matters only when connected.
MailConnectionPresentation MailConnectionPresentation::make(const MailService::ConnectionState &state,
                                                            qsizetype senderCount)
{
    MailConnectionPresentation shown;
    switch (state.kind) {
    case Kind::unchecked:
        shown.symbol = u"circle.dotted"_s;
        shown.tone = StatusTone::secondary;
        shown.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inte anslutet"));
        shown.detail = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Kestrelay till dina vanliga Apple Mail-konton"));
        shown.control = Control::connect;
        shown.controlText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut"));
        shown.controlAccessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail"));
        break;
    // Symbol and tone equal those of the unchecked state; the title and the control make the
    // difference.
    case Kind::checking:
        shown.symbol = u"circle.dotted"_s;
        shown.tone = StatusTone::secondary;
        shown.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ansluter…"));
        shown.detail = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollerar Apple Mail och hämtar avsändaradresser"));
        shown.control = Control::progress;
        shown.controlAccessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ansluter Apple Mail"));
        break;
    case Kind::connected:
        shown.symbol = u"checkmark.circle.fill"_s;
        shown.tone = StatusTone::green;
        shown.title = connectedTitle(senderCount);
        // There is nothing more to tell, so the tooltip repeats the title, which helps when the
        // sidebar is too narrow for it.
        shown.detail = shown.title;
        shown.control = Control::recheck;
        shown.controlAccessibleName =
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera anslutningen till Apple Mail igen"));
        shown.controlToolTip = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera anslutningen igen"));
        break;
    case Kind::denied:
        shown.symbol = u"exclamationmark.triangle.fill"_s;
        shown.tone = StatusTone::orange;
        shown.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Behörighet saknas"));
        shown.detail =
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Systeminställningar › Integritet och säkerhet › Automatisering"));
        shown.control = Control::openSettings;
        shown.controlText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna"));
        shown.controlAccessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna inställningarna för Apple Mail"));
        shown.controlToolTip = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Öppna inställningarna för automatisering"));
        break;
    case Kind::failed:
        shown.symbol = u"exclamationmark.triangle.fill"_s;
        shown.tone = StatusTone::orange;
        shown.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslutningen misslyckades"));
        // The service's own text, already in the interface language.
        shown.detail = state.failureReason;
        shown.control = Control::retry;
        shown.controlText = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Försök igen"));
        shown.controlAccessibleName = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Försök ansluta till Apple Mail igen"));
        break;
    }
    return shown;
}

QString MailConnectionPresentation::connectedTitle(qsizetype senderCount)
{
    // One sender has a sentence of its own; 0 and 5 both take the plural, as "0 aktiva avsändare
    // hittades" and "5 aktiva avsändare hittades".
    if (senderCount == 1)
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "1 aktiv avsändare hittades"));
    // The cast gives the argument the 64 bits that "%lld" names, whatever the width of qsizetype
    // on the platform.
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld aktiva avsändare hittades"), {qint64(senderCount)});
}

void MailConnectionPresentation::applyWarning(const QString &warning)
{
    // make sets recheck for the connected state alone, so this test stands for "connected". A
    // denied or failed state keeps its own message, which matters more than the warning.
    if (control != Control::recheck)
        return;
    symbol = u"exclamationmark.triangle.fill"_s;
    tone = StatusTone::orange;
    title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kopian i Skickat sparades inte"));
    detail = warning;
}

// False for progress, where nothing can be pressed, and for openSettings, which leads out of the
// application instead of starting a check.
bool MailConnectionPresentation::controlRefreshes() const
{
    return control == Control::connect || control == Control::recheck || control == Control::retry;
}

} // namespace kestrelay
