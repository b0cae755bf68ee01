/*
 * Pins the parts of drafting that need no model: the instruction text, the cleaning and validation
 * of an answer, the tone and length choices, the schema, and the messages the user reads. Texts go
 * straight into static functions of MailIntelligence, mostly through tables of named cases.
 * Validation cleans the body before it applies its limits and token check, so the cleaning cases
 * also decide what validation gets to see. Expected texts are written out in full, so a change of
 * wording has to be made here too.
 */
#include "text/MailIntelligence.h"

#include "support/SwedishLocale.h"
#include "text/GeneratedMailDraft.h"
#include "text/MailDraftChoices.h"
#include "text/MailIntelligenceAvailability.h"
#include "text/MailIntelligenceError.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The language names in the instructions are those of the user's locale.
class MailIntelligenceTest : public ::testing::Test
{
    // Nothing reads this member; it only has to live as long as the test, so that languages come
    // out as tyska and engelska whatever the machine's own locale is.
    SwedishLocale m_locale;
};

// Reduces a validation to the kind of its failure, with nullopt meaning that both texts were
// accepted. The suggestion is dropped, and an exception of another type is left to fail the test.
std::optional<MailIntelligenceError::Kind> failureOf(const QString &subject, const QString &body,
                                                     const QStringList &allowed)
{
    try {
        MailIntelligence::validatedSuggestion(subject, body, allowed);
    } catch (const MailIntelligenceError &error) {
        return error.kind();
    }
    return std::nullopt;
}

} // namespace

TEST(MailDraftChoicesTest, ToneAndLengthHaveTheirIdentifiersTitlesAndEnglishPhrases)
{
    struct ToneCase
    {
        MailDraftTone tone;
        QString identifier, title, phrase;
    };
    const ToneCase tones[] = {
        {MailDraftTone::warmProfessional, u"warmProfessional"_s, u"Varm och professionell"_s,
         u"warm, helpful, and professional"_s},
        {MailDraftTone::personal, u"personal"_s, u"Personlig"_s, u"personal, natural, and respectful"_s},
        {MailDraftTone::concise, u"concise"_s, u"Kort och rak"_s, u"concise, direct, and easy to scan"_s},
        {MailDraftTone::formal, u"formal"_s, u"Formell"_s, u"formal, precise, and professional"_s},
    };
    // Has to stop the test, since the loop runs to the size of allMailDraftTones and indexes this
    // table. A tone added there without a row here would otherwise be read past the end.
    ASSERT_EQ(std::size(tones), allMailDraftTones.size());
    for (std::size_t i = 0; i < allMailDraftTones.size(); ++i) {
        const ToneCase &c = tones[i];
        SCOPED_TRACE(c.identifier.toStdString());
        EXPECT_EQ(allMailDraftTones[i], c.tone) << "cases keep their order";
        EXPECT_EQ(identifier(c.tone), c.identifier);
        // The way back from the identifier must give the same tone, so two tones can't share one
        // identifier.
        EXPECT_EQ(mailDraftToneFromIdentifier(c.identifier), c.tone);
        EXPECT_EQ(title(c.tone), c.title);
        EXPECT_EQ(instructionPhrase(c.tone), c.phrase);
    }

    struct LengthCase
    {
        MailDraftLength length;
        QString identifier, title, phrase;
    };
    // The enumerators short_ and long_ carry an underscore because the bare words are C++
    // keywords; their identifiers do not have it. The ranges are written with an en dash, not a
    // hyphen.
    const LengthCase lengths[] = {
        {MailDraftLength::short_, u"short"_s, u"Kort"_s, u"about 60\u2013100 words"_s},
        {MailDraftLength::medium, u"medium"_s, u"Mellan"_s, u"about 110\u2013180 words"_s},
        {MailDraftLength::long_, u"long"_s, u"Utförlig"_s, u"about 190\u2013280 words"_s},
    };
    // The same guard as for the tones: the loop below indexes this table by the size of
    // allMailDraftLengths.
    ASSERT_EQ(std::size(lengths), allMailDraftLengths.size());
    for (std::size_t i = 0; i < allMailDraftLengths.size(); ++i) {
        const LengthCase &c = lengths[i];
        SCOPED_TRACE(c.identifier.toStdString());
        EXPECT_EQ(allMailDraftLengths[i], c.length);
        EXPECT_EQ(identifier(c.length), c.identifier);
        EXPECT_EQ(mailDraftLengthFromIdentifier(c.identifier), c.length);
        EXPECT_EQ(title(c.length), c.title);
        EXPECT_EQ(instructionPhrase(c.length), c.phrase);
    }
    // Identifiers are matched exactly. A capital first letter is enough to miss, and so is the
    // enumerator's own spelling with its underscore; both give nullopt instead of a default.
    EXPECT_EQ(mailDraftToneFromIdentifier(u"WarmProfessional"), std::nullopt);
    EXPECT_EQ(mailDraftLengthFromIdentifier(u"short_"), std::nullopt);
}

