#pragma once

#include "views/compose/ComposeModel.h"

#include <QFileDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPropertyAnimation;
class QScrollArea;

// The screen of the "Skriv" step ("compose-step"): the campaign's message, senders, recipient
// list and attachments as four sections, each shown by a body widget of its own that the screen
// hosts (setSectionBody()); until one is given the section shows its name.
//
// From 956 px wide the message card (at least 560 px) stands beside a 340 px column with the
// sender, recipients and attachments cards; narrower, everything is one column of at most 820 px
// in which the last three are sections that open and close, headed by their summaries. The
// content is at most 1240 px wide, 20 px inside the scroll area and centred.
//
// The wide sender card shows only a one-line summary while the senders are complete and known
// to the mail client, until the user opens it. The section the workspace leads the user to
// (setAttentionTarget()) is opened, scrolled to the top in 0.18 s and outlined in the accent
// colour for 2 s; no animation when the user asked for reduced motion.
//
// What needs a window is here: "Byt mottagarlista?" when a list would replace real recipients
// (ComposeModel::requestRecipientList()), the file dialog of addAttachments() and the alert when
// a file cannot be added. The state and every rule are ComposeModel's, which the section bodies
// use through model().
//
// Made for one campaign; GUI thread only; the services must outlive the screen.

namespace kestrelay {

class AccessibilityPreferences;
class Announcer;
class AppCard;
class CampaignDocument;
class Clock;
class ComposeCollapsedSenderCard;
class ComposeColumnLayout;
class ComposeDisclosureSection;
class ComposeSectionFrame;
class EditorBus;
class MailService;
class SenderSheetPresenter;
class SettingsStore;

class ComposeStepView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideMinimumWidth = 956;
    static constexpr int messageMinimumWidth = 560;
    static constexpr int sideColumnWidth = 340;
    static constexpr int columnSpacing = 16;
    static constexpr int narrowMaximumWidth = 820;
    static constexpr int narrowSpacing = 14;
    static constexpr int contentMaximumWidth = 1240;
    static constexpr int padding = 20;
    static constexpr int wideMessageEditorHeight = 250;
    static constexpr int narrowMessageEditorHeight = 230;
    static constexpr int scrollMilliseconds = 180;
    static constexpr int animationMilliseconds = 160;

    struct Inputs
    {
        // The campaign shown; it outlives the screen.
        CampaignDocument &document;
        MailService &mailService;
        Clock &clock;
        // For the section bodies: the editors' request channel and the announcer.
        EditorBus &editorBus;
        Announcer &announcer;
        // The preferences the sections read (the extra languages, the hints); may be null.
        std::shared_ptr<SettingsStore> settings;
        // Reduced motion and increased contrast; may be null (neither).
        const AccessibilityPreferences *accessibility;
        // Asks the workspace for the contact library with that list selected (or none).
        std::function<void(const std::optional<QUuid> &listID)> showContacts;
        // The user's preferred languages, most preferred first.
        QStringList preferredLanguages;
        // Opens the sender manager and the closing editor for the sections; may be null.
        SenderSheetPresenter *senderSheets = nullptr;
    };

    explicit ComposeStepView(Inputs inputs, QWidget *parent = nullptr);
    ~ComposeStepView() override;

    // What the workspace gave, for the section bodies.
    const Inputs &inputs() const { return m_inputs; }
    ComposeModel &model() { return m_model; }
    const ComposeModel &model() const { return m_model; }

    // The widget that shows a section. The screen takes it over (the one before is deleted);
    // it moves between the two arrangements with its card, so it must not rely on its parent.
    void setSectionBody(ComposeSection section, QWidget *body);
    QWidget *sectionBody(ComposeSection section) const;
    // The card around a section's body, the same in both arrangements (the attachments card is
    // where files may be dropped).
    AppCard *sectionCard(ComposeSection section) const { return m_cards.value(section); }

    bool isWide() const { return m_wide; }
    // The body editor's height of the message section in the current arrangement.
    int messageEditorHeight() const { return m_wide ? wideMessageEditorHeight : narrowMessageEditorHeight; }

    // The workspace's target changed.
    void setAttentionTarget(const std::optional<ComposeAttentionTarget> &target);

    // Opens the file dialog (several files of any kind); the chosen files are added to the
    // campaign, or the error alert says why they could not be.
    void addAttachments();
    // Asks the workspace for the contact library with this list selected.
    void showContacts(const std::optional<QUuid> &listID) const;

    // --- For tests and the shots
    // The widget that carries the section's scroll identity and outline in the current
    // arrangement: a card frame, or a disclosure section.
    QWidget *sectionWidget(ComposeSection section) const;
    QScrollArea *scrollArea() const { return m_scroll; }
    // The content column's place inside the scroll area's content.
    QRect columnGeometry() const;
    QWidget *messageColumn() const;
    QMessageBox *listAlert() const { return m_listAlert; }
    QMessageBox *attachmentAlert() const { return m_attachmentAlert; }
    QFileDialog *attachmentDialog() const { return m_fileDialog; }
    // Where an unanimated scroll would put the section now.
    int scrollTarget(ComposeSection section) const;

signals:
    void arrangementChanged(bool wide);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AppCard *makeCard(ComposeSection section, int spacing);
    void buildArrangements();
    void arrange(bool wide);
    void updateScreen();
    void updateOutlines(bool animated);
    void scrollTo(ComposeSection section);
    bool reducesMotion() const;
    bool movesSections() const;
    void pendingListChanged();
    void attachmentErrorChanged();

    Inputs m_inputs;
    ComposeModel m_model;
    bool m_wide = true;
    bool m_arranged = false;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    ComposeColumnLayout *m_columnLayout = nullptr;
    QWidget *m_wideColumn = nullptr;
    QWidget *m_sideColumn = nullptr;
    QWidget *m_narrowColumn = nullptr;

    QHash<ComposeSection, AppCard *> m_cards;
    QHash<ComposeSection, QPointer<QWidget>> m_bodies;
    QHash<ComposeSection, ComposeSectionFrame *> m_frames;
    QHash<ComposeSection, ComposeDisclosureSection *> m_disclosures;
    ComposeCollapsedSenderCard *m_collapsedSender = nullptr;

    QPropertyAnimation *m_scrollAnimation = nullptr;
    // The user pressed the collapsed sender card: its expansion moves.
    bool m_openingWideSender = false;
    QPointer<QMessageBox> m_listAlert;
    QPointer<QMessageBox> m_attachmentAlert;
    QPointer<QFileDialog> m_fileDialog;
};

} // namespace kestrelay
