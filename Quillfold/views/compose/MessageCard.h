#pragma once

#include "editor/SubjectTokenInsertionTarget.h"
#include "text/MailDraftSuggestion.h"
#include "views/compose/MailDraftAssistantView.h"

#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

// The compose step's message card ("compose-message-card"): the title row with the language and
// variant menus, the buttons that add and remove variants and, after an applied draft, "Ångra
// utkast"; the variant hint; the subject field; the formatting toolbar with the variable menu; the
// white body card with the shown variant's editor and the signature strip; and the footnotes.
// The rules are MessageCardModel's; this widget shows them.
//
// The subject field and the body editor belong to one variant for their whole life: showing
// another variant deletes them first (each hands its pending text to its own variant) and then
// makes new ones for the variant shown. Nothing the user types is written per key: the field hands
// its subject over after half a second, the editor its text after 0.65 seconds.
//
// The compose step places the card and gives it the body's height (250 px in the wide layout, 230
// in the single column). The settings may be null (nothing stored, nothing dismissed for good). GUI
// thread only; the services must outlive the card.

namespace kestrelay {

class AccessibilityPreferences;
class AdvancedTextFormattingButton;
class Announcer;
class BufferedMessageSubjectField;
class CampaignDocument;
class Clock;
class EditorBus;
class MailService;
class MailTextEditorCommandContext;
class MessageCardModel;
class RichTextEditor;
class SenderSheetPresenter;
class SenderSignatureStrip;
class SettingsStore;
class SubjectTextField;

class MessageCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideBodyHeight = 250;
    static constexpr int compactBodyHeight = 230;
    static constexpr double bodyCommitDelay = 0.65;

    struct Inputs
    {
        // The campaign shown; it outlives the card.
        CampaignDocument &document;
        MailService &mailService;
        EditorBus &bus;
        Clock &clock;
        Announcer &announcer;
        std::shared_ptr<SettingsStore> settings;
        MailTextEditorCommandContext *commandContext = nullptr;
        // The user's preferred languages, most preferred first; the system's when empty.
        QStringList preferredLanguages;
        // The key window for the variable menu's subject check; the application's active window
        // when none is given.
        SubjectTokenInsertionTarget::KeyWindowProvider keyWindow = {};
        // Opens the closing editor from the signature strip; may be null.
        SenderSheetPresenter *senderSheets = nullptr;
        // Whether the drafting sheet drafts, and with which model: switched off on this system.
        DraftingSetup drafting = {};
        // Reduced motion keeps the variant hint from moving; may be null (motion allowed).
        const AccessibilityPreferences *accessibility = nullptr;
        // Makes the signature strip under the body. The compose step passes its own
        // (SenderSignatureStrip::forComposeStep), so the strip previews the step's sender and
        // honours reduced motion; without one the card makes a strip of its own.
        std::function<SenderSignatureStrip *(QWidget *parent)> makeSignatureStrip = {};
    };

    explicit MessageCard(Inputs inputs, QWidget *parent = nullptr);
    // Lets the subject field and the editor hand over their pending text first.
    ~MessageCard() override;

    MessageCardModel &model() const { return *m_model; }

    void setBodyHeight(int height);
    int bodyHeight() const { return m_bodyHeight; }

    // Opens the drafting sheet over the window for the campaign's language and variables; a draft
    // it hands back goes into the variant shown then.
    void openDraftAssistant();
    // The open drafting sheet, if any.
    MailDraftAssistantView *draftAssistant() const;
    // Puts a generated draft into the shown variant, replacing what the field and the editor show.
    void applyDraft(const MailDraftSuggestion &suggestion);
    void undoDraft();

    RichTextEditor *bodyEditor() const;
    SubjectTextField *subjectField() const;
    SenderSignatureStrip *signatureStrip() const { return m_strip; }
    QMenu *variableMenu() const { return m_variableMenu; }

private:
    QWidget *makeTitleRow();
    QWidget *makeHint();
    QWidget *makeToolbar();
    QWidget *makeBodyCard();
    QWidget *makeFootnotes();
    // Deletes the subject field and the editor of the variant shown before (their pending text
    // goes to that variant) and makes them for the variant shown now.
    void showDisplayedVariant();
    void dropVariantWidgets();
    void buildVariantWidgets();
    void refresh();
    void showVariantHint(bool shown);
    void refreshMenus();
    void fillVariableMenu();

    Inputs m_inputs;
    std::unique_ptr<MessageCardModel> m_model;
    SubjectTokenInsertionTarget m_insertionTarget;
    int m_bodyHeight = wideBodyHeight;
    bool m_rebuilding = false;
    bool m_closing = false;

    QToolButton *m_undoDraft = nullptr;
    QComboBox *m_languageMenu = nullptr;
    QComboBox *m_variantMenu = nullptr;
    QToolButton *m_removeVariant = nullptr;
    QWidget *m_hint = nullptr;
    // What the hint was last shown as; unset before the first picture, which does not move.
    std::optional<bool> m_hintShown;
    QVBoxLayout *m_subjectSlot = nullptr;
    QVBoxLayout *m_formattingSlot = nullptr;
    QMenu *m_variableMenu = nullptr;
    QVBoxLayout *m_editorSlot = nullptr;
    QWidget *m_stripDivider = nullptr;
    SenderSignatureStrip *m_strip = nullptr;
    QLabel *m_variantsFootnote = nullptr;

    QPointer<SubjectTextField> m_subjectField;
    BufferedMessageSubjectField *m_subject = nullptr;
    QPointer<RichTextEditor> m_editor;
    QPointer<AdvancedTextFormattingButton> m_formatting;
    QPointer<MailDraftAssistantView> m_draftSheet;
};

} // namespace kestrelay
