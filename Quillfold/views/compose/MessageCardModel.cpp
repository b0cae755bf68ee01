/*
 * Sits between the compose card and the campaign document: it reads and writes the subject, body,
 * variants and language there and keeps beside it the selected variant, subject drafts and one
 * undo snapshot. The campaign's own message goes by the campaign's ID, the other variants by their
 * own, so one ID parameter serves both. Reads that follow the selection go through
 * displayedVariantID(), and a subject draft takes precedence over the stored subject. Changes to
 * the shown variant, the hint and the applied draft are announced by signals.
 */
#include "views/compose/MessageCardModel.h"

#include "editor/EditorBus.h"
#include "foundation/Localization.h"
#include "foundation/SettingsNotifier.h"
#include "foundation/SettingsStore.h"
#include "model/CampaignLanguage.h"
#include "platform/Announcer.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignDocument.h"
#include "store/CampaignMessageEdits.h"
#include "text/MailMergeTokenCatalog.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Returns a pointer into the campaign passed in, so the caller must keep that campaign alive while
// using it. Null means the ID is the campaign's own or matches no additional variant.
const MessageVariant *additionalVariant(const Campaign &campaign, const QUuid &variantID)
{
    if (!campaign.additionalVariants || variantID == campaign.id)
        return nullptr;
    for (const MessageVariant &variant : *campaign.additionalVariants) {
        if (variant.id == variantID)
            return &variant;
    }
    return nullptr;
}

} // namespace

