/*
 * Drives the sender section and the signature strip as real widgets, without a compose step around
 * them. The fixture owns a store, an in-memory settings store, a mail service with set profiles
 * and a recorder for the sheets. Tests open a widget on a fresh campaign, click or call it, and
 * then read the stored campaign, the save request, the recorded sheets or the visible parts.
 * Opening again replaces both the widget and the current campaign, so pointers taken earlier must
 * be looked up again.
 */
#include "views/compose/SenderSection.h"
#include "editor/RichTextPreview.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "richtext/RichTextConversion.h"
#include "support/AbsentMailClient.h"
#include "support/DocumentFixture.h"
#include "support/RecordBuilders.h"
#include "support/RecordingSenderSheets.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/FirstUseHintCard.h"
#include "views/compose/LockedSendersCardView.h"
#include "views/compose/SenderCard.h"
#include "views/compose/SenderSignatureStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

const QString anna = u"anna@work.example"_s;
const QString bo = u"bo@work.example"_s;
const QString cy = u"cy@work.example"_s;

QByteArray closingRtf(const QString &text)
{
    return rtfDataFromPlainText(text, MailTextStyle());
}

// A store on a virtual clock and a mail client offering three addresses; only Anna has a
// Swedish signature.
class SenderWidgetsTest : public DocumentFixture
{
protected:
    // Gives every test the same three addresses. A test that needs others calls makeMail again
    // before it opens a widget.
    SenderWidgetsTest() { makeMail({anna, bo, cy}); }

    // Replaces the mail service, so it has to run before a section or strip is opened: those are
    // built on the service that exists at that moment.
    void makeMail(const QStringList &addresses)
    {
        MailService::Options options;
        MailConfiguration configuration;
        for (const QString &address : addresses)
            configuration.senderProfiles.append({u"Konto"_s, QString(), address, u"KONTO-1"_s});
        options.configuration = configuration;
        // Anna's closing is stored whatever addresses are passed, even for an empty list. Bo and
        // Cy have none, which is what the texts for a missing signature rely on.
        options.senderClosings = QList<SenderLocalizedClosing>{{anna, u"sv"_s, closingRtf(u"Hälsningar Anna"_s)}};
        m_mail = std::make_unique<MailService>(m_mailClient.seams(), m_settings, options);
    }

    // A Swedish draft sending from the senders to two recipients, each sender tested unless
    // told otherwise.
    QUuid add(const QStringList &senders, QList<Recipient> recipients = {}, bool tested = true)
    {
        Campaign campaign = titledCampaign(u"Vår"_s);
        campaign.languageCode = u"sv"_s;
        QList<CampaignSender> plan;
        QMap<QString, Timestamp> dates;
        for (const QString &address : senders) {
            plan.append({address});
            if (tested)
                dates.insert(address.trimmed().toLower(), Timestamp(500));
        }
        campaign.senderPlan = plan;
        campaign.senderAddress = senders.value(0);
        campaign.senderTestDates = dates;
        // An empty list stands for the two default recipients, so a campaign without recipients
        // cannot be asked for here.
        if (recipients.isEmpty())
            recipients = {recipient(u"ada@kund.example"_s), recipient(u"eva@kund.example"_s)};
        campaign.recipients = recipients;
        // Recipients are shared out in advance, so the campaign starts evenly split: two default
        // recipients and two senders give one each.
        campaign.recipientSenderAssignments = Campaign::preferredSenderAssignments(recipients, plan, {}, false);
        // Remembers the newest campaign, which is the one stored() and plan() read from then on.
        m_id = addCampaign(campaign);
        return m_id;
    }

    // Stores a new campaign and shows a new section for it. The previous section is destroyed by
    // the assignment, and its cards and buttons go with it.
    SenderSection *openSection(const QStringList &senders, SenderSelectionMode mode, QList<Recipient> recipients = {},
                               bool tested = true)
    {
        add(senders, recipients, tested);
        section = std::make_unique<SenderSection>(
            SenderSection::Inputs{.document = document(m_id), .mailService = *m_mail, .senderSheets = &sheets});
        // The mode is set separately because the inputs do not carry one, and the section does not
        // take it from the number of senders.
        section->setMode(mode);
        section->resize(340, 800);
        section->show();
        // Delivers the pending layout requests at once, so that the geometry is settled before a
        // test clicks, without running an event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return section.get();
    }

