#pragma once

#include <QString>

namespace kestrelay {

class Pasteboard;

// The text the mail client copied back, made comparable with the text that was pasted: NFC,
// every line end as LF (CR LF, CR, U+2028, U+2029), no-break and figure spaces as plain spaces,
// zero-width characters removed, line ends trimmed at both ends. Inner blank lines, spaces, tabs
// and letter case stay, so a changed word or space still shows.
QString normalizedTextForCopyBack(const QString &text);

enum class CopyBackVerdict { nothing, match, mismatch };

// What the pasteboard shows since `keptChangeCount`: nothing (unchanged, or no plain text),
// a match (the normalised texts are equal), or a mismatch. A copy that still holds the marker
// is a mismatch however the rest reads: the paste did not replace it.
CopyBackVerdict copyBackVerdict(const QString &expectedText, const QString &marker, qint64 keptChangeCount,
                                const Pasteboard &pasteboard);

} // namespace kestrelay
