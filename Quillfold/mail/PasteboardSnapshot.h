#pragma once

#include "platform/Pasteboard.h"
#include "richtext/AttributedText.h"

#include <QList>

#include <functional>

namespace kestrelay {

// What the user had on the pasteboard before a handoff put a message body there: every item
// with the data of every type that still gave some, in pasteboard order. It owns copies and
// refers to no pasteboard. Read and write it on the thread that drives the handoff.
struct PasteboardSnapshot
{
    QList<PasteboardItem> items;

    // Never fails: a type whose data cannot be produced any more is left out, and an item is
    // kept even when none of its types gave data.
    static PasteboardSnapshot capture(const Pasteboard &pasteboard);

    // Writes the items back, but only while the pasteboard's change count is still `changeCount`:
    // once anyone else has written to it (the user copying something mid-handoff), their content
    // stays. A snapshot without items leaves the pasteboard cleared.
    void restore(Pasteboard &pasteboard, qint64 changeCount) const;

    bool operator==(const PasteboardSnapshot &) const = default;
};

// The body on the pasteboard, with what it replaced.
struct PasteboardBodyWrite
{
    PasteboardSnapshot snapshot;
    // Read right after the body was written: the count every later conditional restore expects.
    qint64 changeCount = 0;
};

// How a body becomes RTF data; empty data when it cannot.
using BodyRtfConversion = std::function<QByteArray(const AttributedText &)>;

// Puts the body on the pasteboard as one item holding its RTF and its plain text, after taking a
// snapshot. Throws MailServiceError::unavailable when the body gives no RTF (the pasteboard is
// then untouched) or when the pasteboard refuses the write (the snapshot is back first). The RTF
// comes from `toRtf`, or from rtfDataFromAttributedString when none is given.
PasteboardBodyWrite writeBodyToPasteboard(const AttributedText &body, Pasteboard &pasteboard,
                                          const BodyRtfConversion &toRtf = {});

} // namespace kestrelay
