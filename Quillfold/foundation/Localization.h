#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Texts are Swedish source strings that double as keys of the translation tables (one context,
// "Kestrelay"). Texts shown in the interface are looked up for the interface language; texts
// that become part of a message (greetings, closings, token names) are looked up in the
// campaign's own language with localizedString().

// Marks a text that a lookup in a campaign's language asks for, as QT_TRANSLATE_NOOP marks an
// interface text: the table tools give these, and only these, a row in the tables of languages
// that have no interface (Spanish).
#define KESTRELAY_MESSAGE_TEXT(context, sourceText) sourceText

// Marks an interface text looked up by a key that is not Swedish itself ("action.done"), as
// QT_TRANSLATE_NOOP marks a Swedish source text: the table tools give these a row in the Swedish
// table too, where the Swedish text is written.
#define KESTRELAY_KEY_TEXT(context, key) key

// Marks an interface text that sends the user to a place only macOS has (Finder, the Mac), as
// QT_TRANSLATE_NOOP marks any other: the table tools give these a row in the Swedish table too,
// where this desktop's words for the place are written (the file manager, the computer).
#define KESTRELAY_DESKTOP_TEXT(context, sourceText) sourceText

namespace kestrelay {

inline constexpr char translationContext[] = "Kestrelay";

// The source text looked up for the interface language (the installed translator).
QString uiText(const char *sourceText);
QString uiText(const QString &sourceText);

// A Swedish source text that other languages word differently in different places ("Klar" as a
// finished state, and as a row ready to be imported), as QT_TRANSLATE_NOOP3 gives it: the text with
// a short tag that tells its places apart. Only the English table holds these; Swedish shows the
// source text.
struct UiTextInPlace
{
    const char *sourceText;
    const char *disambiguation;
};
QString uiText(const UiTextInPlace &text);

// A text with a count (marked QT_TRANSLATE_N_NOOP, the count written "%n") in the interface
// language, in the form the language uses for `count`, with "%n" filled in. Swedish has a table
// of these forms too, so a count of 1 reads as singular in the source language as well.
QString uiPluralText(const char *sourceText, qint64 count);

// The shipped localisations and their tables. The product uses the embedded tables; tests give
// their own list and tables.
class LocalizationBundle
{
public:
    virtual ~LocalizationBundle() = default;
    // In the bundle's own order; may list "Base", which is never chosen.
    virtual QStringList localizations() const = 0;
    // Whether a table exists for the localisation.
    virtual bool hasTable(const QString &localization) const = 0;
    // The text of `key` in that table, or nothing when the table lacks it.
    virtual std::optional<QString> lookup(const QString &localization, const QString &key) const = 0;
    // The text in the interface language, the key itself when missing.
    virtual QString interfaceText(const QString &key) const;
    // The path of the file `name` (with its extension) that ships for the localisation, or
    // nothing when that localisation has no such file. Says nothing about whether it reads.
    virtual std::optional<QString> resourcePath(const QString &localization, const QString &name) const;

    // The tables compiled into the program.
    static const LocalizationBundle &main();
};

// A bundle with explicit tables, for tests and for tools. Its files, when it has a folder for
// them, are "<folder>/<localisation>/<name>".
class MapLocalizationBundle : public LocalizationBundle
{
public:
    using Table = QHash<QString, QString>;
    MapLocalizationBundle(QStringList localizations, QHash<QString, Table> tables, QString resourceFolder = {});
    QStringList localizations() const override { return m_localizations; }
    bool hasTable(const QString &localization) const override { return m_tables.contains(localization); }
    std::optional<QString> lookup(const QString &localization, const QString &key) const override;
    std::optional<QString> resourcePath(const QString &localization, const QString &name) const override;

private:
    QStringList m_localizations;
    QHash<QString, Table> m_tables;
    QString m_resourceFolder;
};

// One of the bundle's localisations (never "Base") for a language code in any form ("sv_SE",
// " pt_BR ", "zh-Hant"); English when nothing matches or the code is blank.
QString preferredLocalization(const QString &languageCode, const LocalizationBundle &bundle);

// The text of `key` in the language's table; the key itself when that table lacks it. A language
// without a table falls back to English, then to the interface language.
QString localizedString(const QString &key, const QString &languageCode, const LocalizationBundle &bundle);

// Installs the translator for the interface language on the application, from the tables
// compiled into the program.
void installInterfaceTranslator(const QString &languageCode);

} // namespace kestrelay