TEST_F(MailIntelligenceTest, SwedishInstructionsAreTheEightSwedishLines)
{
    // The literals join into one string, so only the written \n characters break lines: seven of
    // them, eight lines. Tone and length appear as their Swedish titles in lower case, so Mellan
    // becomes mellan.
    const QString expected =
        u"Du skapar redigerbara personliga affärsmejl som en människa alltid granskar. Svara "
        u"endast på svenska.\n"
        u"Tonen ska vara varm och professionell och brödtexten ska vara mellan.\n"
        u"Användarens beskrivning är den enda faktakällan. Dra aldrig slutsatser om ett mötes "
        u"innehåll, resultat, överenskommelser, stämning eller nästa steg om det inte "
        u"uttryckligen står i beskrivningen.\n"
        u"Hitta aldrig på namn, företag, priser, löften, datum, fakta eller kontaktuppgifter.\n"
        u"Avsluta med den efterfrågade uppmaningen. Lägg aldrig till avslutningsfras, "
        u"avsändarnamn, signatur eller kontaktuppgifter; Kestrelay lägger till rätt signatur "
        u"separat.\n"
        u"Tillgängliga kopplingsvariabler är: {{Förnamn}}, {{Företag}}\n"
        u"Variabler är skyddad bokstavlig text. Använd bara en exakt variabel när den passar "
        u"naturligt i en mening som beskrivningen efterfrågar. Lägg aldrig till en lista med "
        u"variabler och ändra aldrig stavning eller klamrar.\n"
        u"Returnera endast en redigerbar ämnesrad och brödtext utan analys eller formateringskod."_s;
    // Any spelling of Swedish counts as Swedish.
    for (const QString &code : {u"sv"_s, u"sv_SE"_s, u" SV-fi "_s}) {
        // The last spelling needs the spaces trimmed, the case ignored and a hyphen accepted where
        // the one before it has an underscore. The region makes no difference to the text.
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(MailIntelligence::instructions(code, MailDraftTone::warmProfessional, MailDraftLength::medium,
                                                 u"{{Förnamn}}, {{Företag}}"_s),
                  expected);
    }
}

