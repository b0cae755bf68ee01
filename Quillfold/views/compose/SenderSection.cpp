/*
 * Shows the sender choices of one campaign and passes what the user does on to the document, the
 * settings or the sheets. Everything visible goes through refresh(), which copies the campaign,
 * builds a new SenderSectionModel from it and the mail service, and writes the answers into
 * widgets that mostly live as long as the section. User actions do not edit the cards directly:
 * they change the document or the settings, whose change signals lead back to refresh(). The
 * selection mode is the exception, as it is stored here and also reported to the owner.
 */
#include "views/compose/SenderSection.h"

#include "foundation/Localization.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "store/CampaignDocument.h"
#include "views/components/AppFonts.h"
#include "views/components/FirstUseHintCard.h"
#include "views/components/SenderSheetPresenter.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/compose/ComposeStepView.h"
#include "views/compose/LockedSendersCardView.h"
#include "views/compose/SenderCard.h"
#include "views/compose/SenderSectionModel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Makes wrapped, dimmed text. The colour comes from a palette role, so it follows a palette change
// without further code. The text may be empty when refresh() is to fill it in.
QLabel *secondaryText(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(AppFonts::subheadline());
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    return label;
}

} // namespace

SenderSection::SenderSection(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(u"sender-section"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(makeHeader());
    // refresh() uses the widgets made by both builders and gives m_content as parent to the hint
    // and the cards, so this has to be set before the first refresh() at the end.
    m_content = makeContent();
    layout->addWidget(m_content);

    // The parts are flags, and one match is enough: a change of recipients together with something
    // else still redraws. A change that touches none of these four is skipped, since rebuilding
    // the model goes through the recipients again.
    connect(&m_inputs.document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & (CampaignPart::senders | CampaignPart::recipients | CampaignPart::message | CampaignPart::status))
            refresh();
    });
    connect(&m_inputs.mailService, &MailService::configurationChanged, this, &SenderSection::refresh);
    connect(&m_inputs.mailService, &MailService::customSenderAliasesChanged, this, &SenderSection::refresh);
    connect(&m_inputs.mailService, &MailService::senderClosingsChanged, this, &SenderSection::refresh);
    // The notifier reports changes by key, and these settings may hold other values, so only the
    // hint's key leads to a redraw.
    connect(&m_inputs.mailService.userDefaults()->notifier(), &SettingsNotifier::changed, this,
            [this](const QString &key) {
                if (key == QString::fromUtf16(dismissedHintKey))
                    refresh();
            });
    refresh();
}

SenderSection::~SenderSection() = default;

// Returns a section without a parent, so the caller has to place it in a layout or own it. The
// lambdas keep plain pointers to the step and its model, and both must therefore outlive the
// section.
SenderSection *SenderSection::forComposeStep(ComposeStepView &screen)
{
    const ComposeStepView::Inputs &inputs = screen.inputs();
    auto *section = new SenderSection(
        {.document = inputs.document, .mailService = inputs.mailService, .senderSheets = inputs.senderSheets});
    ComposeModel *model = &screen.model();
    ComposeStepView *step = &screen;
    // Copies the step's mode and its ability to collapse into the section. It runs on every change
    // of the model, also on those that concern neither, so both halves act only on a difference.
    const auto follow = [section, model, step] {
        section->setMode(model->senderSelectionMode());
        const bool collapsible = model->canCollapseWideSender() && step->isWide();
        // setCollapseAction() always redraws, and two std::function objects cannot be compared, so
        // the test is whether an action is set at all. If the section already has one and may
        // still collapse, nothing is done.
        if (collapsible != bool(section->m_collapse))
            section->setCollapseAction(collapsible
                                           ? std::function<void()>([model] { model->setWideSenderExpanded(false); })
                                           : std::function<void()>());
    };
    // Called once by hand because the signals below only tell of later changes.
    follow();
    // The section is the context object of both connections, so they end with it and follow()
    // never runs on a deleted section.
    connect(model, &ComposeModel::changed, section, follow);
    connect(step, &ComposeStepView::arrangementChanged, section, follow);
    // A choice in the picker comes back through ComposeModel::changed and follow(). By then
    // setMode() finds the same mode already set and checked, and returns, which ends the round
    // trip.
    connect(section, &SenderSection::modeChosen, model,
            [model](SenderSelectionMode mode) { model->setSenderSelectionMode(mode); });
    return section;
}

