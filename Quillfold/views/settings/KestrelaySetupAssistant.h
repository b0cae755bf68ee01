#pragma once

#include "views/settings/SenderSheetServices.h"
#include "views/settings/SetupAccessPage.h"
#include "views/settings/SetupFlow.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;

// The first-run setup assistant ("setup-assistant"): a header with the position and the progress,
// the five step cards, the current step's page and a footer with "Gör senare", the hint,
// "Tillbaka" and the continue button. What it does is SetupFlow's; this widget shows it and follows
// its changes. The cards stand in one row when the width allows, else in two columns; the footer
// puts the hint on a line of its own when the row does not fit. Return continues while the
// continue button is enabled and no multi-line editor has the focus (the window has no default
// button, and the signature keeps its line breaks).

namespace kestrelay {

class AccessibilityPreferences;
class SenderSheetPresenter;
class SettingsStore;
class SetupSignaturePage;
class SetupStepCard;

class KestrelaySetupAssistant : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The mail service and what the signature editor is made with.
        SenderSheetServices services;
        // Called by the last step's continue with the stored default sender address, untrimmed.
        std::function<void(const QString &defaultSenderAddress)> finish;
        std::function<void()> deferSetup;
        // Holds the step, the default sender address and the test address.
        SettingsStore &settings;
        // The signature's language: the user's own.
        QString languageCode;
        // Opens the sender manager from the sender page; may be null (no manager).
        SenderSheetPresenter *senderSheets = nullptr;
        const AccessibilityPreferences *preferences = nullptr;
        // The access page's restart: a new instance, then this one quits; none offers no restart.
        SetupAccessPage::Actions access{};
    };

    static constexpr int progressWidth = 170;
    static constexpr int contentMaximumWidth = 820;
    static constexpr int cardSpacing = 10;

    explicit KestrelaySetupAssistant(Inputs inputs, QWidget *parent = nullptr);

    SetupFlow &flow() { return m_flow; }
    // The page of the current step (the access page for "installed" and "mailAccess").
    QWidget *currentPage() const { return m_pages.value(std::max(0, SetupStep::rawValue(m_flow.currentStep()))); }
    // The sender manager over the assistant; a closing saved there reloads the signature.
    void showSenderManager();
    bool cardsInOneRow() const { return m_cardsInOneRow; }
    bool footerInOneRow() const { return m_footerInOneRow; }

public slots:
    // The window became active: the accessibility trust is read again (coming back from the
    // system settings is what brings a change in).
    void sceneBecameActive();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeFooter();
    void refresh();
    int contentWidth() const;
    void arrangeCards();
    void arrangeFooter();
    void continueByKeyboard();
    void advance();

    Inputs m_inputs;
    SetupFlow m_flow;
    QLabel *m_position = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_cardBox = nullptr;
    QGridLayout *m_cardGrid = nullptr;
    QList<SetupStepCard *> m_cards;
    // Access, sender, signature, test address.
    QList<QWidget *> m_pages;
    SetupSignaturePage *m_signaturePage = nullptr;
    QWidget *m_footer = nullptr;
    QGridLayout *m_footerGrid = nullptr;
    QPushButton *m_defer = nullptr;
    QWidget *m_hint = nullptr;
    QLabel *m_hintText = nullptr;
    QWidget *m_navigation = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_continue = nullptr;
    bool m_cardsInOneRow = true;
    bool m_footerInOneRow = true;
    bool m_arranged = false;
};

} // namespace kestrelay