    Campaign stored() const { return m_store->boundCampaign(m_id); }
    QStringList plan() const
    {
        QStringList addresses;
        for (const CampaignSender &sender : stored().activeSenders())
            addresses.append(sender.address);
        return addresses;
    }
    // Looks through the section's present cards by the profile's address, in exactly that
    // spelling. A miss is recorded as a failure but returns null, so tests that go on with the
    // card assert it first.
    SenderCard *card(const QString &address) const
    {
        for (SenderCard *card : section->cards()) {
            if (card->state().profile.address == address)
                return card;
        }
        ADD_FAILURE() << "no card for " << address.toStdString();
        return nullptr;
    }
    template<typename T>
    T *find(const QWidget *root, const QString &name) const
    {
        T *found = root->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A widget that does not exist counts as not shown, just like a hidden one. Qt's isVisible
    // also requires every parent to be visible.
    bool shown(const QString &name) const
    {
        const QWidget *widget = section->findChild<QWidget *>(name);
        return widget && widget->isVisible();
    }

    // The order matters on destruction, which runs from the bottom up: the section goes first, and
    // then the recorder and the services it was built with.
    AbsentMailClient m_mailClient;
    std::shared_ptr<SettingsStore> m_settings = SettingsStore::inMemory();
    std::unique_ptr<MailService> m_mail;
    RecordingSenderSheets sheets;
    std::unique_ptr<SenderSection> section;
    QUuid m_id;
};

} // namespace

// The campaign has a locked recipient with an unknown address, and a collapse action is set, so
// several of the parts checked below would have a reason to appear. Without any address in the
// mail client they all stay hidden and the connect notice takes their place.
TEST_F(SenderWidgetsTest, WithoutAddressesOnlyTheHeaderAndTheNoticeShow)
{
    makeMail({});
    Recipient locked = recipient(u"ada@kund.example"_s);
    locked.preferredSenderAddress = u"x@old.example"_s;
    openSection({}, SenderSelectionMode::multiple, {locked});
    section->setCollapseAction([] {});
    EXPECT_TRUE(shown(u"sender-section-title"_s));
    EXPECT_TRUE(shown(u"sender-connect-notice"_s));
    EXPECT_EQ(find<QLabel>(section.get(), u"sender-connect-notice"_s)->text(),
              u"Anslut Apple Mail längst ned i sidofältet."_s);
    for (const QString &name : {u"sender-manage"_s, u"sender-collapse"_s, u"sender-mode-picker"_s, u"sender-warning"_s,
                                u"locked-senders-card"_s, u"sender-test-note"_s, u"sender-multiple-hint"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(shown(name));
    }
    EXPECT_TRUE(section->cards().isEmpty());
}

// One campaign with two separate problems: a planned sender and a recipient's locked sender, each
// unknown to the mail client. The warning and the locked card have to show side by side.
TEST_F(SenderWidgetsTest, SectionShowsItsPartsForTheCampaign)
{
    Recipient locked = recipient(u"ada@kund.example"_s);
    locked.preferredSenderAddress = u"x@old.example"_s;
    openSection({anna, u"gone@old.example"_s}, SenderSelectionMode::multiple, {locked});
    EXPECT_TRUE(shown(u"sender-manage"_s));
    EXPECT_FALSE(shown(u"sender-collapse"_s)) << "no collapse action given";
    EXPECT_FALSE(shown(u"sender-connect-notice"_s));
    EXPECT_TRUE(shown(u"sender-rebalance"_s));
    EXPECT_EQ(find<QLabel>(section.get(), u"sender-mode-description"_s)->text(),
              u"Markerade adresser delar på mottagarna."_s);
    EXPECT_EQ(find<QWidget>(section.get(), u"sender-mode-picker"_s)->accessibleName(), u"Avsändarläge"_s);
    EXPECT_TRUE(find<QToolButton>(section.get(), u"sender-mode-multiple"_s)->isChecked());
    // One card for each address in the mail client, selected or not. The unknown planned sender
    // gets no card, only the warning.
    EXPECT_EQ(section->cards().size(), 3);
    EXPECT_EQ(find<QLabel>(section.get(), u"sender-warning-text"_s)->text(),
              u"En tidigare avsändare saknas i Apple Mail. Uppdatera valet."_s);
    auto *lockedCard = find<LockedSendersCardView>(section.get(), u"locked-senders-card"_s);
    EXPECT_TRUE(lockedCard->isVisible());
    EXPECT_EQ(lockedCard->shownAddresses(), QStringList{u"\u2068x@old.example\u2069"_s});
    EXPECT_TRUE(shown(u"sender-test-note"_s));

    // The button depends on the action alone: it was hidden above and appears as soon as an
    // action, even an empty one, is given.
    section->setCollapseAction([] {});
    EXPECT_TRUE(shown(u"sender-collapse"_s));
    EXPECT_EQ(find<QToolButton>(section.get(), u"sender-collapse"_s)->accessibleName(), u"Fäll ihop avsändare"_s);
}

// In this mode a click on the names must neither select nor save, so that the check box is the one
// way to change the plan from a card.
TEST_F(SenderWidgetsTest, InMultipleModeTheNamesIgnoreClicksAndTheCheckBoxChoosesAtTheEnd)
{
    openSection({bo}, SenderSelectionMode::multiple);
    SenderCard *annaCard = card(anna);
    ASSERT_TRUE(annaCard);
    EXPECT_FALSE(annaCard->state().selected);
    QTest::mouseClick(annaCard->namesButton(), Qt::LeftButton);
    EXPECT_EQ(plan(), QStringList{bo});
    EXPECT_EQ(takeSaveRequest(), Saving::none);

    auto *box = qobject_cast<QCheckBox *>(annaCard->choiceControl());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->accessibleName(), u"Använd anna@work.example som avsändare"_s);
    EXPECT_EQ(box->accessibleDescription(), u"Inte vald"_s);
    box->click();
    // Anna comes after Bo although her profile is listed first: a new sender is added at the end
    // of the plan, not at its place among the cards.
    EXPECT_EQ(plan(), (QStringList{bo, anna}));
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    // The card is looked up again after the change, so the check does not rely on the section
    // having kept the same card object.
    EXPECT_TRUE(card(anna)->state().selected);
    EXPECT_EQ(card(anna)->choiceControl()->accessibleDescription(), u"Vald"_s);

    // Deselecting the last one leaves no sender, and the section says so.
    card(bo)->choiceControl()->click();
    card(anna)->choiceControl()->click();
    EXPECT_TRUE(plan().isEmpty());
    EXPECT_EQ(find<QLabel>(section.get(), u"sender-warning-text"_s)->text(), u"Välj minst en avsändare."_s);
}

