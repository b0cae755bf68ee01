#pragma once

#include "richtext/AttributedText.h"
#include "richtext/MailTextStyle.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

// A compact, readable form of rich text for expected values in tests:
//   "Hej "[Helvetica 12] "bold"[Helvetica 12 b #FF0000] "link"[Helvetica 12 u ->https://x]
// Fonts print as family and size; "-" stands for no font. The paragraph style prints only when it
// is absent ("no-para") or differs from the default ("para").

namespace kestrelay::test {

inline QString describe(const AttributedText &text)
{
    QStringList parts;
    for (const AttributeRun &run : text.runs()) {
        const TextAttributes &a = run.attributes;
        QStringList words;
        if (a.font) {
            words << a.font->family << QString::number(a.font->pointSize);
            if (a.font->bold)
                words << QStringLiteral("b");
            if (a.font->italic)
                words << QStringLiteral("i");
        } else {
            words << QStringLiteral("-");
        }
        if (a.underline)
            words << QStringLiteral("u");
        if (a.strikethrough)
            words << QStringLiteral("s");
        if (a.color)
            words << hexColorString(*a.color);
        if (!a.link.isEmpty())
            words << QStringLiteral("->") + a.link;
        if (!a.paragraphStyle)
            words << QStringLiteral("no-para");
        else if (!(*a.paragraphStyle == ParagraphStyle{}))
            words << QStringLiteral("para");
        QString shown = text.text().mid(run.start, run.length);
        shown.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
        parts << QStringLiteral("\"") + shown + QStringLiteral("\"[") + words.join(u' ') + QStringLiteral("]");
    }
    return parts.join(u' ');
}

// A hand-written RTF file of tests/fixtures/rtf.
inline QByteArray rtfFixture(const char *name)
{
    QFile file(QStringLiteral(KESTRELAY_FIXTURES_DIR "/rtf/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace kestrelay::test