TEST_F(MailIntelligenceTest, OtherLanguagesGetTheNineEnglishLinesNamingTheLanguageInTheUsersLocale)
{
    // One line more than in Swedish, because the sentence about the language has a line of its own
    // here, while the Swedish text puts it at the end of its first line.
    const QString expected =
        u"You create editable one-to-one business email drafts for a human to review.\n"
        u"Write every user-visible word in tyska.\n"
        u"Use a concise, direct, and easy to scan tone and a body of about 60\u2013100 words.\n"
        u"The user's brief is the only source of facts. Never infer the content, outcome, "
        u"agreement, mood, or next steps of a meeting unless the brief states them.\n"
        u"Never invent names, companies, prices, promises, dates, facts, or contact details.\n"
        u"End with the requested call to action. Do not add a sign-off, sender name, signature, "
        u"contact details, or a closing greeting; Kestrelay appends the selected sender's "
        u"signature separately.\n"
        u"Available mail-merge variables are: No variables are available.\n"
        u"Variables are literal protected text. Use only those exact variables when they fit "
        u"naturally into a sentence requested by the brief. Never append a list of variables and "
        u"never alter their spelling or braces.\n"
        u"Return only an editable subject and body. Do not include analysis or formatting markup."_s;
    // The token list is handed over as finished text, so the sentence for an empty list comes from
    // the caller. The code de_AT is named plain tyska, without its country.
    EXPECT_EQ(MailIntelligence::instructions(u"de_AT"_s, MailDraftTone::concise, MailDraftLength::short_,
                                             u"No variables are available."_s),
              expected);
    // A code the locale data cannot name is written in capitals.
    EXPECT_TRUE(MailIntelligence::instructions(u"qqq"_s, MailDraftTone::formal, MailDraftLength::long_, u""_s)
                    .contains(u"\nWrite every user-visible word in QQQ.\n"_s));
}

TEST_F(MailIntelligenceTest, EveryToneAndLengthReachesTheInstructionsOfBothLanguages)
{
    // Four tones times three lengths give twelve combinations, each built once in Swedish and once
    // in English.
    for (MailDraftTone tone : allMailDraftTones) {
        for (MailDraftLength length : allMailDraftLengths) {
            SCOPED_TRACE(QString(identifier(tone) + u' ' + identifier(length)).toStdString());
            const QStringList swedish =
                MailIntelligence::instructions(u"sv"_s, tone, length, u"{{Namn}}"_s).split(u'\n');
            // The lines are read by position below, so a wrong count has to stop the test first.
            // The token text passed in holds no line break and can't shift them.
            ASSERT_EQ(swedish.size(), 8);
            // The Swedish text uses the titles shown to the user, in lower case, so rewording a
            // title also changes what the model is told. The English text uses instructionPhrase()
            // instead.
            EXPECT_EQ(swedish.at(1),
                      u"Tonen ska vara "_s + title(tone).toLower() + u" och brödtexten ska vara "_s
                          + title(length).toLower() + u"."_s);
            const QStringList english =
                MailIntelligence::instructions(u"en"_s, tone, length, u"{{Name}}"_s).split(u'\n');
            ASSERT_EQ(english.size(), 9);
            // English takes the general text like every language other than Swedish, so it too is
            // named in the user's locale.
            EXPECT_EQ(english.at(1), u"Write every user-visible word in engelska."_s);
            EXPECT_EQ(english.at(2),
                      u"Use a "_s + instructionPhrase(tone) + u" tone and a body of "_s + instructionPhrase(length)
                          + u"."_s);
            EXPECT_EQ(english.at(6), u"Available mail-merge variables are: {{Name}}"_s);
        }
    }
}

