#pragma once

#include "foundation/Error.h"

#include <QString>

namespace kestrelay {

// Why a TXT lookup gave no answer. There is one kind: the lookup was unavailable, with a text
// for the user (ours, already in the interface language, or the lookup tool's own explanation).
class DnsLookupError : public Error
{
public:
    enum class Kind { unavailable };

    static DnsLookupError unavailable(const QString &text) { return DnsLookupError(Kind::unavailable, text); }
    // Unavailable with the interface-language form of a text marked with QT_TRANSLATE_NOOP.
    static DnsLookupError unavailableWithText(const char *untranslatedText);

    Kind kind() const { return m_kind; }
    QString description() const override { return m_text; }
    const char *what() const noexcept override;

    bool operator==(const DnsLookupError &other) const { return m_kind == other.m_kind && m_text == other.m_text; }

private:
    DnsLookupError(Kind kind, QString text)
        : m_kind(kind)
        , m_text(std::move(text))
    {}

    Kind m_kind;
    QString m_text;
};

} // namespace kestrelay
