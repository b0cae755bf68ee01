#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The tone and the length a user picks for a drafted message. Each choice has a title shown in the
// interface (a Swedish source text looked up for the interface language) and a fixed English
// phrase that goes into the model's instructions whatever the interface language is.

namespace kestrelay {

enum class MailDraftTone { warmProfessional, personal, concise, formal };
enum class MailDraftLength { short_, medium, long_ };

inline constexpr std::array<MailDraftTone, 4> allMailDraftTones{
    MailDraftTone::warmProfessional, MailDraftTone::personal, MailDraftTone::concise, MailDraftTone::formal};
inline constexpr std::array<MailDraftLength, 3> allMailDraftLengths{MailDraftLength::short_, MailDraftLength::medium,
                                                                    MailDraftLength::long_};

// The identifier is the case name ("warmProfessional", "short").
QString identifier(MailDraftTone tone);
QString identifier(MailDraftLength length);
std::optional<MailDraftTone> mailDraftToneFromIdentifier(QStringView text);
std::optional<MailDraftLength> mailDraftLengthFromIdentifier(QStringView text);

// "Varm och professionell", "Kort" …, in the interface language.
QString title(MailDraftTone tone);
QString title(MailDraftLength length);

// "warm, helpful, and professional", "about 60–100 words" … (en dashes).
QString instructionPhrase(MailDraftTone tone);
QString instructionPhrase(MailDraftLength length);

} // namespace kestrelay
