#include "foundation/Localization.h"
#include "foundation/InterfaceTranslator.h"

#include "foundation/TextRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QTranslator>

#include <algorithm>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace kestrelay {

QString uiText(const char *sourceText)
{
    return QCoreApplication::translate(translationContext, sourceText);
}

QString uiText(const QString &sourceText)
{
    return QCoreApplication::translate(translationContext, sourceText.toUtf8().constData());
}

QString uiText(const UiTextInPlace &text)
{
    return QCoreApplication::translate(translationContext, text.sourceText, text.disambiguation);
}

QString uiPluralText(const char *sourceText, qint64 count)
{
    // Qt picks the form and fills "%n" from an int; no count shown comes near its limit.
    const int n = int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
    return QCoreApplication::translate(translationContext, sourceText, nullptr, n);
}

QString LocalizationBundle::interfaceText(const QString &key) const
{
    return uiText(key);
}

std::optional<QString> LocalizationBundle::resourcePath(const QString &, const QString &) const
{
    return std::nullopt;
}

namespace {

// The file `name` in the folder of the localisation under `root`, when there is one.
std::optional<QString> fileInLocalization(const QString &root, const QString &localization, const QString &name)
{
    if (root.isEmpty() || localization.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString path = root + u'/' + localization + u'/' + name;
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

// Tables are embedded as ":/i18n/kestrelay_<language>.qm", one per language.
QString languageOfTable(const QString &fileName)
{
    static const QString prefix = u"kestrelay_"_s;
    static const QString suffix = u".qm"_s;
    if (!fileName.startsWith(prefix) || !fileName.endsWith(suffix))
        return {};
    return fileName.sliced(prefix.size(), fileName.size() - prefix.size() - suffix.size());
}

QList<std::shared_ptr<QTranslator>> loadTables(const QString &language)
{
    QList<std::shared_ptr<QTranslator>> tables;
    const QDir dir(u":/i18n"_s);
    for (const QString &file : dir.entryList({u"*.qm"_s}, QDir::Files, QDir::Name)) {
        if (languageOfTable(file) != language)
            continue;
        auto translator = std::make_shared<QTranslator>();
        if (translator->load(dir.filePath(file)))
            tables.append(translator);
    }
    return tables;
}

// The embedded tables, loaded once and read-only afterwards (QTranslator lookups are safe from
// several threads once loaded). Swedish is the source language: its texts are the keys
// themselves, and its table holds only the plural forms and the texts of keys that are not
// Swedish ("action.done").
class EmbeddedBundle : public LocalizationBundle
{
public:
    EmbeddedBundle()
    {
        m_localizations.append(u"sv"_s);
        const QStringList files = QDir(u":/i18n"_s).entryList({u"*.qm"_s}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            const QString language = languageOfTable(file);
            if (language.isEmpty() || m_tables.contains(language))
                continue;
            if (!m_localizations.contains(language))
                m_localizations.append(language);
            m_tables.insert(language, loadTables(language));
        }
    }

    QStringList localizations() const override { return m_localizations; }
    bool hasTable(const QString &localization) const override { return m_localizations.contains(localization); }
    std::optional<QString> lookup(const QString &localization, const QString &key) const override
    {
        const QByteArray utf8 = key.toUtf8();
        for (const auto &table : m_tables.value(localization)) {
            const QString text = table->translate(translationContext, utf8.constData());
            if (!text.isEmpty())
                return text;
        }
        return std::nullopt;
    }
    // Files that ship per localisation are embedded as ":/l10n/<localisation>/<name>".
    std::optional<QString> resourcePath(const QString &localization, const QString &name) const override
    {
        return fileInLocalization(u":/l10n"_s, localization, name);
    }

private:
    QStringList m_localizations;
    QHash<QString, QList<std::shared_ptr<QTranslator>>> m_tables;
};

QString cleanCode(const QString &code)
{
    QString cleaned = trimmed(code);
    cleaned.replace(u'_', u'-');
    return cleaned;
}

// Matches one preference against the available localisations the way the platform's language
// matching does for the cases that matter here: exact (ignoring case), then the preference with
// trailing subtags removed ("sv-SE" → "sv", "zh-Hant-TW" → "zh-Hant"), then any localisation of
// the same base language.
std::optional<QString> match(const QString &preference, const QStringList &available)
{
    QString candidate = preference;
    while (!candidate.isEmpty()) {
        for (const QString &localization : available) {
            if (localization.compare(candidate, Qt::CaseInsensitive) == 0)
                return localization;
        }
        const qsizetype dash = candidate.lastIndexOf(u'-');
        if (dash <= 0)
            break;
        candidate.truncate(dash);
    }
    const QString base = preference.section(u'-', 0, 0);
    for (const QString &localization : available) {
        if (localization.section(u'-', 0, 0).compare(base, Qt::CaseInsensitive) == 0)
            return localization;
    }
    return std::nullopt;
}

} // namespace

const LocalizationBundle &LocalizationBundle::main()
{
    static const EmbeddedBundle bundle;
    return bundle;
}

MapLocalizationBundle::MapLocalizationBundle(QStringList localizations, QHash<QString, Table> tables,
                                             QString resourceFolder)
    : m_localizations(std::move(localizations))
    , m_tables(std::move(tables))
    , m_resourceFolder(std::move(resourceFolder))
{}

std::optional<QString> MapLocalizationBundle::resourcePath(const QString &localization, const QString &name) const
{
    return fileInLocalization(m_resourceFolder, localization, name);
}

std::optional<QString> MapLocalizationBundle::lookup(const QString &localization, const QString &key) const
{
    const auto table = m_tables.constFind(localization);
    if (table == m_tables.constEnd())
        return std::nullopt;
    const auto text = table->constFind(key);
    if (text == table->constEnd())
        return std::nullopt;
    return *text;
}

QString preferredLocalization(const QString &languageCode, const LocalizationBundle &bundle)
{
    QStringList available = bundle.localizations();
    available.removeAll(u"Base"_s);
    const QString code = cleanCode(languageCode);
    const QStringList preferences{code.isEmpty() ? u"en"_s : code, u"en"_s};
    for (const QString &preference : preferences) {
        if (auto found = match(preference, available))
            return *found;
    }
    return u"en"_s;
}

QString localizedString(const QString &key, const QString &languageCode, const LocalizationBundle &bundle)
{
    const QString localization = preferredLocalization(languageCode, bundle);
    for (const QString &table : {localization, u"en"_s}) {
        if (bundle.hasTable(table))
            return bundle.lookup(table, key).value_or(key);
    }
    return bundle.interfaceText(key);
}

namespace {

// The tables installed on the application and the localisation they belong to.
struct InstalledInterfaceTables
{
    QMutex mutex;
    QString localization;
    QList<std::shared_ptr<QTranslator>> tables;

    // Takes the installed tables off the application; the caller holds the mutex.
    void remove()
    {
        for (const auto &translator : std::as_const(tables))
            QCoreApplication::removeTranslator(translator.get());
        tables.clear();
        localization.clear();
    }
};

InstalledInterfaceTables &installedInterfaceTables()
{
    static InstalledInterfaceTables installed;
    return installed;
}

} // namespace

void installInterfaceTranslator(const QString &languageCode)
{
    InstalledInterfaceTables &installed = installedInterfaceTables();
    QMutexLocker lock(&installed.mutex);
    installed.remove();
    installed.localization = preferredLocalization(languageCode, LocalizationBundle::main());
    installed.tables = loadTables(installed.localization);
    for (const auto &translator : std::as_const(installed.tables))
        QCoreApplication::installTranslator(translator.get());
}

QString installedInterfaceLocalization()
{
    InstalledInterfaceTables &installed = installedInterfaceTables();
    QMutexLocker lock(&installed.mutex);
    return installed.localization;
}

void removeInterfaceTranslator()
{
    InstalledInterfaceTables &installed = installedInterfaceTables();
    QMutexLocker lock(&installed.mutex);
    installed.remove();
}

} // namespace kestrelay