// Builds the parts for both cases, with and without addresses; refresh() decides which of them
// show.
QWidget *SenderSection::makeHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")), header);
    title->setObjectName(u"sender-section-title"_s);
    title->setFont(AppFonts::body(QFont::DemiBold));
    row->addWidget(SymbolIcons::label(u"person.crop.circle"_s, title->fontMetrics().height(),
                                      palette().color(QPalette::Highlight), header));
    row->addWidget(title);
    // Pushes the buttons to the right edge while the notice is hidden.
    row->addStretch(1);

    m_collapseButton = new QToolButton(header);
    m_collapseButton->setObjectName(u"sender-collapse"_s);
    m_collapseButton->setAutoRaise(true);
    m_collapseButton->setIcon(SymbolIcons::icon(u"chevron.up"_s));
    const QString collapse = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fäll ihop avsändare"));
    m_collapseButton->setToolTip(collapse);
    m_collapseButton->setAccessibleName(collapse);
    // Calling an empty std::function throws. The button is hidden while no action is set, but
    // click() works on a hidden button too, so the action is tested here.
    connect(m_collapseButton, &QToolButton::clicked, this, [this] {
        if (m_collapse)
            m_collapse();
    });
    row->addWidget(m_collapseButton);

    m_manageButton =
        new QPushButton(SymbolIcons::icon(u"at"_s), uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hantera adresser")), header);
    m_manageButton->setObjectName(u"sender-manage"_s);
    m_manageButton->setAutoDefault(false);
    m_manageButton->setToolTip(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa adresser och lägg till alias från Apple Mail")));
    connect(m_manageButton, &QPushButton::clicked, this, &SenderSection::showSenderManager);
    row->addWidget(m_manageButton);

    m_connectNotice =
        new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Anslut Apple Mail längst ned i sidofältet.")), header);
    m_connectNotice->setObjectName(u"sender-connect-notice"_s);
    m_connectNotice->setFont(AppFonts::subheadline());
    m_connectNotice->setForegroundRole(QPalette::PlaceholderText);
    // In the narrow column the notice wraps rather than being cut at the card's edge.
    m_connectNotice->setWordWrap(true);
    m_connectNotice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Against the stretch of 1 above, the notice gets four parts of five of the width they share,
    // and its text is aligned to the right within that.
    row->addWidget(m_connectNotice, 4);
    return header;
}

// Builds each part once, in the order shown from top to bottom. The texts and the visibility that
// depend on the campaign are left to refresh().
QWidget *SenderSection::makeContent()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // The distribution header.
    auto *distribution = new QVBoxLayout;
    distribution->setSpacing(3);
    auto *distributionRow = new QHBoxLayout;
    auto *distributionTitle = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fördelning")), content);
    distributionTitle->setObjectName(u"sender-distribution-title"_s);
    distributionTitle->setFont(AppFonts::subheadline(QFont::Medium));
    distributionRow->addWidget(distributionTitle, 0, Qt::AlignBaseline);
    distributionRow->addStretch(1);
    m_rebalanceButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Balansera om")), content);
    m_rebalanceButton->setObjectName(u"sender-rebalance"_s);
    m_rebalanceButton->setAutoDefault(false);
    m_rebalanceButton->setFont(AppFonts::subheadline());
    m_rebalanceButton->setToolTip(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fördela mottagarna jämnt mellan valda avsändare")));
    // Only the document is changed here. The new counts reach the cards when it reports the
    // change.
    connect(m_rebalanceButton, &QPushButton::clicked, this, [this] { m_inputs.document.rebalanceSenderAssignments(); });
    distributionRow->addWidget(m_rebalanceButton, 0, Qt::AlignBaseline);
    distribution->addLayout(distributionRow);
    m_modeDescription = secondaryText(QString(), u"sender-mode-description"_s, content);
    distribution->addWidget(m_modeDescription);
    column->addLayout(distribution);

    // The mode picker: two segments across the full width, read as one control.
    auto *picker = new QWidget(content);
    picker->setObjectName(u"sender-mode-picker"_s);
    picker->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändarläge")));
    auto *segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_modeGroup = new QButtonGroup(picker);
    m_modeGroup->setExclusive(true);
    for (const SenderSelectionMode mode : {SenderSelectionMode::single, SenderSelectionMode::multiple}) {
        auto *segment = new QToolButton(picker);
        segment->setObjectName(u"sender-mode-"_s + toString(mode));
        segment->setText(SenderSectionModel::modeTitle(mode));
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The enum's value serves as the button's id. The click handler casts the id back to a
        // mode, and refresh() finds the segment by the same number.
        m_modeGroup->addButton(segment, int(mode));
        segments->addWidget(segment);
    }
    // idClicked() is sent for a user's click and not for setChecked(), so the check set in
    // refresh() does not look like a choice. A click on the segment that is already checked also
    // arrives here and is dropped by the comparison.
    connect(m_modeGroup, &QButtonGroup::idClicked, this, [this](int id) {
        const auto mode = SenderSelectionMode(id);
        if (mode == m_mode)
            return;
        setMode(mode);
        emit modeChosen(mode);
    });
    column->addWidget(picker);

    // An empty layout that keeps the hint's place between the picker and the cards, as the hint is
    // created and removed later.
    m_hintSlot = new QVBoxLayout;
    m_hintSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_hintSlot);

    // The cards have a layout of their own, so they can be appended and removed without moving the
    // warning and the notes below them.
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(8);
    column->addLayout(m_cardsLayout);

    m_warning = new QWidget(content);
    m_warning->setObjectName(u"sender-warning"_s);
    auto *warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->setSpacing(6);
    m_warningText = new QLabel(m_warning);
    m_warningText->setObjectName(u"sender-warning-text"_s);
    m_warningText->setFont(AppFonts::subheadline());
    m_warningText->setWordWrap(true);
    const QColor orange = statusToneColor(StatusTone::orange, palette());
    QPalette warningColors = m_warningText->palette();
    warningColors.setColor(QPalette::WindowText, orange);
    m_warningText->setPalette(warningColors);
    // Aligned to the top so that the symbol stays beside the first line when the text wraps.
    warningRow->addWidget(SymbolIcons::label(u"exclamationmark.triangle.fill"_s, m_warningText->fontMetrics().height(),
                                             orange, m_warning),
                          0, Qt::AlignTop);
    warningRow->addWidget(m_warningText, 1);
    column->addWidget(m_warning);

    m_lockedCard = new LockedSendersCardView(content);
    connect(m_lockedCard, &LockedSendersCardView::manageRequested, this, &SenderSection::showSenderManager);
    column->addWidget(m_lockedCard);

    m_testNote = secondaryText(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Varje vald avsändare behöver ett eget testmejl före utskick.")),
        u"sender-test-note"_s, content);
    column->addWidget(m_testNote);
    return content;
}

