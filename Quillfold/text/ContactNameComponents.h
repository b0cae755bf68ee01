#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kestrelay {

// A full name split into first name and last name, the way tokens see it when a recipient has
// no first-name or last-name field of its own. Also used on its own to show how a name would be
// split.
struct ContactNameComponents
{
    QString firstName;
    QString lastName;

    ContactNameComponents() = default;
    ContactNameComponents(QString first, QString last)
        : firstName(std::move(first))
        , lastName(std::move(last))
    {}

    // The first word is the first name, the other words joined by one space the last name. Any
    // white space separates words (leading, trailing and repeated white space do not matter).
    // A name written with any Han, Hiragana, Katakana or Hangul character is never split: its
    // word order is not "given name first", so both parts stay empty.
    static ContactNameComponents fromFullName(QStringView fullName);

    // The same split as parts of `fullName`, without copying, for the names that allow it:
    // every character below U+0300 (each one a character of its own, none of an East Asian
    // script) and the words after the first separated by single spaces. Nothing for any other
    // name, which fromFullName splits.
    struct Views
    {
        QStringView firstName;
        QStringView lastName;
    };
    static std::optional<Views> viewsOfFullName(QStringView fullName);

    friend bool operator==(const ContactNameComponents &, const ContactNameComponents &) = default;
};

// Whether the name holds a Han, Hiragana, Katakana or Hangul character, the names fromFullName
// leaves unsplit. False for every name when the pattern cannot be compiled.
bool containsCjkNameCharacter(QStringView name);

} // namespace kestrelay
