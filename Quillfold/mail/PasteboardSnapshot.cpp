/*
 * Lends the pasteboard to a message body and gives it back. writeBodyToPasteboard() converts the
 * body, captures what is there, replaces it and returns the snapshot together with the change
 * count. That count is what restore() needs later to tell whether the body is still the latest
 * content.
 */
#include "mail/PasteboardSnapshot.h"

#include "foundation/Localization.h"
#include "mail/MailServiceError.h"
#include "richtext/RichTextConversion.h"

namespace kestrelay {

PasteboardSnapshot PasteboardSnapshot::capture(const Pasteboard &pasteboard)
{
    PasteboardSnapshot snapshot;
    const qsizetype count = pasteboard.itemCount();
    for (qsizetype i = 0; i < count; ++i) {
        PasteboardItem item;
        for (const QString &type : pasteboard.types(i)) {
            if (const auto data = pasteboard.data(i, type))
                item.values.append({type, *data});
        }
        snapshot.items.append(item);
    }
    return snapshot;
}

void PasteboardSnapshot::restore(Pasteboard &pasteboard, qint64 changeCount) const
{
    if (pasteboard.changeCount() != changeCount)
        return;
    pasteboard.clearContents();
    if (!items.isEmpty())
        (void)pasteboard.writeItems(items); // nothing better to do when the pasteboard refuses them
}

PasteboardBodyWrite writeBodyToPasteboard(const AttributedText &body, Pasteboard &pasteboard,
                                          const BodyRtfConversion &toRtf)
{
    // Converted before anything else, so a body without RTF throws while the pasteboard has been
    // neither read nor cleared.
    const QByteArray rtf = toRtf ? toRtf(body) : rtfDataFromAttributedString(body);
    if (rtf.isEmpty())
        failUnavailable(QT_TRANSLATE_NOOP("Kestrelay", "Den formaterade texten kunde inte förberedas."));

    PasteboardBodyWrite write;
    // Has to come before clearContents(), after which there would be nothing left to capture.
    write.snapshot = PasteboardSnapshot::capture(pasteboard);
    const PasteboardItem item{{{pasteboardType::rtf, rtf}, {pasteboardType::plainText, body.text().toUtf8()}}};
    pasteboard.clearContents();
    const bool written = pasteboard.writeItems({item});
    // Read after both the clearing and the write, and also when the write failed: the restore
    // below compares against it, and a count taken earlier could be out of date and make restore()
    // do nothing.
    write.changeCount = pasteboard.changeCount();
    if (!written) {
        write.snapshot.restore(pasteboard, write.changeCount);
        failUnavailable(QT_TRANSLATE_NOOP("Kestrelay", "Den formaterade texten kunde inte läggas på urklippet."));
    }
    return write;
}

} // namespace kestrelay
