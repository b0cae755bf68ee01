/*
 * Hosts the review step and redraws it from the current state. Signals from the controls, the
 * preview refresher, the document and the mail service lead to updateScreen(), which picks the
 * spinner, the empty state or the arranged screen and hands fresh content to the controls and the
 * page. The selection and the rendered message live in m_preview, which the actions block shares
 * by reference. There is one set of controls, page and actions; arrange() moves it between the
 * wide and the narrow layout as the width crosses the limit.
 */
#include "views/review/ReviewStepView.h"

#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "store/CampaignDocument.h"
#include "views/components/Divider.h"
#include "views/components/EmptyStateView.h"
#include "views/components/SenderSheetPresenter.h"
#include "views/review/ReviewActionsView.h"
#include "views/review/ReviewControls.h"
#include "views/review/ReviewPreviewPage.h"
#include "views/review/ReviewPreviewRefresher.h"
#include "views/review/ReviewScreenModel.h"

#include <QFrame>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int sidePadding = 20;
constexpr int narrowPadding = 16;

QScrollArea *verticalScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width. With the horizontal bar off, anything that can't
    // shrink to that width is cut off, so what goes in here must be able to get narrow.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// m_inputs is declared before m_preview and so is initialized first; the preview is built from the
// member, as the parameter has been moved from by then. The lambda asks the document for its
// campaign at each call instead of keeping a copy.
ReviewStepView::ReviewStepView(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_preview([document = &m_inputs.document] { return document->campaign(); }, m_inputs.mailService,
                m_inputs.announcer)
{
    setObjectName(u"review-step"_s);
    // Keep this ahead of the connects below: Qt runs directly connected slots in the order they
    // were connected.
    m_refresher = new ReviewPreviewRefresher(m_preview, m_inputs.document, m_inputs.mailService, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages);
    m_spinner = makeSpinner();
    m_empty = makeEmptyState();
    m_pages->addWidget(m_spinner);
    m_pages->addWidget(m_empty);
    // Creates m_controls and m_arrangements, so it must run before the lines below add and connect
    // them.
    makeArrangements();
    m_pages->addWidget(m_arrangements);
    m_pages->setCurrentWidget(m_spinner);

    connect(m_controls, &ReviewControls::recipientChosen, this, [this](const QUuid &id) {
        m_preview.selectRecipient(id);
        updateScreen();
    });
    connect(m_controls, &ReviewControls::moveRequested, this, [this](int offset) {
        m_preview.moveSelection(offset);
        updateScreen();
    });
    connect(m_controls, &ReviewControls::changeRunLimitRequested, this, [this] {
        // Calling an empty std::function throws, so without a callback the request is ignored.
        if (m_inputs.changeRunLimit)
            m_inputs.changeRunLimit();
    });
    connect(m_controls, &ReviewControls::blockerActionRequested, this, &ReviewStepView::blockerAction);

    // The refresher computes first (it was connected first), then the screen draws.
    connect(m_refresher, &ReviewPreviewRefresher::previewRecomputed, this, &ReviewStepView::updateScreen);
    // A change that carries none of the campaign bits leaves the screen as it is.
    connect(&m_inputs.document, &CampaignDocument::changed, this, [this](CampaignParts parts) {
        if (parts & everyCampaignPart)
            updateScreen();
    });
    connect(&m_inputs.mailService, &MailService::connectionStateChanged, this, &ReviewStepView::updateScreen);
    connect(&m_inputs.mailService, &MailService::configurationChanged, this, &ReviewStepView::updateScreen);
    connect(&m_inputs.mailService, &MailService::senderClosingsChanged, this, &ReviewStepView::updateScreen);
}

ReviewStepView::~ReviewStepView() = default;

QWidget *ReviewStepView::makeSpinner()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *spinner = new QProgressBar;
    spinner->setObjectName(u"review-progress"_s);
    // An empty range makes the bar a busy indicator with no percentage. As its text is hidden too,
    // the accessible name below is what tells a screen reader what is going on.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(120);
    spinner->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Förbereder utskicket")));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return page;
}

QWidget *ReviewStepView::makeEmptyState()
{
    EmptyStateView::Content content;
    content.symbol = u"person.crop.circle.badge.exclamationmark"_s;
    content.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ingen mottagare att förhandsgranska"));
    content.message = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gå tillbaka och importera minst en giltig mottagare."));
    return new EmptyStateView(content);
}

