/*
 * Keeps the tones and lengths of a mail draft in two constant tables and answers lookups from
 * them. Each row ties an enum value to an identifier, a title for the interface and an English
 * phrase for instructions. Going from value to text falls back to the first row, while going from
 * identifier to value reports an unknown text as nothing.
 */
#include "text/MailDraftChoices.h"

#include "foundation/Localization.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

struct ToneEntry
{
    MailDraftTone tone;
    const char16_t *identifier;
    // Source text for translation; title() passes it to uiText on each call.
    const char *title;
    const char16_t *phrase;
};

struct LengthEntry
{
    MailDraftLength length;
    const char16_t *identifier;
    const char *title;
    const char16_t *phrase;
};

// The first row doubles as the fallback of entry(), so the order matters. QT_TRANSLATE_NOOP only
// marks a title for extraction and leaves it untranslated here.
const ToneEntry toneTable[] = {
    {MailDraftTone::warmProfessional, u"warmProfessional", QT_TRANSLATE_NOOP("Kestrelay", "Varm och professionell"),
     u"warm, helpful, and professional"},
    {MailDraftTone::personal, u"personal", QT_TRANSLATE_NOOP("Kestrelay", "Personlig"),
     u"personal, natural, and respectful"},
    {MailDraftTone::concise, u"concise", QT_TRANSLATE_NOOP("Kestrelay", "Kort och rak"),
     u"concise, direct, and easy to scan"},
    {MailDraftTone::formal, u"formal", QT_TRANSLATE_NOOP("Kestrelay", "Formell"), u"formal, precise, and professional"},
};

// A new length needs a row here, or entry() answers with the short one.
const LengthEntry lengthTable[] = {
    {MailDraftLength::short_, u"short", QT_TRANSLATE_NOOP("Kestrelay", "Kort"), u"about 60\u2013100 words"},
    {MailDraftLength::medium, u"medium", QT_TRANSLATE_NOOP("Kestrelay", "Mellan"), u"about 110\u2013180 words"},
    {MailDraftLength::long_, u"long", QT_TRANSLATE_NOOP("Kestrelay", "Utförlig"), u"about 190\u2013280 words"},
};

const ToneEntry &entry(MailDraftTone tone)
{
    for (const ToneEntry &entry : toneTable) {
        if (entry.tone == tone)
            return entry;
    }
    // Reached only by a value without a row.
    return toneTable[0];
}

const LengthEntry &entry(MailDraftLength length)
{
    for (const LengthEntry &entry : lengthTable) {
        if (entry.length == length)
            return entry;
    }
    return lengthTable[0];
}

} // namespace

QString identifier(MailDraftTone tone)
{
    return QString::fromUtf16(entry(tone).identifier);
}

QString identifier(MailDraftLength length)
{
    return QString::fromUtf16(entry(length).identifier);
}

std::optional<MailDraftTone> mailDraftToneFromIdentifier(QStringView text)
{
    for (const ToneEntry &entry : toneTable) {
        // The comparison is exact, letter case included: "Formal" does not find "formal".
        if (QStringView(entry.identifier) == text)
            return entry.tone;
    }
    return std::nullopt;
}

std::optional<MailDraftLength> mailDraftLengthFromIdentifier(QStringView text)
{
    for (const LengthEntry &entry : lengthTable) {
        if (QStringView(entry.identifier) == text)
            return entry.length;
    }
    // No fallback here, so the caller can tell an unknown identifier from the first length.
    return std::nullopt;
}

QString title(MailDraftTone tone)
{
    return uiText(entry(tone).title);
}

QString title(MailDraftLength length)
{
    return uiText(entry(length).title);
}

QString instructionPhrase(MailDraftTone tone)
{
    return QString::fromUtf16(entry(tone).phrase);
}

QString instructionPhrase(MailDraftLength length)
{
    return QString::fromUtf16(entry(length).phrase);
}

} // namespace kestrelay
