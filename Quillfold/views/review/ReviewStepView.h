#pragma once

#include "views/review/ReviewPreviewModel.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;

// The screen of the "Granska" step ("review-step"): one recipient's personalised message as a
// white page with its header, the way through the recipients of the run, and what blocks a test
// or a send, each with a way to fix it. A spinner shows until the first preview is computed,
// which happens when the screen is first shown; a campaign with nobody to preview shows an empty
// state.
//
// At 800 px or wider the side column (260–360 px, 300 to start) and the page (at least 500 px)
// stand side by side in a splitter; narrower, the controls, the page and the actions block
// scroll as one column. The preview follows the store and the mail service's closings through
// ReviewPreviewRefresher; the side column is worked out afresh (ReviewScreenModel) on every
// change of the campaigns or of the mail client's connection, senders or closings.
//
// Made for one campaign; GUI thread only; the services must outlive the screen.

namespace kestrelay {

class Announcer;
class CampaignDocument;
class MailService;
class ReviewActionsView;
class ReviewControls;
class ReviewPreviewPage;
class ReviewPreviewRefresher;
class SenderSheetPresenter;
class SendingService;
class SettingsStore;
struct ReviewBlocker;

class ReviewStepView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideMinimumWidth = 800;
    static constexpr int sideMinimumWidth = 260;
    static constexpr int sideIdealWidth = 300;
    static constexpr int sideMaximumWidth = 360;
    static constexpr int pageMinimumWidth = 500;
    static constexpr int narrowPageMinimumHeight = 340;
    static constexpr int narrowPageIdealHeight = 420;

    struct Inputs
    {
        // The campaign shown; it outlives the screen.
        CampaignDocument &document;
        MailService &mailService;
        Announcer &announcer;
        // Sends and records the test mails.
        SendingService &sending;
        // Keeps the test address; never null.
        std::shared_ptr<SettingsStore> settings;
        // "Ändra gränsen": the workspace opens the send step at its run limit.
        std::function<void()> changeRunLimit;
        // Opens the sender manager and the closing editor for the sender blockers; none leaves
        // their buttons without effect.
        SenderSheetPresenter *senderSheets = nullptr;
    };

    explicit ReviewStepView(Inputs inputs, QWidget *parent = nullptr);
    ~ReviewStepView() override;

    const ReviewPreviewModel &previewModel() const { return m_preview; }
    bool isWide() const { return m_wide; }
    // The actions block: the draft and the test mails.
    ReviewActionsView *actionsArea() const { return m_actions; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeSpinner();
    QWidget *makeEmptyState();
    void makeArrangements();
    void arrange(bool wide);
    void updateScreen();
    void blockerAction(const ReviewBlocker &blocker);
    Campaign campaign() const;

    Inputs m_inputs;
    ReviewPreviewModel m_preview;
    ReviewPreviewRefresher *m_refresher;
    QStackedWidget *m_pages;
    QWidget *m_spinner;
    QWidget *m_empty;
    QStackedWidget *m_arrangements;
    QSplitter *m_splitter;
    QScrollArea *m_sideScroll;
    QVBoxLayout *m_sideLayout;
    QScrollArea *m_narrowScroll;
    QVBoxLayout *m_narrowColumn;
    QVBoxLayout *m_narrowControlsLayout;
    QVBoxLayout *m_narrowActionsLayout;
    ReviewControls *m_controls;
    ReviewPreviewPage *m_page;
    ReviewActionsView *m_actions;
    bool m_wide = true;
    bool m_arranged = false;
};

} // namespace kestrelay
