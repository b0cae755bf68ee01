/*
 * Builds the library document on demand and wires it, with the fixture's settings, clock and
 * announcer, into the models' inputs.
 */
#include "ContactLibraryFixture.h"

#include "store/ContactLibraryDocument.h"

namespace kestrelay::test {

// Defined here, where ContactLibraryDocument is complete; the header only declares it, and the
// unique_ptr member must be able to delete it.
ContactLibraryFixture::ContactLibraryFixture() = default;

ContactLibraryFixture::~ContactLibraryFixture() = default;

ContactLibraryDocument &ContactLibraryFixture::library()
{
    if (!m_library)
        m_library = std::make_unique<ContactLibraryDocument>(*m_store);
    return *m_library;
}

ContactLibraryModels::Inputs ContactLibraryFixture::inputsWithOwnSelection()
{
    return {.document = library(), .settings = *m_defaults, .clock = m_clock, .announcer = m_announcer};
}

ContactLibraryModels::Inputs ContactLibraryFixture::libraryInputs()
{
    ContactLibraryModels::Inputs inputs = inputsWithOwnSelection();
    // Both functions capture the fixture, so models made from these inputs must not outlive it.
    inputs.externalSelectedListID =
        ContactListSelection{.get = [this] { return m_selection; },
                             .set = [this](const std::optional<QUuid> &listID) { m_selection = listID; }};
    return inputs;
}

QStringList ContactLibraryFixture::announced() const
{
    QStringList texts;
    for (const Announcement &announcement : m_announcer.history())
        texts.append(announcement.text);
    return texts;
}

} // namespace kestrelay::test