MessageCardModel::MessageCardModel(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
{
    // The settings must not be null, here or in the methods below, which use them unchecked. With
    // this as context object, the connection ends with the model.
    connect(&m_inputs.settings->notifier(), &SettingsNotifier::changed, this, [this](const QString &key) {
        if (key == QStringView(variantHintDismissedKey))
            emit variantHintChanged();
    });
}

const QUuid &MessageCardModel::campaignID() const
{
    return m_inputs.document.campaignID();
}

Campaign MessageCardModel::campaign() const
{
    return m_inputs.document.campaign();
}

// The selection is stored in any case, but the signal compares the variant shown before and after,
// so a new selection that shows the same variant does not make listeners rebuild.
void MessageCardModel::setSelectedVariantID(const std::optional<QUuid> &variantID)
{
    const QUuid shownBefore = displayedVariantID();
    m_selectedVariantID = variantID;
    if (displayedVariantID() != shownBefore)
        emit displayedVariantChanged();
}

// An unset selection, or one whose variant is no longer in the list, becomes the campaign's own
// message.
void MessageCardModel::reconcileSelectedVariant()
{
    const QList<MessageVariant> all = variants();
    const bool known = m_selectedVariantID && std::any_of(all.cbegin(), all.cend(), [this](const MessageVariant &v) {
                           return v.id == *m_selectedVariantID;
                       });
    if (!known)
        setSelectedVariantID(campaignID());
}

QString MessageCardModel::displayedSubject() const
{
    // Tests whether a draft exists, not whether it has text: a subject cleared to an empty string
    // still wins over the stored one.
    if (const std::optional<QString> draft = m_subjectDrafts.value(displayedVariantID()))
        return *draft;
    return storedSubject(displayedVariantID());
}

void MessageCardModel::setDisplayedSubject(const QString &subject)
{
    const QUuid variantID = displayedVariantID();
    // The draft and the document are written together; with the document alone, an older draft
    // would keep hiding the new subject.
    m_subjectDrafts.setValue(variantID, subject);
    m_inputs.document.setSubject(variantID, subject);
}

QByteArray MessageCardModel::displayedBody() const
{
    return storedBody(displayedVariantID());
}

void MessageCardModel::setDisplayedBody(const QByteArray &body)
{
    m_inputs.document.setBody(displayedVariantID(), body);
}

QString MessageCardModel::storedSubject(const QUuid &variantID) const
{
    // campaign() returns a copy. It needs a name here because the variant pointer below points
    // into it. An unknown ID falls through to the campaign's own subject.
    const Campaign stored = campaign();
    if (const MessageVariant *variant = additionalVariant(stored, variantID))
        return variant->subjectTemplate;
    return stored.subjectTemplate;
}

QByteArray MessageCardModel::storedBody(const QUuid &variantID) const
{
    const Campaign stored = campaign();
    if (const MessageVariant *variant = additionalVariant(stored, variantID))
        return variant->bodyRTF;
    return stored.bodyRTF;
}

// Takes the variant from the caller instead of the selection, so text handed over late still
// reaches the variant it was typed in after another one is shown.
void MessageCardModel::commitSubject(const QUuid &variantID, const QString &subject)
{
    m_inputs.document.setSubject(variantID, subject);
}

void MessageCardModel::commitBody(const QUuid &variantID, const QByteArray &body)
{
    m_inputs.document.setBody(variantID, body);
}

void MessageCardModel::addPendingEdits(QObject *holder, std::function<void()> write)
{
    m_inputs.document.addPendingEdits(holder, std::move(write));
}

void MessageCardModel::commitPendingEdits()
{
    m_inputs.document.commit();
}

MailTextStyle MessageCardModel::messageTextStyle() const
{
    return campaign().textStyle.value_or(MailTextStyle()).normalized();
}

void MessageCardModel::addVariant()
{
    const QUuid source = displayedVariantID();
    // The copy carries what the user sees, also a subject typed a moment ago.
    if (const std::optional<QString> draft = m_subjectDrafts.value(source))
        m_inputs.document.setSubject(source, *draft);
    // The qualified name is needed: inside this class, plain addVariant means the member function,
    // which takes no arguments.
    m_inputs.document.update([&](Campaign &c) { kestrelay::addVariant(c, source); });

    const Campaign stored = campaign();
    // Relies on new variants being appended: with B in the list and C just added, the last entry
    // is C. With no additional variants the campaign's own message is selected.
    if (stored.id == campaignID() && stored.additionalVariants && !stored.additionalVariants->isEmpty())
        setSelectedVariantID(stored.additionalVariants->constLast().id);
    else
        setSelectedVariantID(campaignID());
}

// False without a selection, for the campaign's own message, and for an ID the document no longer
// holds.
bool MessageCardModel::canRemoveSelectedVariant() const
{
    return m_selectedVariantID && *m_selectedVariantID != campaignID()
        && additionalVariant(campaign(), *m_selectedVariantID) != nullptr;
}

void MessageCardModel::removeSelectedVariant()
{
    if (!m_selectedVariantID || *m_selectedVariantID == campaignID())
        return;
    const QUuid removed = *m_selectedVariantID;
    m_inputs.document.update([&](Campaign &c) { kestrelay::removeVariant(c, removed); });
    // The draft goes with its variant, so no subject stays behind under an ID that is gone.
    m_subjectDrafts.remove(removed);
    setSelectedVariantID(campaignID());
}

QStringList MessageCardModel::languageChoices() const
{
    QStringList additional = CampaignLanguage::decodeCodes(
        m_inputs.settings->string(QString::fromUtf16(additionalLanguagesKey)).value_or(u"[]"_s));
    // The campaign's current language joins the stored extra ones, so it is offered to choices()
    // even if the user never added it.
    additional.append(campaignLanguage());
    QStringList codes;
    for (const CampaignLanguage &language :
         CampaignLanguage::choices(CampaignLanguage::defaultCode(m_inputs.preferredLanguages), additional))
        codes.append(language.code);
    return codes;
}

QString MessageCardModel::campaignLanguage() const
{
    const Campaign stored = campaign();
    return CampaignLanguage::normalizedCode(
        stored.languageCode.value_or(CampaignLanguage::defaultCode(m_inputs.preferredLanguages)));
}

void MessageCardModel::setCampaignLanguage(const QString &code)
{
    Campaign edited = m_inputs.document.campaign();
    const QString normalized = CampaignLanguage::normalizedCode(code);
    // An unset language equals no code, so picking the language already shown as the default still
    // stores it, and later changes to the preferred languages no longer affect this campaign.
    if (edited.languageCode == normalized)
        return;
    edited.languageCode = normalized;
    m_inputs.document.setCampaign(edited);
}

QList<VariableMenuEntry> MessageCardModel::variableMenuEntries() const
{
    QList<VariableMenuEntry> entries;
    const QList<MailMergeTokenCatalog::StandardToken> &standard = MailMergeTokenCatalog::standardTokens();
    for (const QString &token : MailMergeTokenCatalog::insertableTokens(campaign().nonBlankCustomFieldNames())) {
        const bool isStandard =
            std::any_of(standard.cbegin(), standard.cend(),
                        [&token](const MailMergeTokenCatalog::StandardToken &s) { return s.token == token; });
        // The last value is true for tokens outside the standard catalogue, which come from the
        // campaign's custom fields.
        entries.append({variableMenuTitle(token), token, !isStandard});
    }
    return entries;
}

QString MessageCardModel::variableMenuTitle(const QString &token)
{
    for (const MailMergeTokenCatalog::StandardToken &standard : MailMergeTokenCatalog::standardTokens()) {
        if (standard.token == token)
            return standard.label;
    }
    // Without a standard label the title is the token minus its braces: "{{Ort}}" becomes "Ort".
    QString title = token;
    return title.remove(u"{{"_s).remove(u"}}"_s);
}

MessageCardModel::VariableDestination MessageCardModel::insertVariable(
    const QString &token, const std::function<bool(const QString &)> &insertIntoSubject)
{
    // The subject gets the first chance. A missing callback or one that returns false sends the
    // token over the bus instead, addressed to the shown variant.
    if (insertIntoSubject && insertIntoSubject(token))
        return VariableDestination::subject;
    m_inputs.bus.insertToken({displayedVariantID(), token});
    return VariableDestination::body;
}

void MessageCardModel::toggleTextTrait(MailTextTrait trait)
{
    m_inputs.bus.toggleTextTrait({displayedVariantID(), trait});
}

bool MessageCardModel::showsVariantHint() const
{
    return hasSeveralVariants() && !m_inputs.settings->boolean(QString::fromUtf16(variantHintDismissedKey));
}

// Emits nothing itself; variantHintChanged comes from the settings listener set up in the
// constructor.
void MessageCardModel::dismissVariantHint()
{
    m_inputs.settings->setValue(QString::fromUtf16(variantHintDismissedKey), true);
}

void MessageCardModel::applyDraft(const MailDraftSuggestion &suggestion)
{
    // Must come before the two writes below, which replace what it records. There is one snapshot
    // only, so a second draft makes undo return to the first draft, not to the text before it.
    m_lastAppliedDraft = DraftUndoSnapshot{displayedVariantID(), displayedSubject(), displayedBody()};
    setDisplayedSubject(suggestion.subject);
    setDisplayedBody(rtfDataFromPlainText(suggestion.body, messageTextStyle()));
    m_inputs.announcer.announce(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mejlförslaget har lagts in. Det kan ångras med knappen Ångra utkast.")),
        AnnouncementPriority::medium);
    emit lastAppliedDraftChanged();
}

void MessageCardModel::undoDraft()
{
    if (!m_lastAppliedDraft)
        return;
    // Taking the snapshot out first makes undo work once per applied draft; a repeated call stops
    // at the check above.
    const DraftUndoSnapshot snapshot = *std::exchange(m_lastAppliedDraft, std::nullopt);
    // Writes to the variant the draft went into, not the one shown now: a draft applied to B is
    // undone in B even while A is displayed. The subject draft must be reset too, or
    // displayedSubject() would keep returning the suggestion.
    m_subjectDrafts.setValue(snapshot.variantID, snapshot.subject);
    m_inputs.document.setSubject(snapshot.variantID, snapshot.subject);
    m_inputs.document.setBody(snapshot.variantID, snapshot.bodyRTF);
    emit lastAppliedDraftChanged();
}

} // namespace kestrelay
