#pragma once

#include <QString>

class QLabel;

// Labels that show outside text (names, titles, subjects, list names, file names, addresses): the
// text goes through outsideText() (foundation/OutsideText.h), isolated for direction with hidden
// characters made visible, and the label shows it as plain text, since a QLabel reads anything
// that looks like markup as rich text. Texts made of our own strings with outside text inside
// format each outside piece with outsideText() and call setPlainTextFormat().

namespace kestrelay {

void setOutsideText(QLabel *label, const QString &text);
// Plain text whatever the label is given later.
void setPlainTextFormat(QLabel *label);
// A tool tip that shows outside text as it is: Qt reads a tool tip that looks like markup as rich
// text, so the text goes escaped inside markup of our own.
QString outsideTextToolTip(const QString &text);
// A tool tip of our own text with outside pieces in it, each already formatted with
// outsideText(): shown as it is, never read as markup.
QString plainTextToolTip(const QString &text);
// Outside text as the text of a menu item, button or tab: Qt reads "&" there as the mark of a
// mnemonic, so it is doubled to show as itself.
QString outsideActionText(const QString &text);

} // namespace kestrelay
