/*
 * Checks how text copied back from the mail client is compared with the body that was pasted. A
 * verdict needs a pasteboard that changed since the remembered count and now holds plain text. The
 * texts are then compared after normalisation, which forgives rewritten line ends and invisible
 * characters but no change of letters, spaces or blank lines.
 */
#include "mail/CopyBackText.h"

#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString copyBackMarker = u"Kestrelay-RTF-0F8E4C9A-1B2D-4E3F-8A7B-6C5D4E3F2A1B"_s;
const QString body = u"Hej Bo!\n\nVälkommen till oss."_s;

TEST(CopyBackTextTest, AcceptsWhatTheClientChangesHarmlesslyAndNothingElse)
{
    struct Case
    {
        const char *name;
        QString copied;
        bool matches;
    };
    // CR LF counts as one line end; read as two, it would double the blank line. A letter written
    // as `a` plus a combining mark equals the composed one.
    const Case cases[] = {
        {"identical", body, true},
        {"crlf-line-ends", u"Hej Bo!\r\n\r\nVälkommen till oss."_s, true},
        {"cr-line-ends", u"Hej Bo!\r\rVälkommen till oss."_s, true},
        {"paragraph-separators", u"Hej Bo!\u2029\u2028Välkommen till oss."_s, true},
        {"no-break-spaces", u"Hej\u00a0Bo!\n\nVälkommen\u202ftill\u2007oss."_s, true},
        {"zero-width-characters", u"\ufeffHej Bo!\u200b\n\nVälk\u2060ommen till oss."_s, true},
        {"trailing-and-leading-line-ends",
         u"\n"
         "Hej Bo!\n\nVälkommen till oss.\n\n"_s,
         true},
        {"decomposed-letters", u"Hej Bo!\n\nVa\u0308lkommen till oss."_s, true},
        {"letter-case", u"Hej bo!\n\nVälkommen till oss."_s, false},
        {"inner-space", u"Hej  Bo!\n\nVälkommen till oss."_s, false},
        {"trailing-space", u"Hej Bo!\n\nVälkommen till oss. "_s, false},
        {"blank-line-lost", u"Hej Bo!\nVälkommen till oss."_s, false},
        {"marker-left-before-body", copyBackMarker + body, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProcessPasteboard pasteboard;
        // Read before the copy is placed: a count taken afterwards would equal the current one and
        // give `nothing`.
        const qint64 kept = pasteboard.changeCount();
        pasteboard.setItems({PasteboardItem{{{pasteboardType::plainText, c.copied.toUtf8()}}}});
        EXPECT_EQ(copyBackVerdict(body, copyBackMarker, kept, pasteboard),
                  c.matches ? CopyBackVerdict::match : CopyBackVerdict::mismatch);
    }
}

TEST(CopyBackTextTest, SeesNothingUntilTheClientHasCopiedText)
{
    ProcessPasteboard pasteboard;
    pasteboard.setItems({PasteboardItem{{{pasteboardType::plainText, body.toUtf8()}}}});
    const qint64 kept = pasteboard.changeCount();
    EXPECT_EQ(copyBackVerdict(body, copyBackMarker, kept, pasteboard), CopyBackVerdict::nothing) << "count unchanged";

    // This raises the count, so only the missing plain text can be the reason here.
    pasteboard.setItems({PasteboardItem{{{pasteboardType::rtf, QByteArrayLiteral("{\\rtf1 x}")}}}});
    EXPECT_EQ(copyBackVerdict(body, copyBackMarker, kept, pasteboard), CopyBackVerdict::nothing) << "no plain text";
}

TEST(CopyBackTextTest, NormalisesLineEndsOnlyAtTheEdges)
{
    // Line ends at both edges go, inner ones become a newline each, and the space and tab after
    // `b` stay because they aren't line ends.
    EXPECT_EQ(normalizedTextForCopyBack(u"\r\n\u0085a\r\n\r\nb \t\n\u2029"_s), u"a\n\nb \t"_s);
    EXPECT_EQ(normalizedTextForCopyBack(u"\n\r\n"_s), QString());
}

} // namespace
