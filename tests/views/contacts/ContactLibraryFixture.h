#pragma once

#include "support/DocumentFixture.h"

#include "platform/Announcer.h"
#include "views/contacts/ContactLibraryModels.h"

#include <memory>
#include <optional>

namespace kestrelay {
class ContactLibraryDocument;
} // namespace kestrelay

namespace kestrelay::test {

// A store with the contact library's document over it, as the library screens get them: the
// models' inputs name the document, the fixture's settings, clock and announcer, and a list
// selection kept in `m_selection`, as the window's navigation keeps it.
class ContactLibraryFixture : public DocumentFixture
{
protected:
    ContactLibraryFixture();
    ~ContactLibraryFixture() override;

    // Made on first use over the store of that moment.
    ContactLibraryDocument &library();
    // The screen's inputs, without a campaign and with the selection in `m_selection`.
    ContactLibraryModels::Inputs libraryInputs();
    // The inputs with the screen's own selection instead.
    ContactLibraryModels::Inputs inputsWithOwnSelection();
    std::unique_ptr<ContactLibraryModels> makeModels()
    {
        return std::make_unique<ContactLibraryModels>(libraryInputs());
    }

    QStringList announced() const;

    Announcer m_announcer;
    std::optional<QUuid> m_selection;

private:
    std::unique_ptr<ContactLibraryDocument> m_library;
};

} // namespace kestrelay::test