// A line counts as a closing when it begins with one of the phrases, whatever its case and after
// any leading spaces. That line and all that follows it are dropped, and the rest is trimmed.
TEST_F(MailIntelligenceTest, CleaningCutsAtTheFirstClosingAndKeepsTheRest)
{
    struct Case
    {
        const char *name;
        QString body;
        QString expected;
    };
    // "Med vänliga hälsningar" holds a closing phrase, but not at the start of the line, so it
    // stays. "Rad ett\r\nRad två\r\n" splits into "Rad ett", an empty line, "Rad två" and two
    // empty ends; joined with \n and trimmed, only the inner empty line is left. Ordinary text
    // after a closing is lost as well, as "Mer text" shows.
    const Case cases[] = {
        {"med vänlig hälsning and the name below it go", u"Hej!\n\nVi ses på fredag.\nMed vänlig hälsning\nAnna"_s,
         u"Hej!\n\nVi ses på fredag."_s},
        {"vänliga hälsningar", u"Text\nVänliga hälsningar, Anna"_s, u"Text"_s},
        {"bästa hälsningar", u"Text\nBÄSTA HÄLSNINGAR"_s, u"Text"_s},
        {"hälsningar", u"Text\n  Hälsningar från oss alla"_s, u"Text"_s},
        {"kind regards", u"Text\nKind regards,\nAnna"_s, u"Text"_s},
        {"best regards", u"Text\nbest regards"_s, u"Text"_s},
        {"regards with punctuation", u"Text\nRegards!\nAnna"_s, u"Text"_s},
        {"sincerely", u"Text\nSINCERELY yours"_s, u"Text"_s},
        {"the first closing ends the body, later text goes too",
         u"Första stycket.\nBest regards\nMer text\nMed vänlig hälsning"_s, u"Första stycket."_s},
        {"med vänliga hälsningar is not a closing phrase", u"Text\nMed vänliga hälsningar,\nAnna"_s,
         u"Text\nMed vänliga hälsningar,\nAnna"_s},
        {"a closing phrase in the middle of a line stays", u"Skicka dina hälsningar till teamet.\nKlart"_s,
         u"Skicka dina hälsningar till teamet.\nKlart"_s},
        {"vänligen återkom stays", u"Vänligen återkom senast fredag."_s, u"Vänligen återkom senast fredag."_s},
        {"a body that opens with a closing becomes empty", u"Hälsningar\nAnna"_s, u""_s},
        {"each CR and LF ends a line, so CR LF leaves an empty line", u"Rad ett\r\nRad två\r\n"_s,
         u"Rad ett\n\nRad två"_s},
        {"every line break the platform knows splits", u"A\u2028B\u2029C\u0085D\u000bE\u000cF"_s,
         u"A\nB\nC\nD\nE\nF"_s},
        {"surrounding blank lines and spaces are trimmed", u"\n\n  Hej  \n\n"_s, u"Hej"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleaning may return an empty string without failing; it is validation that refuses an
        // empty body.
        EXPECT_EQ(MailIntelligence::cleanedBody(c.body), c.expected);
    }
}

TEST_F(MailIntelligenceTest, ValidationTrimsTheSubjectAndBoundsBothTexts)
{
    // Both texts change on the way through: the subject loses its outer spaces and line break, the
    // body its closing and the name below it.
    const MailDraftSuggestion suggestion =
        MailIntelligence::validatedSuggestion(u"  Välkommen \n"_s, u"Hej!\nVälkommen.\nBest regards\nAnna"_s, {});
    EXPECT_EQ(suggestion, (MailDraftSuggestion{u"Välkommen"_s, u"Hej!\nVälkommen."_s}));

    struct Case
    {
        const char *name;
        QString subject;
        QString body;
        // No value means that the texts must be accepted.
        std::optional<MailIntelligenceError::Kind> failure;
    };
    // A flag counts as one character: the limits are those a person sees.
    const QString flag = u"\U0001F1F8\U0001F1EA"_s;
    // Each limit is tried at its last accepted length and one above it. A flag is four UTF-16
    // units, so 200 of them are 800 units and still fit a limit of 200. The body with a closing
    // has 8025 characters before the cut and 8000 after it, so it passes only because the length
    // is taken after cleaning.
    const Case cases[] = {
        {"subject of 200 characters", QString(200, u'x'), u"Text"_s, std::nullopt},
        {"subject of 200 flags", flag.repeated(200), u"Text"_s, std::nullopt},
        {"subject of 201 characters", QString(201, u'x'), u"Text"_s, MailIntelligenceError::Kind::invalidOutput},
        {"blank subject", u" \n "_s, u"Text"_s, MailIntelligenceError::Kind::invalidOutput},
        {"body of 8000 characters", u"Ämne"_s, QString(8000, u'x'), std::nullopt},
        {"body of 8001 characters", u"Ämne"_s, QString(8001, u'x'), MailIntelligenceError::Kind::invalidOutput},
        {"body over the limit only before its closing is cut", u"Ämne"_s,
         QString(8000, u'x') + u"\nMed vänlig hälsning\nAnna"_s, std::nullopt},
        {"body that is only a closing", u"Ämne"_s, u"Hälsningar\nAnna"_s, MailIntelligenceError::Kind::invalidOutput},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // These texts hold no tokens, so the empty list can't cause a failure and only the bounds
        // are tested.
        EXPECT_EQ(failureOf(c.subject, c.body, {}), c.failure);
    }
}

TEST_F(MailIntelligenceTest, ValidationAcceptsOnlyTheAllowedTokensAsWritten)
{
    // Tokens are compared whole, braces included, so the list holds them just as they stand in a
    // text.
    const QStringList allowed{u"{{Name}}"_s, u"{{Company}}"_s};
    struct Case
    {
        const char *name;
        QString subject;
        QString body;
        QStringList allowed;
        std::optional<MailIntelligenceError::Kind> failure;
    };
    // The token in the cut closing passes because the check sees the cleaned body. "{{Na" and
    // "me}}" would spell the allowed {{Name}} if subject and body were simply glued together, so
    // the expected failure also guards how the two are combined. In the last case o followed by
    // U+0308 has to equal ö, which a plain QString comparison denies, as it compares code units.
    const Case cases[] = {
        {"allowed tokens in subject and body", u"Till {{Company}}"_s, u"Hej {{Name}}!"_s, allowed, std::nullopt},
        {"no tokens at all", u"Hej"_s, u"Text"_s, {}, std::nullopt},
        {"spaces inside the braces change the token", u"Hej"_s, u"Hej {{ Name }}!"_s, allowed,
         MailIntelligenceError::Kind::unsafeVariables},
        {"another case changes the token", u"Hej {{name}}"_s, u"Text"_s, allowed,
         MailIntelligenceError::Kind::unsafeVariables},
        {"a token that is not allowed", u"Hej"_s, u"Hej {{Förnamn}}"_s, allowed,
         MailIntelligenceError::Kind::unsafeVariables},
        {"with no allowed tokens any token fails",
         u"Hej"_s,
         u"Hej {{Name}}"_s,
         {},
         MailIntelligenceError::Kind::unsafeVariables},
        {"a token in a cut closing does not count", u"Hej"_s, u"Text\nBest regards\n{{Avsändare}}"_s, allowed,
         std::nullopt},
        {"a token running from the subject into the body is checked too", u"Hej {{Na"_s, u"me}}"_s, allowed,
         MailIntelligenceError::Kind::unsafeVariables},
        {"decomposed accents match the composed allowed token",
         u"Hej"_s,
         u"{{Fo\u0308retag}}"_s,
         {u"{{Företag}}"_s},
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.subject, c.body, c.allowed), c.failure);
    }
}

