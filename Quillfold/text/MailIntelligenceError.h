#pragma once

#include "foundation/Error.h"
#include "text/MailIntelligenceAvailability.h"

#include <QString>

namespace kestrelay {

// Why no draft was offered. The description is what the drafting sheet shows; a platform
// failure's own text never reaches the user.
class MailIntelligenceError : public Error
{
public:
    enum class Kind { unavailable, emptyBrief, briefTooLong, invalidOutput, unsafeVariables, generationFailed };

    explicit MailIntelligenceError(Kind kind)
        : m_kind(kind)
    {}
    // Drafting cannot run here; the availability says why.
    static MailIntelligenceError unavailable(const MailIntelligenceAvailability &availability)
    {
        MailIntelligenceError error(Kind::unavailable);
        error.m_availability = availability;
        return error;
    }

    Kind kind() const { return m_kind; }
    // Meaningful for `unavailable` only.
    const MailIntelligenceAvailability &availability() const { return m_availability; }
    QString description() const override;
    const char *what() const noexcept override;

    bool operator==(const MailIntelligenceError &other) const
    {
        return m_kind == other.m_kind && m_availability == other.m_availability;
    }

private:
    Kind m_kind;
    MailIntelligenceAvailability m_availability;
};

} // namespace kestrelay
