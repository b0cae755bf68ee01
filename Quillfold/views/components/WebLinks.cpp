/*
 * Opens a web address through a function the caller supplies and, when that does not succeed,
 * shows a warning with the address to copy.
 */
#include "views/components/WebLinks.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kestrelay::WebLinks {

bool open(QWidget *parent, const std::function<bool(const QUrl &)> &opener, const QUrl &url)
{
    // The order matters: an invalid address never reaches the opener, and an empty opener is not
    // called, which would throw.
    if (url.isValid() && opener && opener(url))
        return true;
    showFailureAlert(parent, url);
    return false;
}

// Returns at once, without waiting for an answer. The alert deletes itself on closing, so the
// pointer must not be kept beyond that.
QMessageBox *showFailureAlert(QWidget *parent, const QUrl &url)
{
    auto *alert = new QMessageBox(parent);
    alert->setObjectName(u"web-link-failed"_s);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Sidan kunde inte öppnas.")));
    alert->setInformativeText(uiFormat(
        QT_TRANSLATE_NOOP("Kestrelay", "Ingen webbläsare öppnade %@. Kopiera adressen och öppna den i en webbläsare."),
        {url.toDisplayString()}));
    // The address can be selected and copied from the alert.
    alert->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    alert->setStandardButtons(QMessageBox::Ok);
    alert->show();
    return alert;
}

} // namespace kestrelay::WebLinks
