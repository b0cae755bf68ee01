/*
 * Turns an attachment failure into two texts: a localized sentence with the file name and any
 * system reason, and a fixed English one chosen by the kind alone.
 */
#include "store/AttachmentFileError.h"

#include "foundation/Localization.h"

namespace kestrelay {

AttachmentFileError::AttachmentFileError(Kind kind, QString fileName, QString systemMessage)
    : m_kind(kind)
    , m_fileName(std::move(fileName))
    , m_systemMessage(std::move(systemMessage))
{}

QString AttachmentFileError::description() const
{
    QString text;
    switch (m_kind) {
    case Kind::unreadable:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte läsas.")).arg(m_fileName);
        break;
    case Kind::copyFailed:
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte kopieras.")).arg(m_fileName);
        break;
    case Kind::tooLarge:
        // The figure is derived from the limit by whole-number division, 26,214,400 / 1,048,576 =
        // 25, so it follows a change of the constant.
        text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 är större än %2 MB och kan inte bifogas."))
                   .arg(m_fileName)
                   .arg(maxAttachmentBytes / (1024 * 1024));
        break;
    }
    if (!m_systemMessage.isEmpty())
        text += u' ' + m_systemMessage;
    return text;
}

// Returns string literals only: nothing is allocated, so nothing can throw, and the pointer stays
// valid after the exception is gone.
const char *AttachmentFileError::what() const noexcept
{
    switch (m_kind) {
    case Kind::unreadable:
        return "attachment file unreadable";
    case Kind::copyFailed:
        return "attachment copy failed";
    case Kind::tooLarge:
        return "attachment file too large";
    }
    return "attachment file error";
}

} // namespace kestrelay
