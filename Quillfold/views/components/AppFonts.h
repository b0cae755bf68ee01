#pragma once

#include <QFont>

// The text styles the screens were designed with, as fonts of the application's family. Sizes are
// device-independent pixels, the unit the designs measure in, so a screen keeps its proportions
// whatever point size the desktop's font has.

namespace kestrelay::AppFonts {

// 13 px: running text and list titles.
QFont body(QFont::Weight weight = QFont::Normal);
// 11 px: status lines, captions and hints.
QFont subheadline(QFont::Weight weight = QFont::Normal);
// 17 px: the title of a screen's main object (a campaign's name).
QFont title2(QFont::Weight weight = QFont::Normal);
// The subheadline beside text in `base` (a table row, a label's own font): about 85 % of it.
QFont subheadlineOf(const QFont &base);
// 15 px: the title of an empty state.
QFont title3(QFont::Weight weight = QFont::Normal);

} // namespace kestrelay::AppFonts
