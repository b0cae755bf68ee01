/*
 * Tests the model behind the message card against a real document in a store, checking both what
 * the model shows and what ends up stored. The main message goes by the campaign's own id and the
 * variants by theirs, and a selection that matches no variant means the main message. Subjects
 * pass through a draft buffer that takes precedence over the store, which is why many tests fill
 * the buffer first and then check that adding, removing, drafting or undoing treats both places
 * correctly. Languages, variables and the variant hint are covered as well.
 */
#include "views/compose/MessageCardModel.h"
#include "editor/EditorBus.h"
#include "foundation/SettingsStore.h"
#include "model/CampaignLanguage.h"
#include "platform/Announcer.h"
#include "richtext/AttributedText.h"
#include "richtext/RichTextConversion.h"
#include "support/DocumentFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Uses the default text style, so a stored body is compared through plainTextFromRTF or with bytes
// captured earlier.
QByteArray body(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

MessageVariant variant(const QString &name, const QString &subject, const QString &text)
{
    // The id is left as the default constructor made it; the fixture reads it back to address the
    // variant.
    MessageVariant v;
    v.name = name;
    v.subjectTemplate = subject;
    v.bodyRTF = body(text);
    return v;
}

// A campaign with the main message and variants B and C, in a store on a virtual clock.
class MessageCardModelTest : public DocumentFixture
{
protected:
    MessageCardModelTest()
    {
        Campaign campaign;
        campaign.title = u"Vårkampanj"_s;
        campaign.subjectTemplate = u"Hej {{Förnamn}}"_s;
        campaign.bodyRTF = body(u"Huvudtext"_s);
        campaign.languageCode = u"sv"_s;
        campaign.additionalVariants = QList<MessageVariant>{variant(u"Variant B"_s, u"Ämne B"_s, u"Text B"_s),
                                                            variant(u"Variant C"_s, u"Ämne C"_s, u"Text C"_s)};
        // Read from the local campaign, so the tests rely on the store keeping these ids. B is at
        // index 0 and C at index 1 throughout.
        m_variantB = campaign.additionalVariants->at(0).id;
        m_variantC = campaign.additionalVariants->at(1).id;
        // The campaign has to be in the store before the model is built, because the model's
        // document is opened by this id.
        m_campaignID = addCampaign(campaign);
        m_model =
            std::make_unique<MessageCardModel>(MessageCardModel::Inputs{.document = document(m_campaignID),
                                                                        .bus = m_bus,
                                                                        .settings = m_settings,
                                                                        .announcer = m_announcer,
                                                                        .preferredLanguages = QStringList{u"sv-SE"_s}});
    }

    const Campaign &stored() const { return campaign(0); }

    // The bus, announcer and settings are declared before m_model, so they are destroyed after the
    // model that was given them.
    EditorBus m_bus;
    Announcer m_announcer;
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::inMemory();
    QUuid m_campaignID;
    QUuid m_variantB;
    QUuid m_variantC;
    std::unique_ptr<MessageCardModel> m_model;
};

TEST_F(MessageCardModelTest, TheShownVariantIsTheSelectionElseTheMainMessage)
{
    // Nothing has been selected yet, and the displayed id is already the campaign's own rather
    // than empty.
    EXPECT_EQ(m_model->displayedVariantID(), m_campaignID);
    EXPECT_EQ(m_model->displayedSubject(), u"Hej {{Förnamn}}"_s);

    QSignalSpy shown(m_model.get(), &MessageCardModel::displayedVariantChanged);
    m_model->setSelectedVariantID(m_variantC);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(m_model->displayedSubject(), u"Ämne C"_s);
    EXPECT_EQ(plainTextFromRTF(m_model->displayedBody()), u"Text C"_s);

    // Nil and the campaign's id show the same message: no change is announced.
    m_model->setSelectedVariantID(std::nullopt);
    m_model->setSelectedVariantID(m_campaignID);
    // Three selections follow the spy but only two signals: one for going to C, one for going back
    // to the main message. Naming the campaign's id afterwards changes nothing on screen.
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(MessageCardModelTest, ABufferedSubjectIsShownBeforeTheStoredOne)
{
    m_model->setSelectedVariantID(m_variantB);
    // Writing to the buffer alone changes what is shown and leaves the store as it was.
    // setDisplayedSubject below updates both, and only for the shown variant.
    m_model->subjectDraftBuffer().setValue(m_variantB, u"Ämne B, nytt"_s);
    EXPECT_EQ(m_model->displayedSubject(), u"Ämne B, nytt"_s);
    EXPECT_EQ(stored().additionalVariants->at(0).subjectTemplate, u"Ämne B"_s);

    m_model->setDisplayedSubject(u"Ämne B2"_s);
    EXPECT_EQ(stored().additionalVariants->at(0).subjectTemplate, u"Ämne B2"_s);
    EXPECT_EQ(m_model->subjectDraftBuffer().value(m_variantB), u"Ämne B2"_s);
    EXPECT_EQ(stored().subjectTemplate, u"Hej {{Förnamn}}"_s);
}

TEST_F(MessageCardModelTest, AddingCopiesTheShownVariantWithItsLatestTypedSubjectAndShowsTheCopy)
{
    m_model->setSelectedVariantID(m_variantC);
    // Typed a moment ago, not handed over yet.
    m_model->subjectDraftBuffer().setValue(m_variantC, u"Ämne C, ändrat"_s);

    // Adding hands the buffered subject over to the store first and copies afterwards. Both C at
    // index 1 and the copy at index 2 therefore carry the edited subject; copying first would lose
    // the last typing in the new variant.
    m_model->addVariant();

    ASSERT_EQ(stored().additionalVariants->size(), 3);
    const MessageVariant &added = stored().additionalVariants->at(2);
    // The name continues the letters in use: after B and C comes D.
    EXPECT_EQ(added.name, u"Variant D"_s);
    EXPECT_EQ(added.subjectTemplate, u"Ämne C, ändrat"_s);
    EXPECT_EQ(plainTextFromRTF(added.bodyRTF), u"Text C"_s);
    EXPECT_EQ(stored().additionalVariants->at(1).subjectTemplate, u"Ämne C, ändrat"_s);
    EXPECT_EQ(m_model->displayedVariantID(), added.id);
    EXPECT_TRUE(m_model->canRemoveSelectedVariant());
}

TEST_F(MessageCardModelTest, RemovingDropsTheVariantAndItsBufferedSubjectAndShowsTheMainMessage)
{
    m_model->setSelectedVariantID(m_variantB);
    m_model->subjectDraftBuffer().setValue(m_variantB, u"Utkast B"_s);
    m_model->subjectDraftBuffer().setValue(m_variantC, u"Utkast C"_s);

    // Has to clear B's buffer entry along with the variant and leave C's unsent subject alone.
    m_model->removeSelectedVariant();

    ASSERT_EQ(stored().additionalVariants->size(), 1);
    EXPECT_EQ(stored().additionalVariants->at(0).id, m_variantC);
    EXPECT_FALSE(m_model->subjectDraftBuffer().value(m_variantB).has_value());
    EXPECT_EQ(m_model->subjectDraftBuffer().value(m_variantC), u"Utkast C"_s);
    EXPECT_EQ(m_model->displayedVariantID(), m_campaignID);
    EXPECT_FALSE(m_model->canRemoveSelectedVariant());
}

TEST_F(MessageCardModelTest, TheMainMessageCannotBeRemoved)
{
    // No selection and the campaign's own id both mean the main message, so removal must do
    // nothing in either case.
    for (const std::optional<QUuid> &selection : {std::optional<QUuid>(), std::optional<QUuid>(m_campaignID)}) {
        m_model->setSelectedVariantID(selection);
        EXPECT_FALSE(m_model->canRemoveSelectedVariant());
        m_model->removeSelectedVariant();
        EXPECT_EQ(stored().additionalVariants->size(), 2);
    }
}

TEST_F(MessageCardModelTest, ASelectionOfAVariantThatIsGoneFallsBackToTheMainMessage)
{
    m_model->setSelectedVariantID(m_variantC);
    // The last variant is C, the selected one. It disappears behind the model's back, as the
    // change goes directly to the store.
    m_store->updateCampaign(m_campaignID, [&](Campaign &c) { c.additionalVariants->removeLast(); });
    // The answer is already no before reconciling, since it depends on the variant existing and
    // not merely on something being selected.
    EXPECT_FALSE(m_model->canRemoveSelectedVariant());
    m_model->reconcileSelectedVariant();
    EXPECT_EQ(m_model->selectedVariantID(), m_campaignID);

    // Reconciling must leave a valid selection alone; B is still there, so it stays selected.
    m_model->setSelectedVariantID(m_variantB);
    m_model->reconcileSelectedVariant();
    EXPECT_EQ(m_model->selectedVariantID(), m_variantB);
}

TEST_F(MessageCardModelTest, TheLanguageMenuAlwaysOffersEnglishAndTheUsersLanguageAndKeepsTheCampaigns)
{
    struct Case
    {
        const char *name;
        QStringList preferred;
        QString extraLanguagesJSON;
        QString campaignLanguage;
        QStringList expectedFirst;
        QStringList alsoListed;
    };
    // The expected first entries are checked in order, the others only for being present. In the
    // English case en-GB, the extra setting and the fixed English entry all come down to en, which
    // must appear once. In the last case fr is listed only because the campaign uses it.
    const Case cases[] = {
        {"swedish user", {u"sv-SE"_s}, u"[]"_s, u"sv"_s, {u"sv"_s, u"en"_s}, {}},
        {"english user lists english once", {u"en-GB"_s}, u"[\"en\"]"_s, u"en"_s, {u"en"_s}, {}},
        {"extra languages from the settings",
         {u"sv"_s},
         u"[\"de\",\"fi\"]"_s,
         u"sv"_s,
         {u"sv"_s, u"en"_s},
         {u"de"_s, u"fi"_s}},
        {"a language removed from the settings stays while the campaign uses it",
         {u"sv"_s},
         u"[]"_s,
         u"fr"_s,
         {u"sv"_s, u"en"_s},
         {u"fr"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The extra languages are stored as the text of a JSON array. Setting and campaign are
        // both changed before the model is built.
        m_settings->setValue(QString::fromUtf16(MessageCardModel::additionalLanguagesKey), c.extraLanguagesJSON);
        m_store->updateCampaign(m_campaignID, [&](Campaign &campaign) { campaign.languageCode = c.campaignLanguage; });
        // A model for each case, because the preferred languages are given at construction. It
        // shares the campaign and settings with the fixture's own model.
        const MessageCardModel model(MessageCardModel::Inputs{.document = document(m_campaignID),
                                                              .bus = m_bus,
                                                              .settings = m_settings,
                                                              .announcer = m_announcer,
                                                              .preferredLanguages = c.preferred});
        const QStringList choices = model.languageChoices();
        EXPECT_EQ(choices.mid(0, c.expectedFirst.size()), c.expectedFirst);
        // A set drops repeats, so equal sizes mean that no language is listed twice.
        EXPECT_EQ(choices.size(), QSet<QString>(choices.cbegin(), choices.cend()).size()) << "each once";
        EXPECT_TRUE(choices.contains(u"en"_s));
        for (const QString &code : c.alsoListed)
            EXPECT_TRUE(choices.contains(code)) << code.toStdString();
        EXPECT_TRUE(choices.contains(model.campaignLanguage()));
    }
}

TEST_F(MessageCardModelTest, ChoosingALanguageStoresItNormalised)
{
    // The region is dropped before storing, so de-AT is kept as de.
    m_model->setCampaignLanguage(u"de-AT"_s);
    EXPECT_EQ(stored().languageCode, u"de"_s);
    EXPECT_EQ(m_model->campaignLanguage(), u"de"_s);

    // Without a campaign language the model falls back to the fixture's preferred sv-SE, reduced
    // to sv.
    m_store->updateCampaign(m_campaignID, [](Campaign &c) { c.languageCode.reset(); });
    EXPECT_EQ(m_model->campaignLanguage(), u"sv"_s) << "the user's language when the campaign has none";
}

TEST_F(MessageCardModelTest, TheVariableMenuListsStandardLabelsThenCustomFieldsLast)
{
    m_store->updateCampaign(m_campaignID, [](Campaign &c) {
        c.customFieldNames = QStringList{u" "_s, u"Avdelning"_s};
    });
    const QList<VariableMenuEntry> entries = m_model->variableMenuEntries();
    // The exact count catches a standard label added or removed, as well as a change in how the
    // blank field name is handled.
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.first(), (VariableMenuEntry{u"Fullständigt namn"_s, u"{{Name}}"_s}));
    // The third value marks a custom field; the standard entry above leaves it at its default.
    EXPECT_EQ(entries.last(), (VariableMenuEntry{u"Avdelning"_s, u"{{Avdelning}}"_s, true}));
    EXPECT_EQ(MessageCardModel::variableMenuTitle(u"{{Company}}"_s), u"Företag"_s);
    // A token without a label of its own is titled by its text with every pair of braces removed.
    EXPECT_EQ(MessageCardModel::variableMenuTitle(u"{{a}}{{b}}"_s), u"ab"_s);
}

TEST_F(MessageCardModelTest, AVariableGoesToTheSubjectWhenItTakesItElseToTheShownBodyOverTheBus)
{
    m_model->setSelectedVariantID(m_variantB);
    QSignalSpy posted(&m_bus, &EditorBus::tokenInsertionRequested);

    QStringList subjectInsertions;
    // Stands in for the subject field. Its return value decides the destination: true means the
    // token was taken, false sends it to the body.
    const auto subjectTakes = [&](const QString &token) {
        subjectInsertions.append(token);
        return true;
    };
    EXPECT_EQ(m_model->insertVariable(u"{{Förnamn}}"_s, subjectTakes), MessageCardModel::VariableDestination::subject);
    EXPECT_EQ(subjectInsertions, QStringList{u"{{Förnamn}}"_s});
    EXPECT_EQ(posted.size(), 0);

    EXPECT_EQ(m_model->insertVariable(u"{{Titel}}"_s, [](const QString &) { return false; }),
              MessageCardModel::VariableDestination::body);
    ASSERT_EQ(posted.size(), 1);
    // The request names the variant on show, so an editor can tell whether the token is meant for
    // it. The first index picks the signal, the second its argument.
    EXPECT_EQ(posted.at(0).at(0).value<MailTextInsertionRequest>(),
              (MailTextInsertionRequest{m_variantB, u"{{Titel}}"_s}));
}

TEST_F(MessageCardModelTest, TheVariantHintShowsWithTwoVariantsUntilDismissedForEveryCampaign)
{
    EXPECT_TRUE(m_model->showsVariantHint());
    QSignalSpy changed(m_model.get(), &MessageCardModel::variantHintChanged);
    m_model->dismissVariantHint();
    EXPECT_FALSE(m_model->showsVariantHint());
    EXPECT_GE(changed.size(), 1);

    // Takes the dismissal back, so that the hint stays hidden below only because the campaign is
    // down to a single message.
    m_settings->remove(QString::fromUtf16(MessageCardModel::variantHintDismissedKey));
    m_store->updateCampaign(m_campaignID, [](Campaign &c) { c.additionalVariants = QList<MessageVariant>(); });
    EXPECT_FALSE(m_model->showsVariantHint()) << "one message only";
    EXPECT_FALSE(m_model->hasSeveralVariants());
}

TEST_F(MessageCardModelTest, ADraftOfTheMainMessageRecordsTheCampaignIDAndTheBufferedSubject)
{
    // Buffered but not stored, so the undo snapshot has to take its subject from the buffer. The
    // store still says Hej {{Förnamn}} at this point.
    m_model->subjectDraftBuffer().setValue(m_campaignID, u"Hej {{Förnamn}}, skrivet"_s);
    // Copied by value, since stored() returns a reference and the draft is about to change the
    // campaign.
    const QByteArray mainBody = stored().bodyRTF;
    const MessageVariant variantBBefore = stored().additionalVariants->at(0);

    m_model->applyDraft({u"Inbjudan"_s, u"Välkommen!\nVi ses."_s});

    ASSERT_TRUE(m_model->lastAppliedDraft().has_value());
    EXPECT_EQ(*m_model->lastAppliedDraft(), (DraftUndoSnapshot{m_campaignID, u"Hej {{Förnamn}}, skrivet"_s, mainBody}));
    EXPECT_EQ(stored().subjectTemplate, u"Inbjudan"_s);
    EXPECT_EQ(plainTextFromRTF(stored().bodyRTF), u"Välkommen!\nVi ses."_s);
    EXPECT_EQ(stored().additionalVariants->at(0), variantBBefore);
    ASSERT_EQ(m_announcer.history().size(), 1);
    EXPECT_EQ(m_announcer.history().at(0).text,
              u"Mejlförslaget har lagts in. Det kan ångras med knappen Ångra utkast."_s);
    EXPECT_EQ(m_announcer.history().at(0).priority, AnnouncementPriority::medium);

    // Brings back the typed subject, which had never been stored before, together with the old
    // body. It also uses up the snapshot, so there is nothing left to undo.
    m_model->undoDraft();
    EXPECT_EQ(stored().subjectTemplate, u"Hej {{Förnamn}}, skrivet"_s);
    EXPECT_EQ(stored().bodyRTF, mainBody);
    EXPECT_EQ(m_model->displayedSubject(), u"Hej {{Förnamn}}, skrivet"_s);
    EXPECT_FALSE(m_model->lastAppliedDraft().has_value());
}

TEST_F(MessageCardModelTest, AfterTwoDraftsUndoRestoresTheFirstDraftInThatVariantOnly)
{
    m_model->setSelectedVariantID(m_variantC);
    m_model->applyDraft({u"Första"_s, u"Ett"_s});
    const QByteArray firstBody = stored().additionalVariants->at(1).bodyRTF;
    // Replaces the snapshot of the first draft. One step back is all that is kept, so undoing
    // gives Första and not the original Ämne C.
    m_model->applyDraft({u"Andra"_s, u"Två"_s});

    // Another variant shown meanwhile: the undo still goes to C.
    m_model->setSelectedVariantID(m_variantB);
    // Follows the variant id in the snapshot and not the current selection; going by the selection
    // would overwrite B.
    m_model->undoDraft();

    EXPECT_EQ(stored().additionalVariants->at(1).subjectTemplate, u"Första"_s);
    EXPECT_EQ(stored().additionalVariants->at(1).bodyRTF, firstBody);
    EXPECT_EQ(stored().additionalVariants->at(0).subjectTemplate, u"Ämne B"_s);
    EXPECT_EQ(stored().subjectTemplate, u"Hej {{Förnamn}}"_s);
}

TEST_F(MessageCardModelTest, ADraftIsWrittenInTheCampaignStyleElseHelveticaTwelveBlack)
{
    struct Case
    {
        const char *name;
        std::optional<MailTextStyle> campaignStyle;
        QString family;
        double size;
        QString colour;
    };
    // Style values are normalised one by one: the unlisted font becomes Helvetica, size 80 is cut
    // to 36 and the colour name blue turns into #000000. Georgia at 15 with a hex colour passes
    // unchanged.
    const Case cases[] = {
        {"no style", std::nullopt, u"Helvetica"_s, 12, u"#000000"_s},
        {"the campaign's style", MailTextStyle{u"Georgia"_s, 15, u"#1A2B3C"_s}, u"Georgia"_s, 15, u"#1A2B3C"_s},
        {"normalised", MailTextStyle{u"Comic Sans"_s, 80, u"blue"_s}, u"Helvetica"_s, 36, u"#000000"_s},
    };
    // The user's own default style plays no part.
    m_defaults->setValue(QString::fromUtf16(MailTextSettingsKeys::fontFamily), u"Verdana"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_store->updateCampaign(m_campaignID, [&](Campaign &campaign) { campaign.textStyle = c.campaignStyle; });
        m_model->applyDraft({u"Ämne"_s, u"Brödtext"_s});
        // Compares the complete RTF data, so font, size and colour are checked along with the
        // text. Each pass writes the whole body again, which lets the cases share one campaign.
        EXPECT_EQ(stored().bodyRTF, rtfDataFromPlainText(u"Brödtext"_s, MailTextStyle{c.family, c.size, c.colour}));
        EXPECT_EQ(m_model->messageTextStyle(), (MailTextStyle{c.family, c.size, c.colour}));
    }
}

} // namespace
