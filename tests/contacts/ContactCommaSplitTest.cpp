/*
 * Exercises the handling of columns that hold "last name, first name" in one cell. The tests go
 * from the single text, through the analysis that picks candidate columns from headers and rows,
 * to a preview in which one column has become two. Previews are values here: a split gives a new
 * one, and the tests compare it with the preview it came from.
 */
#include "contacts/ContactCommaSplit.h"
#include "ContactFileTestSupport.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;
using Parts = std::optional<std::pair<QString, QString>>;

TEST(ContactCommaSplitTest, SplitsAtTheFirstComma)
{
    struct Case
    {
        QString text;
        Parts expected;
    };
    // Both halves are trimmed, and only the first comma counts, so "Åsa, Eva" stays together as
    // the second half. A half that is blank after trimming gives no split at all.
    const Case cases[] = {
        {u"Berg, Åsa"_s, std::make_pair(u"Berg"_s, u"Åsa"_s)},
        {u" Berg ,Åsa, Eva "_s, std::make_pair(u"Berg"_s, u"Åsa, Eva"_s)},
        {u",Åsa"_s, std::nullopt},
        {u"Berg, "_s, std::nullopt},
        {u","_s, std::nullopt},
        {u"Berg Åsa"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(splitAtFirstComma(c.text), c.expected);
    }
}

TEST(ContactCommaSplitTest, FindsSplittableColumnsAndSuggestsOne)
{
    struct Case
    {
        const char *name;
        QStringList headers;
        Rows rows;
        bool headerRow;
        // Lists the splittable columns first and then the suggested one. A column can be
        // splittable without being suggested, since the suggestion also needs a comma in its
        // header.
        ContactCommaSplitAnalysis expected;
    };
    const Case cases[] = {
        {"one splittable value suffices; the header needs a comma to be suggested",
         {u"Namn"_s, u"Efternamn, förnamn"_s, u"E-post"_s},
         {{u"Berg, Åsa"_s, u"Ek, Bo"_s, u"a@x.se"_s}, {u"Lind"_s, u"Al, Eva"_s, u"b@x.se"_s}},
         true,
         {{0, 1}, 1}},
        {"no comma in any header",
         {u"Namn"_s, u"E-post"_s},
         {{u"Berg, Åsa"_s, u"a@x.se"_s}},
         true,
         {{0}, std::nullopt}},
        {"equal counts: the left one",
         {u"A, b"_s, u"C, d"_s, u"E-post"_s},
         {{u"x, y"_s, u"z, w"_s, u"a@x.se"_s}},
         true,
         {{0, 1}, 0}},
        {"more values win",
         {u"A, b"_s, u"C, d"_s, u"E-post"_s},
         {{u"x, y"_s, u"z, w"_s, u"a@x.se"_s}, {u"x"_s, u"z, w"_s, u"b@x.se"_s}},
         true,
         {{0, 1}, 1}},
        // Found by content: its values hold commas, yet it is never offered for splitting.
        {"the e-mail column",
         {u"Kolumn 1"_s, u"Kolumn 2"_s},
         {{u"a@x.se,b@x.se"_s, u"x, y"_s}, {u"c@x.se"_s, u"z"_s}},
         false,
         {{1}, std::nullopt}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commaSplitAnalysis(c.headers, c.rows, c.headerRow), c.expected);
    }
}

TEST(ContactCommaSplitTest, ReplacesTheColumnByTwo)
{
    // The blank third row adds 1 to the 2 rows passed as already dropped, which is the sum checked
    // below.
    const ContactFilePreview preview = makeContactFilePreview({{u"Namn"_s, u"Namn 1"_s, u"E-post"_s},
                                                               {u" Berg, Åsa "_s, u"x"_s, u"a@x.se"_s},
                                                               {u""_s},
                                                               {u"Lind"_s, u"y"_s, u"b@x.se"_s}},
                                                              2);
    // The plain name "Namn (1)" would clash with the existing "Namn 1", so the new column takes a
    // further " (2)" and the existing header is left alone.
    const ContactFilePreview split = preview.applyingCommaSplit(0);
    // "Namn 1" and "Namn (1)" share the key namn1.
    EXPECT_EQ(split.headers, (QStringList{u"Namn (1) (2)"_s, u"Namn (2)"_s, u"Namn 1"_s, u"E-post"_s}));
    // "Lind" has no comma, so it goes whole into the first new column and the second stays blank.
    EXPECT_EQ(split.rows, (Rows{{u"Berg"_s, u"Åsa"_s, u"x"_s, u"a@x.se"_s}, {u"Lind"_s, u""_s, u"y"_s, u"b@x.se"_s}}));
    EXPECT_EQ(split.emptyRowCount, 1 + 2);
    EXPECT_TRUE(split.firstRowContainsHeaders);
    // The new names must reach the source header row as well, because a preview can be rebuilt
    // from its source rows.
    EXPECT_EQ(split.sourceRows.front().toStringList().mid(0, 2), (QStringList{u"Namn (1) (2)"_s, u"Namn (2)"_s}));

    // The preview has columns 0 to 2, so 3 lies just past the end; an index outside the range
    // gives an equal preview back.
    EXPECT_EQ(preview.applyingCommaSplit(3), preview);
    EXPECT_EQ(preview.applyingCommaSplit(-1), preview);
}

TEST(ContactCommaSplitTest, NamesTheNewColumnsAlsoWithoutAHeaderRow)
{
    const ContactFilePreview preview =
        ContactFilePreview::fromSourceRows({{u"Berg, Åsa"_s, u"a@x.se"_s}, {u"Ek, Bo"_s, u"b@x.se"_s}}, 0, false);
    const ContactFilePreview split = preview.applyingCommaSplit(0);
    // Generated names follow the position: the old second column now stands third and becomes
    // "Kolumn 3".
    EXPECT_EQ(split.headers, (QStringList{u"Kolumn 1 (1)"_s, u"Kolumn 1 (2)"_s, u"Kolumn 3"_s}));
    EXPECT_EQ(split.rows.size(), 2);
    EXPECT_EQ(split.rows.at(1).toStringList(), (QStringList{u"Ek"_s, u"Bo"_s, u"b@x.se"_s}));
}

} // namespace
