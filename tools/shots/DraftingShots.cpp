/*
 * Builds two pictures of the drafting sheet for the demo's draft campaign. Both go through
 * draftingSheet, which reads the campaign from the store and derives the sheet's language and
 * allowed placeholders from it; they differ in the setup passed in. The first takes the default
 * setup. The second hands over a model that answers with fixed text, then fills in the brief and
 * presses the generate button once the sheet exists.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "model/CampaignLanguage.h"
#include "store/CampaignStore.h"
#include "views/compose/DraftAssistantInputs.h"
#include "views/compose/MailDraftAssistantView.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// A model that writes one fixed draft at once, so the sheet can be pictured with a draft offered;
// this system has no model of its own.
class PictureLanguageModel : public LanguageModel
{
public:
    bool isOfferedBySystem() const override { return true; }
    Availability availability() const override { return Availability::available; }
    bool supportsLocale(const QLocale &) const override { return true; }
    std::unique_ptr<LanguageModelSession> makeSession(const QString &) override { return std::make_unique<Session>(); }

private:
    class Session : public LanguageModelSession
    {
    public:
        // Ignores the prompt, the schema and the token. There is no co_await before the co_return,
        // so the draft is there without time passing on the world's clock.
        QCoro::Task<GeneratedContent> respond(QString, GenerationSchema, CancellationToken) override
        {
            co_return GeneratedContent{
                {u"subject"_s, u"Välkommen till vårens kundfrukost, {{Förnamn}}"_s},
                {u"body"_s,
                 u"Hej {{Förnamn}},\n\nVi bjuder in dig och dina kollegor på {{Company}} till vår "
                 u"kundfrukost torsdagen den 14 maj klockan 8.00. Vi visar nyheterna i vårens "
                 u"utbud och svarar på dina frågor.\n\nSvara på det här mejlet senast den 7 maj "
                 u"om du vill vara med, så reserverar vi en plats åt dig."_s}};
        }
    };
};

std::unique_ptr<QWidget> draftingSheet(DemoWorld &demo, DraftingSetup drafting)
{
    const Campaign campaign = demo.services().store().boundCampaign(demo.campaigns().draft);
    const DraftAssistantInputs inputs = DraftAssistantInputs::of(campaign, CampaignLanguage::preferredLanguages());
    // The callback drops the suggestion, so it writes nothing back to the stored campaign.
    return std::make_unique<MailDraftAssistantView>(
        inputs.languageCode, inputs.allowedTokens, [](const MailDraftSuggestion &) {}, nullptr, drafting);
}

} // namespace

QList<Shot> draftingShots()
{
    return {
        {u"drafting-sheet"_s,
         [](DemoWorld &demo) { return draftingSheet(demo, {}); },
         {},
         MailDraftAssistantView::sheetSize},
        {u"drafting-sheet-ready"_s,
         [](DemoWorld &demo) {
             // Held by a shared pointer so the model can outlive this function: the click that
             // asks for a draft comes only in the next one.
             return draftingSheet(demo, {true, std::make_shared<PictureLanguageModel>()});
         },
         [](QWidget &screen, DemoWorld &) {
             // The brief goes in before the click below, so the button is pressed with a text in
             // place. Both widgets are found by object name; a rename in the sheet has to be
             // repeated here.
             screen.findChild<QPlainTextEdit *>(u"draft-brief"_s)
                 ->setPlainText(u"Bjud in kunderna till vår kundfrukost den 14 maj kl. 8. Be dem svara senast "
                                u"den 7 maj."_s);
             screen.findChild<QPushButton *>(u"draft-generate"_s)->click();
         },
         MailDraftAssistantView::sheetSize},
    };
}

} // namespace kestrelay::shots
