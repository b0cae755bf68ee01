#include "sending/DeliveryLogDocument.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "platform/AtomicFileWrite.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

bool isFormulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
}

// Where a spreadsheet could begin a cell: after any of the delimiters it may be told to split at
// (";", "," or tab), whatever this file uses, and after a line break, since a quote that opens a
// field under one delimiter is in the middle of a cell under another and protects nothing.
bool beginsCell(QChar c)
{
    return c == u';' || c == u',' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A cell beginning with "=", "+", "-" or "@" (after blanks or quotes, which an import may drop) is
// read as a formula: each such place gets a "'" first. A field starting with a tab or carriage
// return gets one too, since some programs strip that character and look again.
QString guardedField(const QString &field)
{
    QString guarded;
    guarded.reserve(field.size() + 2);
    bool atCellStart = true;
    for (const QChar c : field) {
        if (atCellStart && (isFormulaStart(c) || (guarded.isEmpty() && (c == u'\t' || c == u'\r'))))
            guarded += u'\'';
        guarded += c;
        if (beginsCell(c))
            atCellStart = true;
        else if (c != u' ' && c != u'"')
            atCellStart = false;
    }
    return guarded;
}

QString escapedField(const QString &value)
{
    QString field = guardedField(value);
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
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%@ – utskickslogg.csv"), {name});
}

std::optional<DeliveryLogWriteError> DeliveryLogDocument::write(const QString &path) const
{
    if (auto reason = writeFileAtomically(path, data))
        return DeliveryLogWriteError{*reason};
    return std::nullopt;
}

} // namespace kestrelay
