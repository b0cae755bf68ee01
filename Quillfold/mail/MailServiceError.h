#pragma once

#include "foundation/Error.h"

#include <QString>

namespace kestrelay {

// Everything that can go wrong between the bridge and the mail client. Three cases carry a text:
// the client's or the runner's message (mailRejected), the reason (unavailable), the sender
// address as the caller gave it (invalidSender).
class MailServiceError : public Error
{
public:
    enum class Kind { mailRejected, unavailable, invalidSender, automationDenied, timedOut, accessibilityRequired };

    static MailServiceError mailRejected(const QString &message) { return {Kind::mailRejected, message}; }
    static MailServiceError unavailable(const QString &reason) { return {Kind::unavailable, reason}; }
    static MailServiceError invalidSender(const QString &address) { return {Kind::invalidSender, address}; }
    static MailServiceError automationDenied() { return {Kind::automationDenied, {}}; }
    static MailServiceError timedOut() { return {Kind::timedOut, {}}; }
    static MailServiceError accessibilityRequired() { return {Kind::accessibilityRequired, {}}; }

    Kind kind() const { return m_kind; }
    // The message, reason or address; empty for the cases without one.
    const QString &text() const { return m_text; }

    QString description() const override;
    const char *what() const noexcept override;

    bool operator==(const MailServiceError &other) const { return m_kind == other.m_kind && m_text == other.m_text; }

private:
    MailServiceError(Kind kind, QString text)
        : m_kind(kind)
        , m_text(std::move(text))
    {}

    Kind m_kind;
    QString m_text;
};

// Throws unavailable with the interface-language form of a text marked with QT_TRANSLATE_NOOP.
[[noreturn]] void failUnavailable(const char *untranslatedReason);

} // namespace kestrelay