TEST_F(MailIntelligenceTest, AvailabilitiesAndErrorsSayWhatTheUserReads)
{
    using Kind = MailIntelligenceAvailability::Kind;
    // The language case carries a name that goes into its sentence; the other kinds have a fixed
    // text.
    const std::pair<MailIntelligenceAvailability, QString> availabilities[] = {
        {MailIntelligenceAvailability::languageUnavailableFor(u"tyska"_s),
         u"Den lokala modellen har inte stöd för tyska på den här Macen."_s},
        {MailIntelligenceAvailability::of(Kind::available),
         u"Texten bearbetas lokalt på den här Macen utan API-nyckel eller användningsavgift."_s},
        {MailIntelligenceAvailability::of(Kind::temporarilyDisabled),
         u"Apple Intelligence-funktionerna är tillfälligt avstängda i Kestrelay."_s},
        {MailIntelligenceAvailability::of(Kind::requiresMacOS26),
         u"Skapa utkast kräver macOS 26. Skrivhjälp fungerar fortfarande på kompatibla Macar."_s},
        {MailIntelligenceAvailability::of(Kind::deviceNotEligible),
         u"Den här Macen kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte."_s},
        {MailIntelligenceAvailability::of(Kind::appleIntelligenceDisabled),
         u"Aktivera Apple Intelligence i Systeminställningar för att använda lokala mejlförslag."_s},
        {MailIntelligenceAvailability::of(Kind::modelPreparing),
         u"Språkmodellen laddas ned eller görs klar. Försök igen senare."_s},
    };
    for (const auto &[availability, message] : availabilities) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(availability.message(), message);
        // The unavailable error has no wording of its own but repeats the availability's message,
        // so the user reads the same sentence whether the state was asked for or a draft failed on
        // it.
        EXPECT_EQ(MailIntelligenceError::unavailable(availability).description(), message);
    }
    // A name holding the placeholder is inserted as written.
    EXPECT_EQ(MailIntelligenceAvailability::languageUnavailableFor(u"%@"_s).message(),
              u"Den lokala modellen har inte stöd för %@ på den här Macen."_s);
    // Equality covers the language name too, not just the kind; otherwise the tests that expect a
    // certain language would pass with any.
    EXPECT_NE(MailIntelligenceAvailability::languageUnavailableFor(u"tyska"_s),
              MailIntelligenceAvailability::languageUnavailableFor(u"franska"_s));

    using Error = MailIntelligenceError::Kind;
    // The unavailable kind is not in this table, as its text depends on the availability and is
    // covered by the loop above. The 2 000 in the second text is the limit for the brief and has
    // to change together with it.
    const std::pair<Error, QString> errors[] = {
        {Error::emptyBrief, u"Beskriv först vad mejlet ska handla om."_s},
        {Error::briefTooLong, u"Beskrivningen får innehålla högst 2 000 tecken."_s},
        {Error::invalidOutput, u"Förslaget blev ofullständigt. Förtydliga beskrivningen och försök igen."_s},
        {Error::unsafeVariables, u"Förslaget innehöll en okänd eller ändrad variabel och användes därför inte."_s},
        {Error::generationFailed, u"Apple Intelligence kunde inte skapa ett förslag. Försök igen."_s},
    };
    for (const auto &[kind, description] : errors) {
        SCOPED_TRACE(description.toStdString());
        EXPECT_EQ(MailIntelligenceError(kind).description(), description);
    }
}