// An equal mode is not enough to return early. While the mail client has no addresses, refresh()
// stops before it checks a segment, and checkedId() can still be -1; the call then goes on to
// refresh().
void SenderSection::setMode(SenderSelectionMode mode)
{
    if (mode == m_mode && m_modeGroup->checkedId() == int(mode))
        return;
    m_mode = mode;
    refresh();
}

// An empty function takes the action away. The redraw is needed because the button's visibility
// depends on whether an action is set.
void SenderSection::setCollapseAction(std::function<void()> collapse)
{
    m_collapse = std::move(collapse);
    refresh();
}

// Safe to repeat: it computes everything from the current campaign, mail settings and mode, and
// keeps no result between calls except the widgets.
void SenderSection::refresh()
{
    const Campaign campaign = m_inputs.document.campaign();
    const SenderSectionModel model(
        campaign, SenderMailContext::fromService(m_inputs.mailService, SenderSectionModel::campaignLanguage(campaign)),
        m_mode);

    const bool hasProfiles = model.hasProfiles();
    m_collapseButton->setVisible(hasProfiles && m_collapse);
    m_manageButton->setVisible(hasProfiles);
    m_connectNotice->setVisible(!hasProfiles);
    m_content->setVisible(hasProfiles);
    // Without addresses the hidden content keeps its old texts and cards. The next call that finds
    // an address writes all of them again before returning.
    if (!hasProfiles)
        return;

    m_rebalanceButton->setVisible(model.showsRebalance());
    m_modeDescription->setText(SenderSectionModel::modeDescription(m_mode));
    // The group is exclusive, so checking this segment unchecks the other. button() gives null for
    // an id it does not know.
    if (QAbstractButton *segment = m_modeGroup->button(int(m_mode)))
        segment->setChecked(true);

    const bool showsHint = model.showsMultipleSenderHint(isHintDismissed());
    // The hint is created when it is first needed and kept through later redraws, so repeated
    // calls do not add a second one.
    if (showsHint && !m_hint) {
        m_hint = new FirstUseHintCard(
            uiText(QT_TRANSLATE_NOOP("Kestrelay", "Flera avsändare")),
            uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                     "Mottagarna fördelas jämnt mellan de markerade adresserna. En "
                                     "avsändare som anges i kontaktfilen behåller alltid sin valda adress.")),
            [this] { dismissHint(); }, m_content);
        m_hint->setObjectName(u"sender-multiple-hint"_s);
        m_hintSlot->addWidget(m_hint);
        // Widgets added to a shown parent would otherwise wait for the event loop to show.
        m_hint->show();
    } else if (!showsHint && m_hint) {
        // Later: the hint may be the widget whose button is being handled.
        m_hint->hide();
        m_hint->deleteLater();
        // Cleared at once, although the widget lives until the event loop deletes it. If the hint
        // is wanted again before that, the branch above makes a new one instead of reusing a
        // widget about to go.
        m_hint = nullptr;
    }

    updateCards(model);

    const std::optional<QString> warning = model.warning();
    m_warning->setVisible(warning.has_value());
    m_warningText->setText(warning.value_or(QString()));
    m_warning->setAccessibleName(warning.value_or(QString()));

    // The card is filled only when the model returns one; otherwise it is hidden and keeps its old
    // content.
    const std::optional<LockedSendersCard> locked = model.lockedSendersCard();
    m_lockedCard->setVisible(locked.has_value());
    if (locked)
        m_lockedCard->setCard(*locked);

    m_testNote->setVisible(model.showsTestMailNote());
}

