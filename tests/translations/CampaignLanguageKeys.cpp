// campaign_language_keys: prints, as a JSON array, every text that the lookups in a campaign's
// language ask the Spanish table for. Spanish has no interface of its own, so these are exactly
// the texts its table must hold; check_translations.py compares the two.
//
// A new lookup in a campaign's language is called here too, so that its texts are asked for.

#include "foundation/Localization.h"
#include "model/Campaign.h"
#include "model/ContactFieldNames.h"
#include "model/SenderLocalizedClosing.h"
#include "richtext/MailTextStyle.h"
#include "text/TokenValues.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <set>

using namespace Qt::StringLiterals;

namespace {

const QString spanish = u"es"_s;

// Answers nothing and keeps every key it was asked for in Spanish, so each lookup falls back to
// its key and goes on as it would without the table.
class RecordingBundle : public kestrelay::LocalizationBundle
{
public:
    QStringList localizations() const override { return {u"sv"_s, u"en"_s, spanish}; }
    bool hasTable(const QString &localization) const override { return localizations().contains(localization); }
    std::optional<QString> lookup(const QString &localization, const QString &key) const override
    {
        if (localization == spanish)
            m_asked.insert(key);
        return std::nullopt;
    }

    const std::set<QString> &asked() const { return m_asked; }

private:
    mutable std::set<QString> m_asked;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    using namespace kestrelay;
    RecordingBundle bundle;
    const MailTextStyle style;
    buildStandardFieldNameIndex(bundle);
    buildLocalizedStandardTokenNames(bundle);
    SenderLocalizedClosing::defaultText(u"Ana Ruiz"_s, u"ana@example.com"_s, spanish, bundle);
    Campaign::makeNew(1, spanish, style, Timestamp(), bundle);
    Campaign::makeStarterExample(spanish, style, Timestamp(), bundle);

    QJsonArray keys;
    for (const QString &key : bundle.asked())
        keys.append(key);
    std::fputs(QJsonDocument(keys).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
