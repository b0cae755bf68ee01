#pragma once

#include "contacts/ContactList.h"
#include "model/ImportSummary.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

// The compose step's recipient list section: which saved contact list the campaign is sent to,
// how many of its recipients are ready, what the last copy of a list skipped, and the way to a
// fresh copy or to the contact library. It shows the store's lists and the campaign as they are
// and redraws when they change; what a choice does is the owner's decision (the actions), since
// replacing real recipients asks first. GUI thread only.

namespace kestrelay {

class CampaignDocument;
class ComposeStepView;
struct Campaign;

class RecipientListSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 14;
    static constexpr int pickerMaximumWidth = 520;

    struct Actions
    {
        // A list other than the campaign's own was chosen in the picker.
        std::function<void(const ContactList &list)> requestList;
        // "Uppdatera": a fresh copy of the campaign's list was asked for.
        std::function<void(const ContactList &list)> refreshList;
        // "Listor" (with the campaign's list, when it has one) or "Öppna listor" (with none).
        std::function<void(const std::optional<QUuid> &listID)> showContacts;
    };

    RecipientListSection(CampaignDocument &document, Actions actions, QWidget *parent = nullptr);
    // The section of the compose step: choices go to its model (which asks before real recipients
    // are replaced), the skipped line follows the model's last copy, and the library opens
    // through the step.
    static RecipientListSection *forComposeStep(ComposeStepView &step);

    // The result of the last list copy made in this step, for the skipped line; none before any.
    void setSelectionSummary(const std::optional<ImportSummary> &summary);
    const std::optional<ImportSummary> &selectionSummary() const { return m_summary; }

    // The saved list the campaign's recipients came from, while it still exists.
    std::optional<ContactList> currentList() const;

    QComboBox *picker() const { return m_picker; }

private:
    void buildHeader();
    void buildListControls();
    void buildEmptyRegisterCard();
    void refresh();
    void fillPicker(const QList<ContactList> &lists, const std::optional<QUuid> &currentID);
    void choose(int index);
    // The campaign, while it is in the store.
    std::optional<Campaign> campaign() const;

    CampaignDocument &m_document;
    Actions m_actions;
    std::optional<ImportSummary> m_summary;

    QLabel *m_prompt = nullptr;
    QWidget *m_listControls = nullptr;
    QComboBox *m_picker = nullptr;
    QWidget *m_legacyNotice = nullptr;
    QWidget *m_statusRow = nullptr;
    QLabel *m_readyCount = nullptr;
    QWidget *m_skippedRow = nullptr;
    QLabel *m_skippedText = nullptr;
    QWidget *m_emptyRegister = nullptr;
};

} // namespace kestrelay
