#pragma once

#include <QString>
#include <QStringView>

// Text that came from outside (contact files, other programs, whatever a user typed): names,
// titles, subjects, list names, file names, addresses. On screen it must neither steer the
// direction of what surrounds it nor hide characters, and it is always plain text, never markup.
// What is stored or sent stays as it was: only the screens use this.

namespace kestrelay {

// The text as the screens show it: between U+2068 (first strong isolate) and U+2069 (pop
// directional isolate), so that its direction, and any embedding or override it opens, ends with
// it; control characters and the explicit direction controls inside are shown as visible
// placeholders: U+0000–U+001F as their control pictures (BEL as U+2407 "␇", ESC as U+241B "␛"),
// DEL as U+2421, line and paragraph separators as U+2424, and C1 controls and U+202A–U+202E,
// U+2066–U+2069 as U+FFFD. Empty text stays empty.
QString outsideText(QStringView text);

// The same text with HTML's special characters escaped, for the places that read markup
// (notification bodies).
QString outsideTextAsMarkup(QStringView text);

} // namespace kestrelay
