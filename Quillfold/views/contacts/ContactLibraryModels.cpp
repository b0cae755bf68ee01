/*
 * Wires the screen's models together from one set of inputs: each gets the document or the
 * campaign's inputs, plus references to models built before it.
 */
#include "views/contacts/ContactLibraryModels.h"

namespace kestrelay {

// C++ initialises members in the order of their declaration, not of this list, so a model may only
// take a reference to one declared above it.
ContactLibraryModels::ContactLibraryModels(const Inputs &inputs, QObject *parent)
    : QObject(parent)
    , m_selection(inputs.document, inputs.clock, inputs.externalSelectedListID, inputs.createListRequest)
    , m_search(inputs.document, m_selection, inputs.settings, inputs.clock)
    , m_columns(inputs.document, m_selection, m_search, inputs.settings)
    , m_picker({.campaign = inputs.campaign,
                .campaignTitle = inputs.campaignTitle,
                .isCampaignLocked = inputs.isCampaignLocked,
                .campaignSelectionMode = inputs.campaignSelectionMode,
                .done = inputs.done,
                .applied = inputs.applied},
               m_selection)
    , m_library(inputs.document, m_selection, m_search, m_columns, m_picker)
    , m_removal(inputs.document, m_selection, m_library, inputs.clock, inputs.announcer, inputs.accessibility)
    , m_suppression(inputs.document, m_search, inputs.announcer)
{}

} // namespace kestrelay
