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
    QString text = m_kind == Kind::unreadable ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte läsas."))
                                              : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Filen %1 kunde inte kopieras."));
    text = text.arg(m_fileName);
    if (!m_systemMessage.isEmpty())
        text += u' ' + m_systemMessage;
    return text;
}

const char *AttachmentFileError::what() const noexcept
{
    return m_kind == Kind::unreadable ? "attachment file unreadable" : "attachment copy failed";
}

} // namespace kestrelay
