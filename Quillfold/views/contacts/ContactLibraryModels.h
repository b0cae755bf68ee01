#pragma once

#include "model/ImportSummary.h"
#include "views/contacts/ContactCampaignPickerModel.h"
#include "views/contacts/ContactColumnsModel.h"
#include "views/contacts/ContactLibraryModel.h"
#include "views/contacts/ContactListSelectionModel.h"
#include "views/contacts/ContactRemovalModel.h"
#include "views/contacts/ContactSearchModel.h"
#include "views/contacts/ContactSuppressionModel.h"

#include <QObject>

#include <functional>
#include <optional>

// The models of one shown contact library, each one section of the screen, made in the order
// they lean on each other: which list is shown and its name, the search and the projection it
// makes, the columns, the campaign the screen was opened for, the rows and the rest of the
// screen's own state, the removals with their undo, and "Skicka inte". Each holds the library's
// document (and the campaign's, for the campaign bar) and answers only the parts of its changes
// it reads; none hands out the document. The screen and its widgets hold this, and tests make it
// without them. GUI thread only; what the inputs name outlives it.

namespace kestrelay {

class AccessibilityPreferences;
class Announcer;
class CampaignDocument;
class Clock;
class ContactLibraryDocument;
class FileRevealer;
class SettingsStore;

class ContactLibraryModels : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        ContactLibraryDocument &document;
        SettingsStore &settings;
        Clock &clock;
        // Says the outcomes of the screen's actions to assistive technology.
        Announcer &announcer;
        // The campaign the screen works for, if any.
        CampaignDocument *campaign = nullptr;
        QString campaignTitle{};
        // When given, it is the screen's list selection.
        std::optional<ContactListSelection> externalSelectedListID{};
        // The campaign may not take recipient changes.
        bool isCampaignLocked = false;
        // The screen was opened to pick a list for the campaign.
        bool campaignSelectionMode = false;
        // The caller's counter of list creations: every later value makes a new list.
        int createListRequest = 0;
        // After a list was applied to the campaign, and the campaign bar's "Avbryt".
        std::function<void()> done{};
        std::function<void(const ImportSummary &)> applied{};
        // Reduced motion shows and hides the screen's banners without animation; none: animated.
        const AccessibilityPreferences *accessibility = nullptr;
        // Shows a saved file (the CSV template) in the file manager; none: its folder is opened.
        FileRevealer *revealer = nullptr;
    };

    explicit ContactLibraryModels(const Inputs &inputs, QObject *parent = nullptr);

    ContactListSelectionModel &selection() { return m_selection; }
    const ContactListSelectionModel &selection() const { return m_selection; }
    ContactSearchModel &search() { return m_search; }
    const ContactSearchModel &search() const { return m_search; }
    ContactColumnsModel &columns() { return m_columns; }
    ContactCampaignPickerModel &picker() { return m_picker; }
    const ContactCampaignPickerModel &picker() const { return m_picker; }
    ContactLibraryModel &library() { return m_library; }
    const ContactLibraryModel &library() const { return m_library; }
    ContactRemovalModel &removal() { return m_removal; }
    ContactSuppressionModel &suppression() { return m_suppression; }
    const ContactSuppressionModel &suppression() const { return m_suppression; }

private:
    // Made in this order, and gone in the reverse: the selection stores a typed name last.
    ContactListSelectionModel m_selection;
    ContactSearchModel m_search;
    ContactColumnsModel m_columns;
    ContactCampaignPickerModel m_picker;
    ContactLibraryModel m_library;
    ContactRemovalModel m_removal;
    ContactSuppressionModel m_suppression;
};

} // namespace kestrelay
