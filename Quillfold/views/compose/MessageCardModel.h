#pragma once

#include "editor/MailTextRequests.h"
#include "model/Campaign.h"
#include "text/MailDraftSuggestion.h"
#include "views/compose/DraftUndoSnapshot.h"
#include "views/compose/MessageSubjectDraftBuffer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// What the compose step's message card shows and does, without widgets: which message variant is
// shown (the main message, identified by the campaign's id, or one additional variant), that
// variant's subject and body as the card reads and writes them, the variants added and removed,
// the campaign language and its choices, the variable menu and where a chosen variable goes, the
// variant hint and the applied draft with its one undo.
//
// The subject of the shown variant is read from the subject draft buffer first (what was typed
// and not yet stored) and else from the store; a write goes to the buffer and to the store. The
// body is read from and written to the store. Typing reaches the store through the card's subject
// field and editors, not through here.
//
// Lives as long as the compose step's screen; made for one campaign. GUI thread only; the store,
// bus, settings and announcer must outlive it.

namespace kestrelay {

class Announcer;
class CampaignDocument;
class EditorBus;
class SettingsStore;

// One entry of the variable menu: its title, the token it inserts, and whether the title is a
// custom field's name, which came from outside (a contact file) and is shown as such.
struct VariableMenuEntry
{
    QString title;
    QString token;
    bool isCustomField = false;

    friend bool operator==(const VariableMenuEntry &, const VariableMenuEntry &) = default;
};

class MessageCardModel : public QObject
{
    Q_OBJECT

public:
    // Extra languages for every campaign's picker, a JSON array of codes; shared with the settings.
    static constexpr char16_t additionalLanguagesKey[] = u"campaign.additionalLanguageCodes";
    // The variant hint was closed, for all campaigns and later launches.
    static constexpr char16_t variantHintDismissedKey[] = u"kestrelay.didDismissVariantHint";

    struct Inputs
    {
        CampaignDocument &document;
        EditorBus &bus;
        std::shared_ptr<SettingsStore> settings;
        Announcer &announcer;
        // The user's preferred languages, most preferred first.
        QStringList preferredLanguages;
    };

    // Where a chosen variable went.
    enum class VariableDestination { subject, body };

    explicit MessageCardModel(Inputs inputs, QObject *parent = nullptr);

    const QUuid &campaignID() const;
    const QStringList &preferredLanguages() const { return m_inputs.preferredLanguages; }
    CampaignDocument &document() const { return m_inputs.document; }
    // A copy of the stored campaign (a fresh unstored one when it is gone).
    Campaign campaign() const;
    QList<MessageVariant> variants() const { return campaign().messageVariants(); }

    // --- The shown variant
    const std::optional<QUuid> &selectedVariantID() const { return m_selectedVariantID; }
    // The variant menu's choice. Announced with displayedVariantChanged() when the shown variant
    // changes.
    void setSelectedVariantID(const std::optional<QUuid> &variantID);
    // The selection, else the campaign's id.
    QUuid displayedVariantID() const { return m_selectedVariantID.value_or(campaignID()); }
    // A selection that names no variant of the campaign (any more) falls back to the main message.
    void reconcileSelectedVariant();

    MessageSubjectDraftBuffer &subjectDraftBuffer() { return m_subjectDrafts; }
    const MessageSubjectDraftBuffer &subjectDraftBuffer() const { return m_subjectDrafts; }

    // The shown variant's subject: its buffered draft, else the stored one.
    QString displayedSubject() const;
    // Buffers the subject as the shown variant's draft and stores it.
    void setDisplayedSubject(const QString &subject);
    QByteArray displayedBody() const;
    void setDisplayedBody(const QByteArray &body);
    // The stored subject and body of any variant; an id that names no additional variant reads
    // the main message.
    QString storedSubject(const QUuid &variantID) const;
    QByteArray storedBody(const QUuid &variantID) const;
    // A subject handed over by the subject field for the variant it was made for.
    void commitSubject(const QUuid &variantID, const QString &subject);
    // A body written by the editor made for the variant.
    void commitBody(const QUuid &variantID, const QByteArray &body);
    // The card's subject field and body editor hold typing until their pause: `write` makes
    // `holder` write it, whenever the campaign's document commits (a step change, quitting).
    void addPendingEdits(QObject *holder, std::function<void()> write);
    // What the field and the editor hold is written now, through the document's one commit.
    void commitPendingEdits();

    // The campaign's style, normalised; Helvetica 12 black when it has none. The user's default
    // style plays no part.
    MailTextStyle messageTextStyle() const;

    // --- Variants
    // Hands the shown variant's buffered subject to the store, appends a copy of the shown variant
    // and shows the copy.
    void addVariant();
    bool canRemoveSelectedVariant() const;
    // Removes the shown additional variant, drops its buffered subject and shows the main message.
    // Nothing for the main message.
    void removeSelectedVariant();

    // --- Language
    // The picker's codes: the user's language, "en", then the settings' extra languages and the
    // campaign's own, sorted by displayed name, each once.
    QStringList languageChoices() const;
    // The campaign's normalised language, else the user's.
    QString campaignLanguage() const;
    void setCampaignLanguage(const QString &code);

    // --- Toolbar and variables
    QList<VariableMenuEntry> variableMenuEntries() const;
    // A standard token's label, else the token without its braces.
    static QString variableMenuTitle(const QString &token);
    // The token goes to the subject when `insertIntoSubject` takes it (the subject field is the
    // key window's focus), else to the shown variant's body editor over the bus.
    VariableDestination insertVariable(const QString &token,
                                       const std::function<bool(const QString &)> &insertIntoSubject);
    void toggleTextTrait(MailTextTrait trait);

    // --- Hint and footnote
    bool showsVariantHint() const;
    void dismissVariantHint();
    bool hasSeveralVariants() const { return variants().size() >= 2; }

    // --- Drafts
    // Records the shown variant's subject and body, then writes the suggestion's subject and its
    // body as rich text in the message style, and announces the undo.
    void applyDraft(const MailDraftSuggestion &suggestion);
    const std::optional<DraftUndoSnapshot> &lastAppliedDraft() const { return m_lastAppliedDraft; }
    // Puts the recorded subject and body back into their variant and forgets the record.
    void undoDraft();

signals:
    void displayedVariantChanged();
    void lastAppliedDraftChanged();
    void variantHintChanged();

private:
    Inputs m_inputs;
    std::optional<QUuid> m_selectedVariantID;
    MessageSubjectDraftBuffer m_subjectDrafts;
    std::optional<DraftUndoSnapshot> m_lastAppliedDraft;
};

} // namespace kestrelay
