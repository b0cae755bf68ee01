#pragma once

#include "richtext/AttributedText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// One recipient's message: the subject and body of the recipient's variant with every token
// replaced, and the sender's closing, itself rendered, joined under the body.

namespace kestrelay {

struct Campaign;
struct Recipient;

struct RenderedMessage
{
    QString subject;
    // The body with the closing under it. Never changed once made, so the message may be handed
    // to another thread.
    AttributedText body;
    // The keys of the tokens that found no value, each once, in code-point order.
    QStringList unresolvedTokens;

    friend bool operator==(const RenderedMessage &, const RenderedMessage &) = default;
};

// Renders the variant at `variantIndex` (clamped to the campaign's variants, so any number is
// accepted) for the recipient, with the closing RTF of the recipient's sender when it has one.
// A resend campaign that kept the recipient's earlier message returns that message as it was,
// whatever has changed since. Never fails: unreadable RTF renders as empty text. A pure function
// of its arguments; safe on any thread.
RenderedMessage renderMessage(const Campaign &campaign, const Recipient &recipient, qint64 variantIndex,
                              const std::optional<QByteArray> &closingRTF);

} // namespace kestrelay
