/*
 * Turns a user's brief into a checked mail draft. generateDraft turns away unusable briefs and
 * unavailable models, builds instructions in Swedish or English, sends the brief to a new session
 * and waits for structured content. validatedSuggestion then cuts the body at a closing phrase,
 * measures both texts and compares their tokens with the allowed list, so a caller gets a whole
 * draft or an exception. The only member state is the shared model pointer, which the coroutine
 * copies before it suspends.
 */
#include "text/MailIntelligence.h"

#include "foundation/TextRules.h"
#include "model/CampaignLanguage.h"
#include "text/GeneratedMailDraft.h"
#include "text/MailIntelligenceError.h"
#include "text/MailMergeTokens.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Compared with folded lines, hence written without accents and in lower case. "med vanliga
// halsningar" is deliberately absent: that greeting may close a paragraph the user wants.
const QStringView closingPhrases[] = {
    u"med vanlig halsning", u"vanliga halsningar", u"basta halsningar", u"halsningar",
    u"kind regards",        u"best regards",       u"regards",          u"sincerely",
};

// Both callers pass a code that has already been through CampaignLanguage::normalizedCode.
QString languageNameOf(const QString &normalizedCode)
{
    return CampaignLanguage::localizedName(normalizedCode, QLocale());
}

// The titles are written for display with a capital first letter, so they are lower-cased to fit
// inside the sentence: "Kort" gives "brödtexten ska vara kort."
QString swedishInstructions(MailDraftTone tone, MailDraftLength length, const QString &variables)
{
    // A comma ends one instruction. Neighbouring literals without a comma are joined into one
    // string, so a stray comma between them would split a sentence over two lines.
    const QStringList lines{
        u"Du skapar redigerbara personliga affärsmejl som en människa alltid granskar. Svara endast på svenska."_s,
        u"Tonen ska vara "_s + title(tone).toLower() + u" och brödtexten ska vara "_s + title(length).toLower()
            + u"."_s,
        u"Användarens beskrivning är den enda faktakällan. Dra aldrig slutsatser om ett mötes innehåll, resultat, "
        u"överenskommelser, stämning eller nästa steg om det inte uttryckligen står i beskrivningen."_s,
        u"Hitta aldrig på namn, företag, priser, löften, datum, fakta eller kontaktuppgifter."_s,
        u"Avsluta med den efterfrågade uppmaningen. Lägg aldrig till avslutningsfras, avsändarnamn, signatur eller "
        u"kontaktuppgifter; Kestrelay lägger till rätt signatur separat."_s,
        u"Tillgängliga kopplingsvariabler är: "_s + variables,
        u"Variabler är skyddad bokstavlig text. Använd bara en exakt variabel när den passar naturligt i en mening "
        u"som beskrivningen efterfrågar. Lägg aldrig till en lista med variabler och ändra aldrig stavning eller "
        u"klamrar."_s,
        u"Returnera endast en redigerbar ämnesrad och brödtext utan analys eller formateringskod."_s,
    };
    return lines.join(u'\n');
}

// Unlike the Swedish text, this one has to name the language to write in, because the instructions
// themselves are in English. With the phrases "warm, helpful, and professional" and "about 60–100
// words", the third line reads "Use a warm, helpful, and professional tone and a body of about
// 60–100 words."
QString englishInstructions(const QString &normalizedCode, MailDraftTone tone, MailDraftLength length,
                            const QString &variables)
{
    const QStringList lines{
        u"You create editable one-to-one business email drafts for a human to review."_s,
        u"Write every user-visible word in "_s + languageNameOf(normalizedCode) + u"."_s,
        u"Use a "_s + instructionPhrase(tone) + u" tone and a body of "_s + instructionPhrase(length) + u"."_s,
        u"The user's brief is the only source of facts. Never infer the content, outcome, agreement, mood, or next "
        u"steps of a meeting unless the brief states them."_s,
        u"Never invent names, companies, prices, promises, dates, facts, or contact details."_s,
        u"End with the requested call to action. Do not add a sign-off, sender name, signature, contact details, or a "
        u"closing greeting; Kestrelay appends the selected sender's signature separately."_s,
        u"Available mail-merge variables are: "_s + variables,
        u"Variables are literal protected text. Use only those exact variables when they fit naturally into a "
        u"sentence requested by the brief. Never append a list of variables and never alter their spelling or "
        u"braces."_s,
        u"Return only an editable subject and body. Do not include analysis or formatting markup."_s,
    };
    return lines.join(u'\n');
}

