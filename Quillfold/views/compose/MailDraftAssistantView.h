#pragma once

#include "text/LanguageModel.h"
#include "text/MailDraftSuggestion.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPushButton;

// The sheet in which the user asks the on-device model for a draft of the campaign message
// ("mail-draft-assistant", 680 × 660): a header, the drafting form, and a footer with "Avbryt"
// (Escape) and the request button "Skapa utkast" (Return), which gives way to "Skapa nytt förslag"
// and "Använd förslaget" (Return) once a draft is offered. "Använd förslaget" hands the draft to
// the apply action and closes the sheet; "Avbryt" closes it and hands nothing. Closing cancels a
// request under way.
//
// Drafting is switched off on this system: the sheet then shows a notice in place of the form and
// its request button stays disabled, so no draft is ever asked for. The switch is the build's
// constant `isDraftingEnabled`; tests turn it on for one sheet. GUI thread only.

namespace kestrelay {

class MailDraftAssistant;

inline constexpr bool isDraftingEnabled = false;

// Whether a drafting sheet drafts, and with which model.
struct DraftingSetup
{
    bool enabled = isDraftingEnabled;
    // The system's model when none is given.
    std::shared_ptr<LanguageModel> model;
};

class MailDraftAssistantView : public QDialog
{
    Q_OBJECT

public:
    using ApplyAction = std::function<void(const MailDraftSuggestion &suggestion)>;

    static constexpr QSize sheetSize{680, 660};

    // `languageCode` is the campaign's; `allowedTokens` the tokens a draft may use, with braces.
    MailDraftAssistantView(QString languageCode, QStringList allowedTokens, ApplyAction onApply,
                           QWidget *parent = nullptr, DraftingSetup drafting = {});
    ~MailDraftAssistantView() override;

    const MailDraftAssistant &assistant() const { return *m_assistant; }
    bool draftingEnabled() const { return m_draftingEnabled; }

    void done(int result) override;

private:
    QWidget *makeHeader();
    QWidget *makeContent();
    QWidget *makeFooter();
    void updateFooter();
    void apply();

    ApplyAction m_onApply;
    bool m_draftingEnabled;
    MailDraftAssistant *m_assistant;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_regenerate = nullptr;
    QPushButton *m_apply = nullptr;
};

} // namespace kestrelay
