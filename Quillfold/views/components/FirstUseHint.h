#pragma once

#include <QString>

class QWidget;

// The text blocks of the application's hints.
namespace kestrelay::FirstUseHint {

// A title over a message, leading-aligned, 2 px apart: the title in the subheadline font,
// semibold; the message in the subheadline font and the secondary colour, wrapped. Both texts are
// shown as given. The labels are "hint-title" and "hint-message".
QWidget *titleAndMessage(const QString &title, const QString &message, QWidget *parent = nullptr);

} // namespace kestrelay::FirstUseHint
