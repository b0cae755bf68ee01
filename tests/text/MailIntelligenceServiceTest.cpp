/*
 * Runs draft requests through MailIntelligence against a scripted language model and checks how
 * each one ends: with a cleaned suggestion, with one of the service's errors, or as cancelled. The
 * fixture's draft() builds a service over the shared fake model and starts a request, and
 * outcomeOf() runs the task to its end and sorts the result into an Outcome. Tests script the
 * fake's answer, failure or availability first, then read back the requests and the session count
 * it recorded.
 */
#include "text/MailIntelligence.h"

#include "platform/UnavailableLanguageModel.h"
#include "support/FakeLanguageModel.h"
#include "support/SwedishLocale.h"
#include "text/GeneratedMailDraft.h"
#include "text/MailIntelligenceError.h"

#include <QCoroTask>
#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Kind = MailIntelligenceError::Kind;
using AvailabilityKind = MailIntelligenceAvailability::Kind;

// What one draft request came to.
struct Outcome
{
    // At most one of the three fields is set, because a task ends either with a value or with one
    // exception.
    std::optional<MailDraftSuggestion> suggestion;
    std::optional<MailIntelligenceError> error;
    bool cancelled = false;
};

// QCoro::waitFor() never returns when the task throws, so errors are caught in a coroutine here.
Outcome outcomeOf(QCoro::Task<MailDraftSuggestion> task)
{
    Outcome outcome;
    // The coroutine reaches its captures through the lambda object, a temporary that lives until
    // the end of this statement. waitFor() therefore has to finish within the same expression;
    // storing the task and waiting later would leave the captures dangling.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            // Awaiting rethrows whatever ended the task. If the service gains another exception
            // type, it needs a catch here, since one that escapes brings back the situation
            // described above.
            outcome.suggestion = co_await task;
        } catch (const MailIntelligenceError &error) {
            outcome.error = error;
        } catch (const TaskCancelled &) {
            outcome.cancelled = true;
        }
    }());
    return outcome;
}

class MailIntelligenceServiceTest : public ::testing::Test
{
protected:
    // The defaults suit a test that only cares about the brief: Swedish, one allowed token and a
    // cancellation nobody triggers. Passing {} for the list means no variables at all, not the
    // default list.
    QCoro::Task<MailDraftSuggestion> draft(const QString &brief, const QString &languageCode = u"sv"_s,
                                           const QStringList &allowed = {u"{{Förnamn}}"_s},
                                           CancellationToken cancellation = {})
    {
        // The service is a temporary and is gone when draft() returns, even if the task is still
        // waiting for an answer. Tests that hold answers back depend on the task not needing the
        // service any more.
        return MailIntelligence(m_model).generateDraft(brief, languageCode, MailDraftTone::warmProfessional,
                                                       MailDraftLength::medium, allowed, cancellation);
    }

    // Languages are named in the user's locale.
    SwedishLocale m_locale;
    // Shared, so that a test can go on scripting and inspecting the same fake after the service
    // built over it is gone. Each test has its own fixture and so its own fake.
    std::shared_ptr<FakeLanguageModel> m_model = std::make_shared<FakeLanguageModel>();
};

} // namespace

TEST_F(MailIntelligenceServiceTest, SendsTheBriefWithInstructionsAndSchemaAndReturnsTheCheckedDraft)
{
    // The subject is padded and the body ends in a closing phrase with a name, so the expected
    // suggestion differs from the raw answer in both fields.
    m_model->answerWith(u"  Välkommen till oss  "_s, u"Hej {{Förnamn}}!\n\nVälkommen.\nMed vänlig hälsning\nAnna"_s);
    const Outcome outcome = outcomeOf(draft(u"\n  Välkomna nya kunder \n"_s));

    ASSERT_TRUE(outcome.suggestion.has_value());
    EXPECT_EQ(*outcome.suggestion, (MailDraftSuggestion{u"Välkommen till oss"_s, u"Hej {{Förnamn}}!\n\nVälkommen."_s}));
    ASSERT_EQ(m_model->requests().size(), 1);
    const FakeLanguageModel::Request &request = m_model->requests().constFirst();
    // The brief arrives trimmed, on a line of its own between the tags. The rules for writing
    // travel separately in the instructions.
    EXPECT_EQ(request.prompt, u"<user_brief>\nVälkomna nya kunder\n</user_brief>"_s);
    EXPECT_EQ(request.schema, GeneratedMailDraft::schema());
    // Compared with the builder's own result, so this only holds that language, tone, length and
    // allowed tokens are passed on. The wording itself is pinned in MailIntelligenceTest.
    EXPECT_EQ(request.instructions,
              MailIntelligence::instructions(u"sv"_s, MailDraftTone::warmProfessional, MailDraftLength::medium,
                                             u"{{Förnamn}}"_s));
}

