/*
 * Decides whether the text the mail client copied back equals the text pasted into it.
 * copyBackVerdict first looks at the change count, then passes the copy and the expected text
 * through the same normalisation and compares them exactly. A rule added to the normalisation
 * therefore loosens the comparison for both sides.
 */
#include "mail/CopyBackText.h"

#include "foundation/TextRules.h"
#include "platform/Pasteboard.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QString normalizedTextForCopyBack(const QString &text)
{
    QString t = text.normalized(QString::NormalizationForm_C);
    // CR LF goes first: replacing a lone CR before it would turn one line end into two.
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    t.replace(QChar(0x2028), u'\n');
    t.replace(QChar(0x2029), u'\n');
    for (const char16_t space : {char16_t(0x00A0), char16_t(0x202F), char16_t(0x2007)})
        t.replace(QChar(space), u' ');
    for (const char16_t invisible : {char16_t(0x200B), char16_t(0x2060), char16_t(0xFEFF)})
        t.remove(QChar(invisible));
    qsizetype begin = 0;
    qsizetype end = t.size();
    while (begin < end && isLineBreak(t.at(begin)))
        ++begin;
    // For a text of line breaks only, begin has already reached end, so nothing is left and the
    // result is empty.
    while (end > begin && isLineBreak(t.at(end - 1)))
        --end;
    return t.mid(begin, end - begin);
}

CopyBackVerdict copyBackVerdict(const QString &expectedText, const QString &marker, qint64 keptChangeCount,
                                const Pasteboard &pasteboard)
{
    if (pasteboard.changeCount() == keptChangeCount)
        return CopyBackVerdict::nothing;
    const std::optional<QString> copied = pasteboard.string();
    if (!copied)
        return CopyBackVerdict::nothing;
    const QString normalizedCopy = normalizedTextForCopyBack(*copied);
    if (normalizedCopy.contains(marker))
        return CopyBackVerdict::mismatch;
    return normalizedCopy == normalizedTextForCopyBack(expectedText) ? CopyBackVerdict::match
                                                                     : CopyBackVerdict::mismatch;
}

} // namespace kestrelay
