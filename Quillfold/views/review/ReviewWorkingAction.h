#pragma once

#include "foundation/TextRules.h"

#include <QString>

// The mail-client action running on the review step: a test mail from one sender, or a draft
// being opened. At most one runs at a time; the step shows which.

namespace kestrelay {

class ReviewWorkingAction
{
public:
    enum class Kind { test, draft };

    // The sender's address is kept trimmed and lower-cased, so that two spellings of one sender
    // are the same action.
    static ReviewWorkingAction test(const QString &senderAddress)
    {
        return ReviewWorkingAction(Kind::test, normalizedEmail(senderAddress));
    }
    static ReviewWorkingAction draft() { return ReviewWorkingAction(Kind::draft, QString()); }

    Kind kind() const { return m_kind; }
    // Empty for a draft.
    const QString &senderAddress() const { return m_senderAddress; }

    bool operator==(const ReviewWorkingAction &) const = default;

private:
    ReviewWorkingAction(Kind kind, QString senderAddress)
        : m_kind(kind)
        , m_senderAddress(std::move(senderAddress))
    {}

    Kind m_kind;
    QString m_senderAddress;
};

} // namespace kestrelay