// The choice control is a tool button here instead of a check box, and both it and the names
// replace the whole plan with one address. Choosing the address that is already the only sender
// leaves the plan alone and asks for no save.
TEST_F(SenderWidgetsTest, InSingleModeRadioAndNamesReplaceTheSenderAndTheSelectedRadioSavesNothing)
{
    openSection({u" Anna@Work.example"_s}, SenderSelectionMode::single);
    EXPECT_TRUE(card(anna)->state().selected) << "case and spaces are ignored";
    // A draft without tests: the store finds nothing to change.
    openSection({anna}, SenderSelectionMode::single, {}, false);
    SenderCard *annaCard = card(anna);
    ASSERT_TRUE(annaCard);
    auto *radio = qobject_cast<QToolButton *>(annaCard->choiceControl());
    ASSERT_TRUE(radio);
    EXPECT_EQ(radio->accessibleName(), u"Använd endast anna@work.example som avsändare"_s);
    EXPECT_EQ(annaCard->namesButton()->accessibleDescription(), u"Ersätter den nuvarande avsändaren"_s);

    QTest::mouseClick(radio, Qt::LeftButton);
    EXPECT_EQ(takeSaveRequest(), Saving::none);
    EXPECT_EQ(plan(), QStringList{anna});

    // Clicking the names does what the radio does in this mode, in contrast to multiple mode: Anna
    // is gone, and the save is asked for at once.
    QTest::mouseClick(card(bo)->namesButton(), Qt::LeftButton);
    EXPECT_EQ(plan(), QStringList{bo});
    EXPECT_EQ(takeSaveRequest(), Saving::atOnce);
    QTest::mouseClick(card(cy)->choiceControl(), Qt::LeftButton);
    EXPECT_EQ(plan(), QStringList{cy});
}