// A matching beginning is enough, so "Best regards, the team" counts as a closing. "Med vänliga
// hälsningar" does not: after "med vanlig" it has an "a" where the phrase has a space, and
// "vanliga halsningar" is not at its start.
bool startsWithClosingPhrase(QStringView line)
{
    const QString key = fold(line);
    for (QStringView phrase : closingPhrases) {
        if (key.startsWith(phrase))
            return true;
    }
    return false;
}

// With an empty allowed list this is false for every token, so a draft made without variables
// fails as soon as it contains one.
bool isAllowedToken(const QString &token, const QStringList &allowedTokens)
{
    for (const QString &allowed : allowedTokens) {
        if (nfcEqual(token, allowed))
            return true;
    }
    return false;
}

} // namespace

// The model must not be null; the methods that use it dereference it without a check.
MailIntelligence::MailIntelligence(std::shared_ptr<LanguageModel> model)
    : m_model(std::move(model))
{}

MailIntelligenceAvailability MailIntelligence::availability(const QString &languageCode) const
{
    // The model's state is judged before the language. There is no default label: a state without
    // its own case would go on to the language check as if the model were available, so a new
    // enumerator needs a case here.
    switch (m_model->availability()) {
    case LanguageModel::Availability::available:
        break;
    case LanguageModel::Availability::deviceNotEligible:
        return MailIntelligenceAvailability::of(MailIntelligenceAvailability::Kind::deviceNotEligible);
    case LanguageModel::Availability::appleIntelligenceNotEnabled:
        return MailIntelligenceAvailability::of(MailIntelligenceAvailability::Kind::appleIntelligenceDisabled);
    // An unspecified reason shares the answer for a model being prepared, whose message asks the
    // user to try again later.
    case LanguageModel::Availability::modelNotReady:
    case LanguageModel::Availability::otherReason:
        return MailIntelligenceAvailability::of(MailIntelligenceAvailability::Kind::modelPreparing);
    }
    const QString code = CampaignLanguage::normalizedCode(languageCode);
    if (m_model->supportsLocale(QLocale(code)))
        return MailIntelligenceAvailability::of(MailIntelligenceAvailability::Kind::available);
    return MailIntelligenceAvailability::languageUnavailableFor(languageNameOf(code));
}

