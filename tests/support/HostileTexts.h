#pragma once

#include <QList>
#include <QString>

// Names, titles and addresses as a contact file or another program may give them, each with the
// text a screen shows for it: isolated for direction (U+2068 … U+2069), the hidden characters
// made visible, markup left as text.

namespace kestrelay::test {

struct HostileText
{
    const char *name;
    QString text;
    QString shown;
};

inline QString isolatedText(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

inline QList<HostileText> hostileTexts()
{
    using namespace Qt::StringLiterals;
    return {
        {"markup", u"<b>Rea</b> <a href=\"https://x.example\">här</a> <img src=\"/etc/x\">"_s,
         isolatedText(u"<b>Rea</b> <a href=\"https://x.example\">här</a> <img src=\"/etc/x\">"_s)},
        {"right-to-left override", u"Faktura \u202Efdp.exe"_s, isolatedText(u"Faktura \uFFFDfdp.exe"_s)},
        {"bell and escape", u"Vår\a \x1B[2J"_s, isolatedText(u"Vår\u2407 \u241B[2J"_s)},
        {"line break", u"Rad ett\nRad två"_s, isolatedText(u"Rad ett\u240ARad två"_s)},
    };
}

} // namespace kestrelay::test
