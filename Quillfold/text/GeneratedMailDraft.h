#pragma once

#include "text/LanguageModel.h"

#include <QString>

#include <optional>

namespace kestrelay {

// The structured answer the drafting service asks the model for: a subject and a plain-text body,
// not yet checked.
struct GeneratedMailDraft
{
    QString subject;
    QString body;

    // "GeneratedMailDraft" with its description and the two properties, subject first.
    static GenerationSchema schema();
    // Read by property name; nothing when either property is missing.
    static std::optional<GeneratedMailDraft> fromContent(const GeneratedContent &content);

    friend bool operator==(const GeneratedMailDraft &, const GeneratedMailDraft &) = default;
};

} // namespace kestrelay