// The parameters are values because the coroutine outlives the call expression, and references
// could dangle after the suspension. Exceptions, including those for a bad brief, are stored in
// the task and surface when it is awaited.
QCoro::Task<MailDraftSuggestion> MailIntelligence::generateDraft(QString brief, QString languageCode,
                                                                 MailDraftTone tone, MailDraftLength length,
                                                                 QStringList allowedTokens,
                                                                 CancellationToken cancellation) const
{
    // Taken before the first suspension: the service object may be gone when the answer comes.
    const std::shared_ptr<LanguageModel> model = m_model;
    const QString trimmedBrief = trimmed(brief);
    if (trimmedBrief.isEmpty())
        throw MailIntelligenceError(MailIntelligenceError::Kind::emptyBrief);
    // Exactly 2000 characters pass and 2001 fail. White space around the brief does not count,
    // since the trimmed text is measured.
    if (graphemeCount(trimmedBrief) > maximumBriefLength)
        throw MailIntelligenceError(MailIntelligenceError::Kind::briefTooLong);
    if (!model->isOfferedBySystem())
        throw MailIntelligenceError::unavailable(
            MailIntelligenceAvailability::of(MailIntelligenceAvailability::Kind::requiresMacOS26));
    // This is the last use of the service object itself; what follows the await relies on locals,
    // parameters and static methods.
    const MailIntelligenceAvailability available = availability(languageCode);
    if (!available.isAvailable())
        throw MailIntelligenceError::unavailable(available);

    // The variables are named in English in both instruction languages.
    const QString variables = allowedTokens.isEmpty() ? u"No variables are available."_s : allowedTokens.join(u", "_s);
    // Each call has its own session, held in the coroutine frame so that it stays alive across the
    // await.
    const std::unique_ptr<LanguageModelSession> session =
        model->makeSession(instructions(languageCode, tone, length, variables));
    // The tags stand on lines of their own and mark for the model where the user's text begins and
    // ends.
    const QString prompt = QStringList{u"<user_brief>"_s, trimmedBrief, u"</user_brief>"_s}.join(u'\n');

    GeneratedContent content;
    // Handlers are tried in order, so the two that rethrow must come before the general one;
    // otherwise a cancellation would be reported as a failed generation. The call to respond() is
    // inside the block too, so a failure to start is treated like a failure to answer.
    try {
        QCoro::Task<GeneratedContent> response = session->respond(prompt, GeneratedMailDraft::schema(), cancellation);
        content = co_await response;
    } catch (const TaskCancelled &) {
        throw;
    } catch (const MailIntelligenceError &) {
        throw;
    } catch (...) {
        // The platform's own text (a refusal, an exceeded context) is not for the user.
        throw MailIntelligenceError(MailIntelligenceError::Kind::generationFailed);
    }
    // The answer may arrive normally although cancellation was raised in the meantime, so the flag
    // is read once more before the content is used.
    if (cancellation.isCancelled())
        throw TaskCancelled();
    const std::optional<GeneratedMailDraft> draft = GeneratedMailDraft::fromContent(content);
    if (!draft)
        throw MailIntelligenceError(MailIntelligenceError::Kind::generationFailed);
    // The draft is held to the same token list that the instructions named.
    co_return validatedSuggestion(draft->subject, draft->body, allowedTokens);
}

QString MailIntelligence::instructions(const QString &languageCode, MailDraftTone tone, MailDraftLength length,
                                       const QString &variables)
{
    const QString code = CampaignLanguage::normalizedCode(languageCode);
    if (code == u"sv"_s)
        return swedishInstructions(tone, length, variables);
    return englishInstructions(code, tone, length, variables);
}

// Limits apply to the cleaned texts: a body that is too long only because of its signature can
// pass, while one that is nothing but a closing becomes empty and fails.
MailDraftSuggestion MailIntelligence::validatedSuggestion(const QString &subject, const QString &body,
                                                          const QStringList &allowedTokens)
{
    const QString trimmedSubject = trimmed(subject);
    const QString cleaned = cleanedBody(body);
    if (trimmedSubject.isEmpty() || graphemeCount(trimmedSubject) > maximumSubjectLength || cleaned.isEmpty()
        || graphemeCount(cleaned) > maximumBodyLength)
        throw MailIntelligenceError(MailIntelligenceError::Kind::invalidOutput);
    // Tokens below the cut are not judged, since the search covers the cleaned body. A line feed
    // may be part of a key, so braces opened in the subject and closed in the body are found as
    // one token.
    const QStringList tokens = tokenStrings(QString(trimmedSubject + u'\n' + cleaned));
    for (const QString &token : tokens) {
        if (!isAllowedToken(token, allowedTokens))
            throw MailIntelligenceError(MailIntelligenceError::Kind::unsafeVariables);
    }
    return {trimmedSubject, cleaned};
}

QString MailIntelligence::cleanedBody(QStringView body)
{
    QStringList kept;
    qsizetype lineStart = 0;
    // The index runs one past the last character so that a final line without a line break is
    // handled too. In "Hej\nRegards", of size 11, index 3 ends "Hej" and index 11 ends "Regards",
    // which stops the loop and leaves "Hej".
    for (qsizetype i = 0; i <= body.size(); ++i) {
        if (i < body.size() && !isLineBreak(body.at(i)))
            continue;
        const QStringView line = body.mid(lineStart, i - lineStart);
        if (startsWithClosingPhrase(line))
            break;
        kept.append(line.toString());
        lineStart = i + 1;
    }
    // Trimming also removes the blank lines that stood between the text and the closing.
    return trimmed(kept.join(u'\n'));
}

} // namespace kestrelay
