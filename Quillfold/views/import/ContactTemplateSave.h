#pragma once

#include "foundation/Error.h"

#include <QString>

#include <optional>

// Saving the CSV contact template where the user chooses: the save dialog opens on the desktop
// folder with the template's name filled in; the file is written whole or not at all. GUI
// thread only: the dialog is modal.

namespace kestrelay {

class FileChooser;

// A write of the template that failed, with the system's description of why.
class ContactTemplateSaveError : public Error
{
public:
    explicit ContactTemplateSaveError(QString description)
        : m_description(std::move(description))
    {}

    QString description() const override { return m_description; }
    const char *what() const noexcept override { return "the CSV template could not be written"; }

private:
    QString m_description;
};

// Asks where to save and writes the template there, an existing file replaced whole: the path
// written, or none when the user cancelled (nothing is written then). Throws
// ContactTemplateSaveError when the write fails.
std::optional<QString> saveContactCSVTemplate(FileChooser &chooser);

} // namespace kestrelay
