#pragma once

#include <QUrl>

#include <functional>

class QMessageBox;
class QWidget;

// Web pages opened from the screens (help, terms, privacy). The desktop may have nothing that
// opens them; then the user is told so in an alert, with the address to copy, instead of a
// click that does nothing. GUI thread only.

namespace kestrelay::WebLinks {

// Opens `url` with `opener`; when it reports failure, shows failureAlert() over `parent`'s
// window. Whether the page opened.
bool open(QWidget *parent, const std::function<bool(const QUrl &)> &opener, const QUrl &url);

// The window-modal alert ("web-link-failed") that says the page did not open, shown and deleted
// when closed.
QMessageBox *showFailureAlert(QWidget *parent, const QUrl &url);

} // namespace kestrelay::WebLinks
