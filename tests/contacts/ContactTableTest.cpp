#include "contacts/ContactTable.h"
#include "ContactFileTestSupport.h"
#include "contacts/ContactFilePreview.h"
#include "contacts/DelimitedText.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// Whether the cell is a view into the text the table was parsed from.
bool liesIn(QStringView cell, const QChar *start, qsizetype length)
{
    return cell.data() >= start && cell.data() + cell.size() <= start + length;
}

TEST(ContactTableTest, ParsedCellsAreStretchesOfTheTextQuotedOnesJoinedInPlace)
{
    const QString text = u"Namn;\"E-post\";\"Anna \"\"Fröken\"\" Berg\"\nBo;b\"o;d\"x@y.se;\n"_s;
    const ContactTable table = parseDelimitedRows(text, u';');
    EXPECT_EQ(table.toLists(),
              (Rows{{u"Namn"_s, u"E-post"_s, u"Anna \"Fröken\" Berg"_s}, {u"Bo"_s, u"bo;dx@y.se"_s, u""_s}}));
    // The caller's text is untouched: the table joined its quoted cells in a copy of its own.
    EXPECT_EQ(text, u"Namn;\"E-post\";\"Anna \"\"Fröken\"\" Berg\"\nBo;b\"o;d\"x@y.se;\n"_s);
    const QChar *const start = table.at(0).at(0).data();
    for (const ContactTableRow row : table) {
        for (const QStringView cell : row)
            EXPECT_TRUE(cell.isEmpty() || liesIn(cell, start, text.size()));
    }
}

TEST(ContactTableTest, CleanedRowsBelowTheHeaderShareTheSourceText)
{
    const QString text = u"\uFEFFNamn;E-post\n Anna ;a@x.se\nB\uFEFFo\uFEFF ;b@x.se\n"_s;
    const ContactTable source = parseDelimitedRows(text, u';');
    const ContactFilePreview preview = makeContactFilePreview(source, 0);
    ASSERT_TRUE(preview.firstRowContainsHeaders);
    EXPECT_EQ(preview.headers, (QStringList{u"Namn"_s, u"E-post"_s}));
    EXPECT_EQ(preview.rows, (Rows{{u"Anna"_s, u"a@x.se"_s}, {u"Bo"_s, u"b@x.se"_s}}));
    EXPECT_EQ(preview.sourceRows, source);
    // Trimmed cells stay views into the file's text; only the mark inside "Bo" needed a string.
    const QChar *const start = source.at(0).at(0).data();
    EXPECT_EQ(preview.rows.at(0).at(0).data(), source.at(1).at(0).data() + 1);
    EXPECT_EQ(preview.rows.at(1).at(1).data(), source.at(2).at(1).data());
    EXPECT_FALSE(liesIn(preview.rows.at(1).at(0), start, text.size()));
}

TEST(ContactTableTest, RowsOfStringsKeepASharedStringOnceAndCompareByTheirTexts)
{
    const QString shared = QString(100'000, u'x');
    Rows rows;
    for (int r = 0; r < 50; ++r)
        rows.append({shared, QString::number(r), QString()});
    const ContactTable table(rows);
    EXPECT_EQ(table.toLists(), rows);
    EXPECT_EQ(table.at(0).at(0).data(), table.at(49).at(0).data());
    // The same cells laid out otherwise are the same table; a different cell or width is not.
    EXPECT_EQ(table, ContactTable(table.toLists()));
    EXPECT_EQ(table.mid(1, 2).toLists(), rows.mid(1, 2));
    Rows other = rows;
    other[7][1] = u"x"_s;
    EXPECT_NE(table, ContactTable(other));
    other = rows;
    other[7].append(QString());
    EXPECT_NE(table, ContactTable(other));
}

TEST(ContactTableTest, PaddingRaggedRowsAndTheCommaSplitMixStretchesWithNewTexts)
{
    const ContactTable source = parseDelimitedRows(u"Namn;E-post\n\n\"Berg, Åsa\";a@x.se;extra\nEk;b@x.se\n"_s, u';');
    const ContactFilePreview preview = makeContactFilePreview(source, 0);
    EXPECT_EQ(preview.emptyRowCount, 1);
    EXPECT_EQ(preview.sourceRows,
              (Rows{{u"Namn"_s, u"E-post"_s, u""_s},
                    {u"Berg, Åsa"_s, u"a@x.se"_s, u"extra"_s},
                    {u"Ek"_s, u"b@x.se"_s, u""_s}}));
    const ContactFilePreview split = preview.applyingCommaSplit(0);
    EXPECT_EQ(split.headers, (QStringList{u"Namn (1)"_s, u"Namn (2)"_s, u"E-post"_s, u"Kolumn 4"_s}));
    EXPECT_EQ(split.rows, (Rows{{u"Berg"_s, u"Åsa"_s, u"a@x.se"_s, u"extra"_s}, {u"Ek"_s, u""_s, u"b@x.se"_s, u""_s}}));
    // Splitting again works over a table whose texts are partly its own.
    EXPECT_EQ(split.applyingCommaSplit(0).rows.at(0).toStringList(),
              (QStringList{u"Berg"_s, u""_s, u"Åsa"_s, u"a@x.se"_s, u"extra"_s}));
}

} // namespace
