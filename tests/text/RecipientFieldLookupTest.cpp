/*
 * Compares two ways of reading a recipient's column: a RecipientFieldLookup asked with a
 * PreparedColumn, and Recipient::fieldValue asked with the plain name. Nine sets of fields meet 19
 * column names, 171 comparisons in all. No expected value is written down, so changing the rules
 * on one side alone makes the test fail.
 */
#include "text/RecipientFieldLookup.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The lookup must answer exactly as Recipient::fieldValue does, whichever rule decides.
TEST(RecipientFieldLookupTest, AnswersAsTheRecipientsOwnColumnLookup)
{
    // Several sets hold titles that differ only in case or accents, so both sides must pick the
    // same one. The last set has three that fold to "region", none of them spelled like the column
    // "region". It also has 😀 beside U+FF21, whose order differs between UTF-16 units and code
    // points.
    const QList<ContactFields> fieldSets{
        {},
        {{u"Förnamn"_s, u"exact"_s}, {u"fornamn"_s, u"folded"_s}},
        {{u"Fo\u0308rnamn"_s, u"decomposed"_s}, {u"FÖRNAMN"_s, u"capitals"_s}},
        {{u"First name"_s, u"English title"_s}, {u"Nombre"_s, u"Spanish title"_s}},
        {{u"company"_s, u"title in lower case"_s}, {u"Empresa"_s, u"Spanish"_s}},
        {{u"Kundnummer"_s, u""_s}, {u"Customer ID"_s, u"id"_s}},
        {{u"Customer ID"_s, u"id only"_s}},
        {{u"Eget fält"_s, u"own"_s}, {u"Custom"_s, u"custom"_s}},
        {{u"\U0001F600"_s, u"astral"_s},
         {u"\uFF21"_s, u"fullwidth"_s},
         {u"Region"_s, u"Norr"_s},
         {u"région"_s, u"Söder"_s},
         {u"REGION"_s, u"Väst"_s}},
    };
    const QStringList columns{u"Förnamn"_s,
                              u"FORNAMN"_s,
                              u"First name"_s,
                              u"Nombre"_s,
                              u"Efternamn"_s,
                              u"Företag"_s,
                              u"Company"_s,
                              u"Kundnummer"_s,
                              u"Customer number"_s,
                              u"EGET FALT"_s,
                              u"Eget fält"_s,
                              u"Custom"_s,
                              u"\U0001F600"_s,
                              u"\uFF21"_s,
                              u"region"_s,
                              u" Region "_s,
                              u"Fo\u0308rnamn"_s,
                              u"missing"_s,
                              u""_s};
    for (const ContactFields &fields : fieldSets) {
        Recipient recipient;
        recipient.fields = fields;
        // One lookup serves the whole list of columns, so an answer must not depend on the columns
        // asked before it.
        const RecipientFieldLookup lookup(recipient);
        for (const QString &column : columns) {
            // Names both the titles and the column, since a failing comparison alone shows only
            // two values.
            SCOPED_TRACE(QString(fields.keys().join(u',') + u" / "_s + column).toStdString());
            EXPECT_EQ(lookup.fieldValue(PreparedColumn::of(column)), recipient.fieldValue(column));
        }
    }
}