TEST_F(MailIntelligenceServiceTest, EachDraftHasASessionOfItsOwnAndListsTheVariablesInOrder)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    outcomeOf(draft(u"Ett"_s, u"en"_s, {u"{{Name}}"_s, u"{{Company}}"_s}));
    outcomeOf(draft(u"Två"_s, u"en"_s, {}));

    // Two drafts must make two sessions, so the second does not run in the one that saw the first
    // brief.
    EXPECT_EQ(m_model->sessionsMade(), 2);
    ASSERT_EQ(m_model->requests().size(), 2);
    // The line breaks on both sides make this a match of the whole line: tokens joined by a comma
    // and a space, in the caller's order. An empty list is replaced by a sentence, as checked
    // next.
    EXPECT_TRUE(m_model->requests().at(0).instructions.contains(
        u"\nAvailable mail-merge variables are: {{Name}}, {{Company}}\n"_s));
    EXPECT_TRUE(m_model->requests().at(1).instructions.contains(
        u"\nAvailable mail-merge variables are: No variables are available.\n"_s));
}

TEST_F(MailIntelligenceServiceTest, ChecksTheBriefBeforeAskingWhetherTheModelIsThere)
{
    // The brief is checked even where there is no model at all.
    m_model->offeredBySystem = false;
    // Both obstacles are set at once. The last case expects requiresMacOS26, so the system check
    // must come before the model's own reason.
    m_model->modelAvailability = LanguageModel::Availability::deviceNotEligible;
    // 2003 units as typed, 2000 after trimming, so it passes only if the length is measured on the
    // trimmed brief.
    const QString longest = u"  "_s + QString(2000, u'a') + u"\n"_s;
    struct Case
    {
        const char *name;
        QString brief;
        MailIntelligenceError expected;
    };
    const Case cases[] = {
        {"empty", u""_s, MailIntelligenceError(Kind::emptyBrief)},
        {"only spaces and line breaks", u" \n\t\u2028 "_s, MailIntelligenceError(Kind::emptyBrief)},
        {"2001 characters", QString(2001, u'a'), MailIntelligenceError(Kind::briefTooLong)},
        {"2000 characters after trimming passes on to the system check", longest,
         MailIntelligenceError::unavailable(MailIntelligenceAvailability::of(AvailabilityKind::requiresMacOS26))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = outcomeOf(draft(c.brief));
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(*outcome.error, c.expected);
    }
    EXPECT_EQ(m_model->sessionsMade(), 0);
}

TEST_F(MailIntelligenceServiceTest, ABriefOfTheLongestLengthIsDrafted)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    // Counted as a person counts: 2000 accented letters written decomposed are 4000 units.
    EXPECT_TRUE(outcomeOf(draft(u"e\u0301"_s.repeated(2000))).suggestion.has_value());
    // One letter more is 4002 units but 2001 characters, the first length that is refused.
    EXPECT_EQ(*outcomeOf(draft(u"e\u0301"_s.repeated(2001))).error, MailIntelligenceError(Kind::briefTooLong));
}

TEST_F(MailIntelligenceServiceTest, AnUnavailableModelGivesItsReasonAndIsNotAsked)
{
    using Availability = LanguageModel::Availability;
    struct Case
    {
        const char *name;
        Availability availability;
        AvailabilityKind expected;
        QString description;
    };
    // otherReason shares its kind and text with modelNotReady, so a reason without a mapping of
    // its own reads as one to retry later.
    const Case cases[] = {
        {"device not eligible", Availability::deviceNotEligible, AvailabilityKind::deviceNotEligible,
         u"Den här Macen kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte."_s},
        {"apple intelligence off", Availability::appleIntelligenceNotEnabled,
         AvailabilityKind::appleIntelligenceDisabled,
         u"Aktivera Apple Intelligence i Systeminställningar för att använda lokala mejlförslag."_s},
        {"model not ready", Availability::modelNotReady, AvailabilityKind::modelPreparing,
         u"Språkmodellen laddas ned eller görs klar. Försök igen senare."_s},
        {"a reason we do not know", Availability::otherReason, AvailabilityKind::modelPreparing,
         u"Språkmodellen laddas ned eller görs klar. Försök igen senare."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_model->modelAvailability = c.availability;
        // availability() and generateDraft() have to agree: the first returns the reason, the
        // second throws it wrapped in an unavailable error.
        EXPECT_EQ(MailIntelligence(m_model).availability(u"sv"_s), MailIntelligenceAvailability::of(c.expected));
        const Outcome outcome = outcomeOf(draft(u"Inbjudan"_s));
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->kind(), Kind::unavailable);
        EXPECT_EQ(outcome.error->description(), c.description);
    }
    EXPECT_EQ(m_model->sessionsMade(), 0);

    // The model is made available again so that only the system flag can cause this failure.
    m_model->modelAvailability = Availability::available;
    m_model->offeredBySystem = false;
    EXPECT_EQ(outcomeOf(draft(u"Inbjudan"_s)).error->description(),
              u"Skapa utkast kräver macOS 26. Skrivhjälp fungerar fortfarande på kompatibla Macar."_s);
}

