#pragma once

#include "foundation/Error.h"

#include <QString>

namespace kestrelay {

// The largest file a campaign takes as an attachment: what common mail servers accept in one
// message. The mail client reads each attachment whole for every message it sends.
inline constexpr qint64 maxAttachmentBytes = 25 * 1024 * 1024;

// A file could not be attached or copied: it is missing, unreadable or not a regular file, larger
// than an attachment may be, or its copy failed. The compose step shows the description.
class AttachmentFileError : public Error
{
public:
    enum class Kind { unreadable, copyFailed, tooLarge };

    // `fileName` is the last path component only; `systemMessage` is the file system's own
    // explanation, empty when there is none.
    AttachmentFileError(Kind kind, QString fileName, QString systemMessage = {});

    Kind kind() const { return m_kind; }
    const QString &fileName() const { return m_fileName; }
    const QString &systemMessage() const { return m_systemMessage; }
    QString description() const override;
    // Names neither the file nor the message, which may be private.
    const char *what() const noexcept override;

private:
    Kind m_kind;
    QString m_fileName;
    QString m_systemMessage;
};

} // namespace kestrelay
