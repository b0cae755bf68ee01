#include "sending/DeliveryLogDocument.h"

#include "foundation/Localization.h"
#include "platform/AtomicFileWrite.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Spreadsheet programs treat a cell starting with one of these as a formula (or, for tab and
// carriage return, strip the character and look again).
bool startsLikeFormula(const QString &field)
{
    if (field.isEmpty())
        return false;
    switch (field.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

QString escapedField(QString field)
{
    if (startsLikeFormula(field))
        field.prepend(u'\'');
    field.replace(u"\""_s, u"\"\""_s);
    const bool needsQuotes =
        field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r');
    return needsQuotes ? u'"' + field + u'"' : field;
}

void appendRow(QString &text, const std::array<QString, 8> &fields)
{
    bool first = true;
    for (const QString &field : fields) {
        if (!first)
            text += u';';
        text += escapedField(field);
        first = false;
    }
    text += u'\n';
}

// Whole seconds, rounded down, so 09:15:00.9 is written as 09:15:00Z (and a time before 1970
// also lands in the second it lies in).
QString internetDateTime(Timestamp date)
{
    const auto seconds = static_cast<qint64>(std::floor(date.unixSeconds()));
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

} // namespace

QString DeliveryLogWriteError::description() const
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Utskicksloggen kunde inte sparas: %1")).arg(detail);
}

QByteArray DeliveryLogDocument::csvData(const QList<DeliveryLogEntry> &entries)
{
    QString text;
    appendRow(text,
              {
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tid")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Status")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mottagare")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-post")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändare")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Variant")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ämne")),
                  uiText(QT_TRANSLATE_NOOP("Kestrelay", "Meddelande")),
              });
    for (const DeliveryLogEntry &entry : entries) {
        appendRow(text,
                  {
                      internetDateTime(entry.date),
                      title(entry.status),
                      entry.recipientName,
                      entry.recipientEmail,
                      entry.senderAddress,
                      entry.variantName,
                      entry.subject,
                      entry.message.value_or(QString()),
                  });
    }
    return "\xEF\xBB\xBF"_ba + text.toUtf8();
}

QString DeliveryLogDocument::suggestedFileName(const QString &campaignTitle)
{
    QString name = campaignTitle;
    name.replace(u'/', u'-');
    name.replace(u':', u'-');
    return name + u" – utskickslogg.csv"_s;
}

std::optional<DeliveryLogWriteError> DeliveryLogDocument::write(const QString &path) const
{
    if (auto reason = writeFileAtomically(path, data))
        return DeliveryLogWriteError{*reason};
    return std::nullopt;
}

} // namespace kestrelay