TEST_F(MailIntelligenceServiceTest, ALanguageTheModelCannotWriteIsNamedInTheUsersLanguage)
{
    const MailIntelligence service(m_model);
    EXPECT_EQ(service.availability(u"sv_SE"_s), MailIntelligenceAvailability::of(AvailabilityKind::available));
    EXPECT_EQ(service.availability(u"de"_s), MailIntelligenceAvailability::languageUnavailableFor(u"tyska"_s));
    EXPECT_EQ(service.availability(u"qqq"_s), MailIntelligenceAvailability::languageUnavailableFor(u"QQQ"_s));

    // The region does not show in the name: de-DE is reported as tyska, just as de is above.
    const Outcome outcome = outcomeOf(draft(u"Inbjudan"_s, u"de-DE"_s));
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->description(), u"Den lokala modellen har inte stöd för tyska på den här Macen."_s);
    EXPECT_EQ(m_model->sessionsMade(), 0);
}

TEST_F(MailIntelligenceServiceTest, FailuresOfTheModelAndItsAnswersBecomeOurErrors)
{
    struct Case
    {
        const char *name;
        // The cases share one fake, so each script must replace the one before it. If a failure
        // outlived a later answerWith(), the last two cases would report generationFailed.
        std::function<void(FakeLanguageModel &)> arrange;
        Kind expected;
    };
    // The thrown int shows that catching std::exception is not enough; whatever the platform
    // throws has to end as generationFailed.
    const Case cases[] = {
        {"the platform refuses",
         [](FakeLanguageModel &model) { model.failWith(std::make_exception_ptr(std::runtime_error("refused"))); },
         Kind::generationFailed},
        {"the platform throws something that is no exception class",
         [](FakeLanguageModel &model) { model.failWith(std::make_exception_ptr(42)); }, Kind::generationFailed},
        {"a property is missing",
         [](FakeLanguageModel &model) {
             // An answer without a body property counts as a failed generation, while a body that
             // is present but blank is invalidOutput.
             model.answerWith(GeneratedContent{{u"subject"_s, u"Ämne"_s}});
         },
         Kind::generationFailed},
        {"an empty body", [](FakeLanguageModel &model) { model.answerWith(u"Ämne"_s, u"  \n"_s); },
         Kind::invalidOutput},
        {"a variable outside the list",
         [](FakeLanguageModel &model) { model.answerWith(u"Ämne"_s, u"Hej {{Efternamn}}"_s); }, Kind::unsafeVariables},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*m_model);
        const Outcome outcome = outcomeOf(draft(u"Inbjudan"_s));
        EXPECT_FALSE(outcome.suggestion.has_value());
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->kind(), c.expected);
    }
}

TEST_F(MailIntelligenceServiceTest, AnAnswerArrivingAfterCancellationIsDropped)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    // Must come before the draft is started, or the task could finish before it is cancelled.
    m_model->holdAnswers();
    CancellationToken cancellation;
    QCoro::Task<MailDraftSuggestion> pending = draft(u"Inbjudan"_s, u"sv"_s, {}, cancellation);
    ASSERT_EQ(m_model->requests().size(), 1) << "the request was made before the answer is awaited";

    // Cancelling before the release means that an answer is there when the task goes on, so the
    // token has to be looked at after the wait as well. draft() took the token by value, so its
    // copies must share one state.
    cancellation.cancel();
    m_model->releaseAnswers();
    const Outcome outcome = outcomeOf(std::move(pending));
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.suggestion.has_value());
    EXPECT_FALSE(outcome.error.has_value());
}

TEST_F(MailIntelligenceServiceTest, TheServiceMayGoWhileItsDraftIsUnderWay)
{
    m_model->answerWith(u"Ämne"_s, u"Text"_s);
    m_model->holdAnswers();
    // From here on m_model is null and draft() can't be used; the local pointer keeps the fake
    // reachable for the release.
    auto model = std::exchange(m_model, nullptr);
    // The service is destroyed when this lambda returns, while the answer is still held back. The
    // task must therefore keep what it needs after the wait itself and not read it through the
    // service.
    QCoro::Task<MailDraftSuggestion> pending = [&] {
        const MailIntelligence service(model);
        return service.generateDraft(u"Inbjudan"_s, u"sv"_s, MailDraftTone::formal, MailDraftLength::short_, {});
    }();
    model->releaseAnswers();
    EXPECT_EQ(outcomeOf(std::move(pending)).suggestion, (MailDraftSuggestion{u"Ämne"_s, u"Text"_s}));
}

TEST_F(MailIntelligenceServiceTest, ThisPlatformsModelSaysTheDeviceCannotDraft)
{
    const MailIntelligence service(std::make_shared<UnavailableLanguageModel>());
    EXPECT_EQ(service.availability(u"sv"_s), MailIntelligenceAvailability::of(AvailabilityKind::deviceNotEligible));
    const Outcome outcome =
        outcomeOf(service.generateDraft(u"Inbjudan"_s, u"sv"_s, MailDraftTone::formal, MailDraftLength::short_, {}));
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(
        *outcome.error,
        MailIntelligenceError::unavailable(MailIntelligenceAvailability::of(AvailabilityKind::deviceNotEligible)));
}
