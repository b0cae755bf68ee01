#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace kestrelay {

// An alternative subject and body of a campaign. The campaign's own subject and body are the
// first variant ("Variant A"); the others are kept in its additional variants and take turns
// over the recipients of a run.
struct MessageVariant
{
    QUuid id = QUuid::createUuid();
    QString name;            // shown to the user and written to the delivery log
    QString subjectTemplate; // with {{Token}} variables
    QByteArray bodyRTF;

    QJsonObject toJson() const;
    // All four keys required; throws json::DecodeError.
    static MessageVariant fromJson(const QJsonObject &object);

    bool operator==(const MessageVariant &other) const;
};

size_t qHash(const MessageVariant &variant, size_t seed = 0);

// The name of the main variant in the interface language.
QString mainVariantName();

// The name for a new variant, given the names of the additional variants: the first of
// "Variant B" … "Variant Z", then "Variant 27", "Variant 28" …, not already taken (names compare
// trimmed and without regard to case). "Variant A" belongs to the main message.
QString nextVariantName(const QStringList &existingNames);

} // namespace kestrelay