void ReviewStepView::makeArrangements()
{
    // These three start without a parent or a layout; the arrange() call at the end places them
    // for the first time.
    m_controls = new ReviewControls;
    m_page = new ReviewPreviewPage;
    m_actions = new ReviewActionsView({.document = m_inputs.document,
                                       .mailService = m_inputs.mailService,
                                       .sending = m_inputs.sending,
                                       .settings = m_inputs.settings,
                                       .preview = m_preview});

    m_arrangements = new QStackedWidget;

    auto *side = new QWidget;
    m_sideLayout = new QVBoxLayout(side);
    m_sideLayout->setContentsMargins(sidePadding, sidePadding, sidePadding, sidePadding);
    m_sideLayout->setSpacing(ReviewControls::wideSpacing);
    // The stretch stays last, because arrange() inserts the controls and the actions at positions
    // 0 and 1. It takes up the spare height and keeps both at the top.
    m_sideLayout->addStretch(1);
    m_sideScroll = verticalScroll(side);
    m_sideScroll->setObjectName(u"review-side"_s);
    m_sideScroll->setMinimumWidth(sideMinimumWidth);
    m_sideScroll->setMaximumWidth(sideMaximumWidth);
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(u"review-split"_s);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_sideScroll);
    m_arrangements->addWidget(m_splitter);

    auto *column = new QWidget;
    m_narrowColumn = new QVBoxLayout(column);
    m_narrowColumn->setContentsMargins(0, 0, 0, 0);
    m_narrowColumn->setSpacing(0);
    auto *controlsFrame = new QWidget;
    controlsFrame->setObjectName(u"review-narrow-controls"_s);
    controlsFrame->setAutoFillBackground(true);
    controlsFrame->setBackgroundRole(QPalette::AlternateBase);
    m_narrowControlsLayout = new QVBoxLayout(controlsFrame);
    m_narrowControlsLayout->setContentsMargins(narrowPadding, narrowPadding, narrowPadding, narrowPadding);
    auto *actionsFrame = new QWidget;
    m_narrowActionsLayout = new QVBoxLayout(actionsFrame);
    m_narrowActionsLayout->setContentsMargins(narrowPadding, narrowPadding, narrowPadding, narrowPadding);
    m_narrowColumn->addWidget(controlsFrame);
    // Two dividers in a row are meant to be parted: the column holds controls, divider, divider,
    // actions, and arrange() inserts the page at index 2. When the page moves to the splitter the
    // column is back to these four items, so the index still fits.
    m_narrowColumn->addWidget(plainDivider());
    m_narrowColumn->addWidget(plainDivider());
    m_narrowColumn->addWidget(actionsFrame);
    m_narrowScroll = verticalScroll(column);
    m_narrowScroll->setObjectName(u"review-column"_s);
    m_arrangements->addWidget(m_narrowScroll);

    arrange(true);
}

void ReviewStepView::arrange(bool wide)
{
    // m_wide starts as true, so the first call, also with true, would return here without placing
    // anything if m_arranged weren't tested as well. Later calls with an unchanged width class
    // cost nothing.
    if (m_arranged && wide == m_wide)
        return;
    m_wide = wide;
    m_arranged = true;
    m_controls->setWide(wide);
    if (wide) {
        // Inserting a widget into another layout takes it out of the one it was in, so no removal
        // is needed when switching.
        m_sideLayout->insertWidget(0, m_controls);
        m_sideLayout->insertWidget(1, m_actions);
        // Undoes the heights set for the narrow column, which would otherwise follow the page into
        // the splitter.
        m_page->setIdealHeight(0);
        m_page->setMinimumSize(pageMinimumWidth, 0);
        m_splitter->addWidget(m_page);
        // Index 1 exists once the page has been added, so the factors and sizes come after it.
        // Extra width goes to the page. At 1000 px the split is 300 and 700; below 800 px, as can
        // happen during construction, the page is still given 500.
        m_splitter->setStretchFactor(0, 0);
        m_splitter->setStretchFactor(1, 1);
        m_splitter->setSizes({sideIdealWidth, qMax(pageMinimumWidth, width() - sideIdealWidth)});
        m_arrangements->setCurrentWidget(m_splitter);
    } else {
        m_narrowControlsLayout->addWidget(m_controls);
        m_page->setMinimumSize(0, narrowPageMinimumHeight);
        m_page->setIdealHeight(narrowPageIdealHeight);
        // Between the two dividers.
        m_narrowColumn->insertWidget(2, m_page, 1);
        m_narrowActionsLayout->addWidget(m_actions);
        m_arrangements->setCurrentWidget(m_narrowScroll);
    }
}

void ReviewStepView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Preparing waits for the first showing, so a screen that is never opened computes no preview.
    // Once prepared, showing it again skips this.
    if (!m_preview.previewState().isPrepared) {
        m_refresher->prepare();
        updateScreen();
    }
}