TEST(GeneratedMailDraftTest, AsksForSubjectThenBodyAndReadsThemByName)
{
    const GenerationSchema schema = GeneratedMailDraft::schema();
    EXPECT_EQ(schema.description, u"An editable business email draft without a signature"_s);
    // Stops the test before at() is called on an entry that isn't there.
    ASSERT_EQ(schema.properties.size(), 2);
    // The name is the key that fromContent() looks up, so the schema and the reader have to change
    // together. The order of the properties is fixed as well, subject before body.
    EXPECT_EQ(schema.properties.at(0),
              (GenerationSchemaProperty{u"subject"_s, u"A concise email subject without prefixes such as Subject"_s}));
    EXPECT_EQ(schema.properties.at(1),
              (GenerationSchemaProperty{u"body"_s, u"The complete plain-text email body without a signature"_s}));

    // The body comes first here and still lands in the right field, so the answer's order does not
    // matter.
    EXPECT_EQ(GeneratedMailDraft::fromContent({{u"body"_s, u"B"_s}, {u"subject"_s, u"S"_s}}),
              (GeneratedMailDraft{u"S"_s, u"B"_s}));
    // A missing property gives no draft at all instead of one with an empty field.
    EXPECT_EQ(GeneratedMailDraft::fromContent({{u"subject"_s, u"S"_s}}), std::nullopt);
    // Names are matched with their case, so "Subject" does not stand in for "subject".
    EXPECT_EQ(GeneratedMailDraft::fromContent({{u"Subject"_s, u"S"_s}, {u"body"_s, u"B"_s}}), std::nullopt);
}
