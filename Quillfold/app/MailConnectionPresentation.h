#pragma once

#include "mail/MailService.h"
#include "views/components/StatusTone.h"

#include <QString>

// What the mail connection card in the sidebar shows for one connection state: a symbol in a state
// colour, "Apple Mail" over a one-line title whose tooltip tells more, and the one control that fits
// the state. Widget-free.

namespace kestrelay {

struct MailConnectionPresentation
{
    enum class Control {
        connect,      // "Anslut": check the connection
        progress,     // a check is running; nothing to press
        recheck,      // a symbol button: check again
        openSettings, // "Öppna": the automation settings
        retry,        // "Försök igen": check again
    };

    QString symbol;
    StatusTone tone = StatusTone::secondary;
    QString title;
    // The title's tooltip.
    QString detail;
    Control control = Control::connect;
    // Empty for the progress indicator and the symbol button.
    QString controlText;
    QString controlAccessibleName;
    // Empty when the control has none.
    QString controlToolTip;

    // `senderCount`: the usable sender addresses of the configuration.
    static MailConnectionPresentation make(const MailService::ConnectionState &state, qsizetype senderCount);
    // "1 aktiv avsändare hittades", or the plural form filled with the count (zero included).
    static QString connectedTitle(qsizetype senderCount);
    // Over a working connection, a warning in its place: the title says what, the tooltip the
    // whole `warning`; the control stays. Other states keep what they show.
    void applyWarning(const QString &warning);
    // Whether pressing the control checks the connection (again).
    bool controlRefreshes() const;
};

} // namespace kestrelay
