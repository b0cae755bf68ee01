/*
 * Checks how the text output of the lookup tool is split into TXT records, one for each line that
 * is not blank. A table takes quoting, escapes, trimming and line breaks one at a time, and a
 * generated text covers many records at once. The parser is called on plain strings, so no process
 * runs.
 */
#include "PreflightPrinters.h"

#include "sending/DigOutput.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

struct ParseCase
{
    const char *name;
    QString output;
    QStringList records;
};

TEST(DigOutputTest, ParsesShortAnswers)
{
    // The inputs carry C++ escapes on top of the tool's own. The decimal case is really
    // "caf\195\169" in quotes: the parser drops each backslash and keeps what follows, which gives
    // caf195169 and not a decoded letter.
    const ParseCase cases[] = {
        {"empty output", u""_s, {}},
        {"one quoted string", u"\"v=spf1 -all\"\n"_s, {u"v=spf1 -all"_s}},
        // The blank that ends the first string stays, the one between the strings does not.
        {"two strings joined", u"\"v=spf1 include:a.se \" \"-all\"\n"_s, {u"v=spf1 include:a.se -all"_s}},
        {"escaped quote", u"\"say \\\"hi\\\" now\"\n"_s, {u"say \"hi\" now"_s}},
        {"escaped backslash", u"\"a\\\\b\"\n"_s, {u"a\\b"_s}},
        {"decimal escape keeps its digits", u"\"caf\\195\\169\"\n"_s, {u"caf195169"_s}},
        {"line without quotes, trimmed", u"  v=spf1 -all \t\n"_s, {u"v=spf1 -all"_s}},
        {"tool remark without quotes",
         u";; connection timed out; no servers could be reached\n"_s,
         {u";; connection timed out; no servers could be reached"_s}},
        {"two quotes only are left out", u"\"\"\n\"v=DMARC1\"\n"_s, {u"v=DMARC1"_s}},
        {"text outside quotes is dropped", u"x \"a\" y \"b\" z\n"_s, {u"ab"_s}},
        {"unterminated string", u"\"abc\n"_s, {u"abc"_s}},
        {"backslash at the end", u"\"abc\\\n"_s, {u"abc"_s}},
        {"CR LF after each line", u"\"a\"\r\n\"b\"\r\n"_s, {u"a"_s, u"b"_s}},
        {"every line break",
         u"\"a\"\u000B\"b\"\u000C\"c\"\r\"d\"\u0085\"e\"\u2028\"f\"\u2029\"g\""_s,
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s}},
        {"blank lines", u"\n\n   \n\"a\"\n\n"_s, {u"a"_s}},
        // A quote carrying a combining mark is another character: it neither opens nor closes.
        {"quote with combining mark", u"\"a\"\u0301b\"\n"_s, {u"a\"\u0301b"_s}},
        {"records in output order",
         u"\"v=spf1 a -all\"\n\"MS=ms1\"\n\"v=spf1 mx -all\"\n"_s,
         {u"v=spf1 a -all"_s, u"MS=ms1"_s, u"v=spf1 mx -all"_s}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseDigOutput(c.output), c.records);
    }
}

TEST(DigOutputTest, ParsesOutputLargerThanAPipeBuffer)
{
    QString output;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        // The running number makes each record different, so a lost, doubled or misplaced one
        // shows up.
        const QString record = u"v=spf1 include:_spf%1.example.com ~all"_s.arg(i);
        output += u"\"%1\" \"x\"\r\n"_s.arg(record);
        expected.append(record + u'x');
    }
    // Makes sure the text is as large as the test needs: 3000 lines of at least 45 bytes are over
    // 135,000, against 65,536.
    ASSERT_GT(output.toUtf8().size(), 64 * 1024);
    EXPECT_EQ(parseDigOutput(output), expected);
}

} // namespace