TEST_F(SenderWidgetsTest, SelectedCardsCountRecipientsAndOpenTheirClosing)
{
    openSection({anna, bo}, SenderSelectionMode::multiple);
    SenderCard *annaCard = card(anna);
    SenderCard *boCard = card(bo);
    // Two default recipients split evenly between two senders give one each.
    EXPECT_EQ(find<QLabel>(annaCard, u"sender-recipient-count"_s)->text(), u"1 mottagare"_s);
    ASSERT_TRUE(annaCard->signatureButton());
    EXPECT_EQ(annaCard->signatureButton()->text(), u"Redigera signatur"_s);
    ASSERT_TRUE(boCard->signatureButton());
    EXPECT_EQ(boCard->signatureButton()->text(), u"Skapa signatur"_s);
    // Cy is in the mail client but not selected, so there is no signature button at all.
    EXPECT_EQ(card(cy)->signatureButton(), nullptr);

    QTest::mouseClick(boCard->signatureButton(), Qt::LeftButton);
    ASSERT_EQ(sheets.closingRequests.size(), 1);
    const ClosingEditorRequest &request = sheets.closingRequests.first();
    EXPECT_EQ(request.profile.address, bo);
    EXPECT_EQ(request.languageCode, u"sv"_s);
    // Bo has no stored closing, so the editor is opened with a ready greeting above his address
    // instead of an empty body.
    EXPECT_EQ(plainTextFromRTF(request.bodyRTF), u"Vänliga hälsningar,\nbo@work.example"_s);
    EXPECT_EQ(sheets.closingParents.first(), section.get());

    // Saving in the editor clears that sender's test date only.
    request.onSave();
    // Both senders had a test date before. Bo's is gone because his mail would now look different,
    // and Anna's remains.
    EXPECT_EQ(stored().senderTestDates->keys(), QStringList{anna});
}

// The general button and the one on the locked card lead to the same manager. The locked
// recipient's unknown address is needed for the second button to be there.
TEST_F(SenderWidgetsTest, ManageButtonsOpenTheManagerWhoseClosingChangesClearTests)
{
    Recipient locked = recipient(u"ada@kund.example"_s);
    locked.preferredSenderAddress = u"x@old.example"_s;
    openSection({anna, bo}, SenderSelectionMode::single, {locked, recipient(u"eva@kund.example"_s)});
    QTest::mouseClick(find<QPushButton>(section.get(), u"sender-manage"_s), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(section.get(), u"locked-senders-manage"_s), Qt::LeftButton);
    ASSERT_EQ(sheets.managerRequests.size(), 2);
    EXPECT_EQ(sheets.managerRequests.first().languageCode, u"sv"_s);
    // The address is reported in another case than the plan's, and it still clears Bo's date,
    // which is keyed in lower case.
    sheets.managerRequests.first().onClosingChanged(u"BO@work.example"_s);
    EXPECT_EQ(stored().senderTestDates->keys(), QStringList{anna});
}

