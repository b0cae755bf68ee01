#include "app/TermsText.h"

#include "foundation/Localization.h"
#include "foundation/TextRules.h"

#include <QFile>
#include <QStringDecoder>

namespace kestrelay {

std::optional<QString> termsText(const QString &languageCode, const LocalizationBundle &bundle)
{
    const QString localization = preferredLocalization(languageCode, bundle);
    const std::optional<QString> path = bundle.resourcePath(localization, QString::fromUtf16(termsResourceName));
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Stateless: a sequence cut off at the end is an error too, not a state kept for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || trimmed(text).isEmpty())
        return std::nullopt;
    return text;
}

} // namespace kestrelay
