/*
 * Stores and compares message variants and chooses names for new ones. Names are built from a
 * translated pattern, and `nextVariantName` tries candidates in a fixed order until one is free.
 */
#include "model/MessageVariant.h"

#include "foundation/Json.h"
#include "foundation/Localization.h"
#include "foundation/TextRules.h"
#include "model/RecordEquality.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrelay {

QJsonObject MessageVariant::toJson() const
{
    return json::Writer()
        .set(u"id"_s, id)
        .set(u"name"_s, name)
        .set(u"subjectTemplate"_s, subjectTemplate)
        .set(u"bodyRTF"_s, bodyRTF);
}

MessageVariant MessageVariant::fromJson(const QJsonObject &object)
{
    const json::Reader reader(object);
    // The order here must match the member order of the struct.
    return MessageVariant{
        reader.requiredUuid(u"id"),
        reader.requiredString(u"name"),
        reader.requiredString(u"subjectTemplate"),
        reader.requiredData(u"bodyRTF"),
    };
}

bool MessageVariant::operator==(const MessageVariant &other) const
{
    return id == other.id && nfcEqual(name, other.name) && nfcEqual(subjectTemplate, other.subjectTemplate)
        && bodyRTF == other.bodyRTF;
}

size_t qHash(const MessageVariant &v, size_t seed)
{
    return qHashMulti(seed, v.id, nfc(v.name), nfc(v.subjectTemplate), v.bodyRTF);
}

QString mainVariantName()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variant A"));
}

QString nextVariantName(const QStringList &existingNames)
{
    QSet<QString> taken;
    // Names are reduced to the form the candidates are tested in: " variant b " blocks "Variant
    // B".
    for (const QString &name : existingNames)
        taken.insert(trimmed(name).toLower());
    const QString pattern = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variant %1"));
    // The letters start at B, so the main variant's name is never offered. With B and D taken, C
    // is returned: gaps are filled before later letters are tried.
    for (char16_t letter = u'B'; letter <= u'Z'; ++letter) {
        const QString candidate = pattern.arg(QString(QChar(letter)));
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
    // A to Z stand for 1 to 26, so the numbers go on from 27. The loop ends because the list of
    // names is finite, provided that each translation of the pattern keeps its `%1`; without it
    // every candidate would be the same text.
    for (qint64 number = 27;; ++number) {
        const QString candidate = pattern.arg(number);
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
}

} // namespace kestrelay