// The hint belongs to multiple mode. Once closed, its dismissal is written to the settings rather
// than to the campaign, which is why it outlasts the section and the campaign it was closed in.
TEST_F(SenderWidgetsTest, TheSeveralSendersHintStaysDismissedForEveryCampaign)
{
    openSection({anna}, SenderSelectionMode::single);
    EXPECT_FALSE(shown(u"sender-multiple-hint"_s));
    // The spy has to be connected before the click, or the signal would be missed.
    QSignalSpy chosen(section.get(), &SenderSection::modeChosen);
    QTest::mouseClick(find<QToolButton>(section.get(), u"sender-mode-multiple"_s), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    // The first call is the emission and the second its first argument, which the spy stores as a
    // QVariant.
    EXPECT_EQ(chosen.first().first().value<SenderSelectionMode>(), SenderSelectionMode::multiple);
    EXPECT_EQ(section->mode(), SenderSelectionMode::multiple);
    // Changing the mode swaps the kind of choice control on the cards, which is why the card is
    // fetched again here.
    EXPECT_TRUE(qobject_cast<QCheckBox *>(card(anna)->choiceControl()));
    EXPECT_EQ(plan(), QStringList{anna}) << "the picker leaves the plan to the compose step";

    ASSERT_TRUE(shown(u"sender-multiple-hint"_s));
    auto *hint = find<FirstUseHintCard>(section.get(), u"sender-multiple-hint"_s);
    EXPECT_EQ(find<QLabel>(hint, u"hint-title"_s)->text(), u"Flera avsändare"_s);
    QTest::mouseClick(hint->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(shown(u"sender-multiple-hint"_s));
    EXPECT_TRUE(m_settings->boolean(u"kestrelay.didDismissMultipleSenderHint"_s));

    // A new campaign in a new section, in multiple mode from the start, yet the hint stays away
    // because of the stored setting.
    openSection({anna, bo}, SenderSelectionMode::multiple);
    EXPECT_FALSE(shown(u"sender-multiple-hint"_s));
}

// With one sender there is nothing to share out, so the button is hidden. With two it shows, but
// the recipients are already split one and one, so a click moves nobody and asks for no save.
TEST_F(SenderWidgetsTest, RebalanceKeepsTheTestsAndShowsFromTwoSenders)
{
    openSection({anna}, SenderSelectionMode::multiple);
    EXPECT_FALSE(shown(u"sender-rebalance"_s));
    openSection({anna, bo}, SenderSelectionMode::multiple);
    ASSERT_TRUE(shown(u"sender-rebalance"_s));
    QTest::mouseClick(find<QPushButton>(section.get(), u"sender-rebalance"_s), Qt::LeftButton);
    EXPECT_EQ(takeSaveRequest(), Saving::none) << "already even";
    // Both dates survive: sharing out recipients is not a change to a sender's signature and does
    // not undo the tests.
    EXPECT_EQ(stored().senderTestDates->size(), 2);
}

namespace {

// Reuses the mail service, campaigns and recorder of the section tests for a strip on its own. The
// strip is a member of the derived class, so it is destroyed before the objects it was built with.
class SignatureStripTest : public SenderWidgetsTest
{
protected:
    // Without accessibility preferences the strip animates its preview height. Tests that need the
    // new height at once pass preferences with reduced motion.
    SenderSignatureStrip *openStrip(const QStringList &senders, const AccessibilityPreferences *accessibility = nullptr)
    {
        add(senders);
        strip = std::make_unique<SenderSignatureStrip>(SenderSignatureStrip::Inputs{.document = document(m_id),
                                                                                    .mailService = *m_mail,
                                                                                    .senderSheets = &sheets,
                                                                                    .accessibility = accessibility});
        strip->resize(560, 300);
        strip->show();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return strip.get();
    }
    // Reads the accessible name rather than the label's text, so the tests check the wording that
    // assistive technology receives.
    QString title() const { return strip->findChild<QLabel *>(u"signature-title"_s)->accessibleName(); }
    // The name may match more than one button, because the button sits in the header for one
    // sender and beside the switcher for several. Filtering by visibility leaves those the user
    // can see.
    QList<QPushButton *> visibleButtons() const
    {
        QList<QPushButton *> buttons;
        for (QPushButton *button : strip->findChildren<QPushButton *>(u"signature-button"_s)) {
            if (button->isVisible())
                buttons.append(button);
        }
        return buttons;
    }
    bool stripShown(const QString &name) const
    {
        const QWidget *widget = strip->findChild<QWidget *>(name);
        return widget && widget->isVisible();
    }

    std::unique_ptr<SenderSignatureStrip> strip;
};

} // namespace

TEST_F(SignatureStripTest, OneSenderPutsTheButtonInTheHeaderTwoAddTheSwitcher)
{
    openStrip({anna});
    EXPECT_EQ(title(), u"Signatur för \u2068anna@work.example\u2069"_s);
    EXPECT_FALSE(stripShown(u"signature-sender-switcher"_s));
    ASSERT_EQ(visibleButtons().size(), 1);
    EXPECT_EQ(visibleButtons().first()->text(), u"Redigera signatur"_s);
    // With one sender the visible button has to lie inside the header. With two it shares a parent
    // with the switcher, as checked further down.
    EXPECT_TRUE(find<QWidget>(strip.get(), u"signature-header"_s)->isAncestorOf(visibleButtons().first()));
    EXPECT_TRUE(stripShown(u"signature-preview"_s));
    EXPECT_EQ(strip->preview()->value().text(), u"Hälsningar Anna"_s);
    // The preview is never lower than 80 pixels, even for a signature of a single line like this
    // one.
    EXPECT_GE(strip->preview()->height(), 80);

    // Opens a new strip on a new campaign, so the widgets are looked up again instead of reusing
    // those from above.
    openStrip({anna, bo});
    auto *switcher = find<QComboBox>(strip.get(), u"signature-sender-switcher"_s);
    EXPECT_TRUE(switcher->isVisible());
    EXPECT_LE(switcher->maximumWidth(), 260);
    EXPECT_EQ(switcher->accessibleName(), u"Avsändare"_s);
    ASSERT_EQ(switcher->count(), 2);
    ASSERT_EQ(visibleButtons().size(), 1);
    EXPECT_TRUE(visibleButtons().first()->parentWidget()->isAncestorOf(switcher));

    // Choosing Bo shows his missing signature and no preview.
    switcher->setCurrentIndex(1);
    // Setting the index from code does not count as a user's choice in Qt, so the signal that
    // reports one is emitted by hand.
    emit switcher->activated(1);
    EXPECT_EQ(strip->previewSenderAddress(), bo);
    EXPECT_EQ(title(), u"Signatur saknas för \u2068bo@work.example\u2069"_s);
    EXPECT_EQ(visibleButtons().first()->text(), u"Lägg till signatur"_s);
    EXPECT_FALSE(stripShown(u"signature-preview"_s));

    QTest::mouseClick(visibleButtons().first(), Qt::LeftButton);
    ASSERT_EQ(sheets.closingRequests.size(), 1);
    EXPECT_EQ(sheets.closingRequests.first().profile.address, bo);
}

// Changes the mail service and the store behind the strip's back and expects it to refresh by
// itself, down to the case where no sender is left.
TEST_F(SignatureStripTest, FollowsSavedClosingsAndFallsBackWhenThePreviewSenderLeaves)
{
    openStrip({anna, bo});
    // The spaces and capitals are ignored when the sender is looked up, and the title shows the
    // plan's spelling instead of the one passed in.
    strip->setPreviewSenderAddress(u" BO@work.example "_s);
    EXPECT_EQ(title(), u"Signatur saknas för \u2068bo@work.example\u2069"_s);
    m_mail->saveClosing(closingRtf(u"Mvh Bo"_s), bo, u"sv"_s);
    // Saving the closing in the mail service is enough: the title changes from missing to present
    // and the preview shows the new text, with no call to the strip.
    EXPECT_EQ(title(), u"Signatur för \u2068bo@work.example\u2069"_s);
    EXPECT_EQ(strip->preview()->value().text(), u"Mvh Bo"_s);

    // Removes the sender being previewed. The strip falls back to Anna, the first one left, and
    // drops the switcher because there is nothing more to choose between.
    m_store->setSenderSelected(m_id, bo, false);
    EXPECT_EQ(title(), u"Signatur för \u2068anna@work.example\u2069"_s);
    EXPECT_FALSE(stripShown(u"signature-sender-switcher"_s));

    m_store->setSenderSelected(m_id, anna, false);
    // With the last sender gone the strip reports itself empty and hides its header instead of
    // keeping Anna's title.
    EXPECT_TRUE(strip->isEmpty());
    EXPECT_FALSE(stripShown(u"signature-header"_s));
}

// Motion is reduced, so every accepted height applies at once and the animation has to be at rest
// after each step.
TEST_F(SignatureStripTest, PreviewHeightFollowsWholePixelChangesFromEighty)
{
    AccessibilityPreferences reducedMotion(m_settings);
    reducedMotion.setReducesMotion(true);
    openStrip({anna}, &reducedMotion);
    struct Step
    {
        double reported;
        int height;
    };
    // The steps build on each other, so their order matters. 79.6 gives the minimum of 80 and
    // 120.0 gives 120. Next, 120.5 and 120.2 lie less than a pixel away and are ignored, although
    // either would round up to 121. At last 121.2 is more than a pixel above 120.0 and becomes
    // 122.
    for (const Step &step : {Step{79.6, 80}, Step{120.0, 120}, Step{120.5, 120}, Step{120.2, 120}, Step{121.2, 122}}) {
        SCOPED_TRACE(step.reported);
        strip->updatePreviewHeight(step.reported);
        EXPECT_EQ(strip->preview()->height(), step.height);
        EXPECT_EQ(strip->previewHeightAnimation()->state(), QAbstractAnimation::Stopped);
    }
}

// No accessibility preferences are passed, so the change is animated. The target is known at once,
// 140.3 rounded up to 141, while the widget still has its starting height of 80.
TEST_F(SignatureStripTest, PreviewHeightEasesToItsNewHeightUnlessMotionIsReduced)
{
    openStrip({anna});
    strip->updatePreviewHeight(140.3);
    QVariantAnimation *animation = strip->previewHeightAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 160);
    EXPECT_EQ(strip->previewTargetHeight(), 141);
    EXPECT_EQ(strip->preview()->height(), 80);
    // Jumps to the end of the animation instead of waiting 160 milliseconds, which keeps the test
    // independent of real time.
    animation->setCurrentTime(animation->duration());
    EXPECT_EQ(strip->preview()->height(), 141);
}
