#pragma once

#include "richtext/MailTextStyle.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>

// The requests the editor bus carries. Plain values, copied when posted; each names the editor it
// is for by the identifier its screen gave that editor, and only that editor acts on it.

namespace kestrelay {

enum class MailTextTrait { Bold, Italic, Underline };

inline size_t qHash(MailTextTrait trait, size_t seed = 0)
{
    return ::qHash(static_cast<int>(trait), seed);
}

struct MailTextTraitRequest
{
    QUuid editorID;
    MailTextTrait trait = MailTextTrait::Bold;

    friend bool operator==(const MailTextTraitRequest &, const MailTextTraitRequest &) = default;
};

// The text to insert at the editor's selection: a {{Token}} in practice.
struct MailTextInsertionRequest
{
    QUuid editorID;
    QString text;

    friend bool operator==(const MailTextInsertionRequest &, const MailTextInsertionRequest &) = default;
};

// The style to give the selection, or the next typing when nothing is selected.
struct MailTextFormatRequest
{
    QUuid editorID;
    MailTextStyle style;

    friend bool operator==(const MailTextFormatRequest &, const MailTextFormatRequest &) = default;
};

} // namespace kestrelay
