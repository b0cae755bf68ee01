#pragma once

#include "views/compose/ComposeSection.h"

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The sender section of the compose step ("sender-section"): from which of the mail client's
// addresses the campaign is sent. A header ("Avsändare", the collapse button when the owner gives
// a collapse action, "Hantera adresser"), then, when the mail client offers any address: the
// distribution header with "Balansera om", the mode picker ("Avsändarläge"), the several-senders
// hint until it is dismissed for good, one SenderCard per address, at most one warning, the card
// about senders locked by the contact file, and the test-mail note. Without any address only the
// header and the connection notice show.
//
// The mode belongs to the compose step: the picker writes it here and reports modeChosen(); the
// step applies the store's side of a switch. The cards change the sender plan through the store,
// and the signature buttons and "Hantera adresser" open the sheets through the presenter; every
// saved closing clears its sender's test dates. The section redraws on every change of the store
// or the mail service. The several-senders hint, once dismissed, stays dismissed for every
// campaign (kept in the mail service's user defaults). Made for one campaign; GUI thread only;
// the services and the presenter must outlive it.

namespace kestrelay {

class CampaignDocument;
class ComposeStepView;
class LockedSendersCardView;
class MailService;
class SenderCard;
class SenderSheetPresenter;
struct MailSenderProfile;

class SenderSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr char16_t dismissedHintKey[] = u"kestrelay.didDismissMultipleSenderHint";

    struct Inputs
    {
        // The campaign shown; it outlives the section.
        CampaignDocument &document;
        MailService &mailService;
        // May be null: the sheets then do not open.
        SenderSheetPresenter *senderSheets = nullptr;
    };

    explicit SenderSection(Inputs inputs, QWidget *parent = nullptr);
    ~SenderSection() override;

    // The section as the compose step's sender body: its mode is the step's (the picker sets
    // the step's mode, which runs the step's reaction), and it offers to collapse while the
    // step's wide sender card may collapse. The sheets open through the step's presenter.
    static SenderSection *forComposeStep(ComposeStepView &screen);

    SenderSelectionMode mode() const { return m_mode; }
    void setMode(SenderSelectionMode mode);
    // Shows the collapse button ("Fäll ihop avsändare") while an action is set.
    void setCollapseAction(std::function<void()> collapse);

    QList<SenderCard *> cards() const { return m_cards; }

signals:
    // The user chose a mode in the picker; mode() already gives it.
    void modeChosen(SenderSelectionMode mode);

private:
    QWidget *makeHeader();
    QWidget *makeContent();
    void refresh();
    void updateCards(const class SenderSectionModel &model);
    void showSenderManager();
    void editClosing(const MailSenderProfile &profile);
    void dismissHint();
    bool isHintDismissed() const;

    Inputs m_inputs;
    SenderSelectionMode m_mode = SenderSelectionMode::single;
    std::function<void()> m_collapse;
    QToolButton *m_collapseButton = nullptr;
    QPushButton *m_manageButton = nullptr;
    QLabel *m_connectNotice = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_rebalanceButton = nullptr;
    QLabel *m_modeDescription = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    QVBoxLayout *m_hintSlot = nullptr;
    QPointer<QWidget> m_hint;
    QVBoxLayout *m_cardsLayout = nullptr;
    QList<SenderCard *> m_cards;
    QWidget *m_warning = nullptr;
    QLabel *m_warningText = nullptr;
    LockedSendersCardView *m_lockedCard = nullptr;
    QLabel *m_testNote = nullptr;
};

} // namespace kestrelay