void ReviewStepView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs at each resize, but arrange() returns early unless the limit is crossed: 799 gives the
    // column, 800 the splitter.
    arrange(event->size().width() >= wideMinimumWidth);
}

Campaign ReviewStepView::campaign() const
{
    return m_inputs.document.campaign();
}

void ReviewStepView::updateScreen()
{
    const ReviewPreviewState &state = m_preview.previewState();
    if (!state.isPrepared) {
        m_pages->setCurrentWidget(m_spinner);
        return;
    }
    const std::optional<CampaignDeliveryPlanItem> item = m_preview.selectedPlanItem();
    // A plan without a selected item and an item without a rendered message both end here, so the
    // code below can use the two without further tests.
    if (!item || !state.renderedMessage) {
        m_pages->setCurrentWidget(m_empty);
        return;
    }
    // Read once, so that the language and the model come from the same campaign. The model is
    // built anew at each redraw, which is why it can't show an old connection or closing.
    const Campaign current = campaign();
    const ReviewScreenModel screen(
        current, ReviewMailContext::fromService(m_inputs.mailService, reviewCampaignLanguage(current)));
    const Recipient &recipient = item->recipient;
    const RenderedMessage &message = *state.renderedMessage;

    ReviewControlsContent content;
    content.recipients = m_preview.planRecipients();
    // Without an explicit selection the picker marks the plan item's recipient, the one whose
    // message the page shows.
    content.selectedRecipientID = m_preview.selectedRecipientID() ? m_preview.selectedRecipientID() : recipient.id;
    content.runLimit = screen.runLimit(state.runLimitSummary);
    content.details = screen.details(recipient);
    content.senderLine = screen.senderLine(recipient);
    content.blockers = screen.blockers();
    content.variableWarning = ReviewScreenModel::variableWarning(state.variableIssues.size());
    content.navigation = ReviewScreenModel::navigation(m_preview.selectedPlanIndex(), state.plan.size());
    content.addressNotice = ReviewScreenModel::addressNotice(recipient, message);
    m_controls->setContent(content);
    m_page->setContent(screen.headerRows(recipient, m_preview.previewVariant(), message), message.body,
                       m_preview.previewAttachments());
    m_actions->refresh();
    // Switched last, so the screen comes forward with its content already filled in.
    m_pages->setCurrentWidget(m_arrangements);
}

void ReviewStepView::blockerAction(const ReviewBlocker &blocker)
{
    switch (blocker.kind) {
    case ReviewBlocker::Kind::missingSender: {
        // The campaign is edited as a copy and stored back whole; changing the step is what leads
        // to the page where senders are chosen.
        Campaign value = m_inputs.document.campaign();
        value.step = CampaignStep::compose;
        m_inputs.document.setCampaign(value);
        break;
    }
    case ReviewBlocker::Kind::missingVariables:
        // Moves the selection inside the preview, so the screen has to be redrawn afterwards to
        // show it.
        m_preview.showNextVariableIssue();
        updateScreen();
        break;
    // This card has no action title and so no button; the case is listed to keep the switch
    // complete.
    case ReviewBlocker::Kind::notConnected:
        break;
    case ReviewBlocker::Kind::unavailableSender:
        if (m_inputs.senderSheets) {
            // The callback captures the document and not this screen, so it doesn't depend on the
            // screen still being there when it runs. The signature case below does the same.
            CampaignDocument *document = &m_inputs.document;
            m_inputs.senderSheets->showSenderManager(
                this, {reviewCampaignLanguage(campaign()), [document](const QString &address) {
                           document->clearSenderTestDates(address);
                       }});
        }
        break;
    case ReviewBlocker::Kind::missingSignature:
        if (m_inputs.senderSheets) {
            // One campaign copy supplies the language, the profile lookup and the text style, so
            // the editor's request is consistent. The address is copied into the callback, since
            // the local profile is gone once this function returns.
            const Campaign current = campaign();
            const QString language = reviewCampaignLanguage(current);
            const MailSenderProfile profile =
                ReviewScreenModel(current, ReviewMailContext::fromService(m_inputs.mailService, language))
                    .closingProfile(blocker.senderAddress);
            CampaignDocument *document = &m_inputs.document;
            m_inputs.senderSheets->showClosingEditor(
                this,
                makeClosingEditorRequest(
                    m_inputs.mailService, profile, language, current.textStyle,
                    [document, address = profile.address] { document->clearSenderTestDates(address); }));
        }
        break;
    }
}

} // namespace kestrelay