// Cards belong to positions, not to addresses. If three cards meet two states, the last card goes
// and the first two take the states in order, even when it was the first address that disappeared.
void SenderSection::updateCards(const SenderSectionModel &model)
{
    const QList<SenderCardState> states = model.cards();
    // Cards are kept and given their new state, so a card whose control is being handled is never
    // deleted under it; only a changed number of addresses adds or removes cards.
    while (m_cards.size() > states.size()) {
        SenderCard *card = m_cards.takeLast();
        card->hide();
        card->deleteLater();
    }
    while (m_cards.size() < states.size()) {
        auto *card = new SenderCard(m_content);
        // The handlers use the address sent with the signal and not the card's position, so they
        // stay right when the card is later given another address.
        connect(card, &SenderCard::singleSenderChosen, this,
                [this](const QString &address) { m_inputs.document.setSingleSender(address); });
        connect(card, &SenderCard::senderSelectionChanged, this, [this](const QString &address, bool selected) {
            m_inputs.document.setSenderSelected(address, selected);
        });
        connect(card, &SenderCard::editClosingRequested, this, &SenderSection::editClosing);
        m_cardsLayout->addWidget(card);
        card->show();
        m_cards.append(card);
    }
    // Both loops above end with equal lengths, so each state has a card at the same index.
    for (qsizetype i = 0; i < states.size(); ++i)
        m_cards[i]->setState(states[i], m_mode);
}

void SenderSection::showSenderManager()
{
    if (!m_inputs.senderSheets)
        return;
    const Campaign campaign = m_inputs.document.campaign();
    CampaignDocument *document = &m_inputs.document;
    // The callback holds the document and not the section, so it does not depend on the section
    // still being there when a closing is saved. The document must outlive the sheet.
    m_inputs.senderSheets->showSenderManager(
        this, {SenderSectionModel::campaignLanguage(campaign), [document](const QString &address) {
                   document->clearSenderTestDates(address);
               }});
}

void SenderSection::editClosing(const MailSenderProfile &profile)
{
    if (!m_inputs.senderSheets)
        return;
    const Campaign campaign = m_inputs.document.campaign();
    CampaignDocument *document = &m_inputs.document;
    // The language and text style are those the campaign has when the editor opens. The address is
    // copied into the callback, because the profile is only a reference for the length of this
    // call.
    m_inputs.senderSheets->showClosingEditor(
        this,
        makeClosingEditorRequest(m_inputs.mailService, profile, SenderSectionModel::campaignLanguage(campaign),
                                 campaign.textStyle,
                                 [document, address = profile.address] { document->clearSenderTestDates(address); }));
}

// Read from the settings on each redraw and not cached, so a dismissal made elsewhere through the
// same settings counts here too.
bool SenderSection::isHintDismissed() const
{
    return m_inputs.mailService.userDefaults()->boolean(QString::fromUtf16(dismissedHintKey));
}

// Runs from the hint's own button. Storing the value reaches refresh() through the notifier, and
// there the hint is hidden and deleted later.
void SenderSection::dismissHint()
{
    // The settings' change notice redraws the section.
    m_inputs.mailService.userDefaults()->setValue(QString::fromUtf16(dismissedHintKey), true);
}

} // namespace kestrelay
