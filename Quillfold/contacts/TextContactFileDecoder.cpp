#include "contacts/TextContactFileDecoder.h"

#include "foundation/TextRules.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace kestrelay {

namespace {

// Only this many leading bytes decide the byte order of a UTF-16 file without a mark.
constexpr qsizetype byteOrderSampleSize = 4096;
// UTF-8 is decoded this many bytes at a time.
constexpr qsizetype utf8BlockSize = 256 * 1024;

// The same text as decoding all bytes at once, but a file in another encoding is given up at its
// first block that is not UTF-8, not after a whole decoding.
std::optional<QString> decodeUtf8InBlocks(QByteArrayView bytes)
{
    // UTF-8 never gives more UTF-16 units than it has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = std::min(at + utf8BlockSize, bytes.size());
        // A block ends before the first byte of a character, so none is cut in two.
        while (end < bytes.size() && end > at && (uchar(bytes[end]) & 0xC0) == 0x80)
            --end;
        if (end == at)
            end = std::min(at + utf8BlockSize, bytes.size());
        // Only the first block may begin with a byte-order mark to drop; later blocks keep a U+FEFF.
        QStringDecoder decoder(QStringConverter::Utf8,
                               at == 0 ? QStringConverter::Flag::Stateless
                                       : QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        out = decoder.appendToBuffer(out, bytes.sliced(at, end - at));
        if (decoder.hasError())
            return std::nullopt;
        at = end;
    }
    text.truncate(out - text.constData());
    return text;
}

// QStringDecoder lets lone surrogates through; a file that has them is not UTF-16 text.
bool hasWellFormedSurrogates(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

std::optional<QString> decodeUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(u'\0')) || !hasWellFormedSurrogates(text))
        return std::nullopt;
    return text;
}

struct ConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

// Through ICU, which refuses the five bytes Windows-1252 leaves undefined; such a file is then
// read as ISO 8859-1.
std::optional<QString> decodeWindows1252(QByteArrayView bytes)
{
    if (bytes.size() > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // A single-byte code page gives one UTF-16 unit per byte.
    QString text(bytes.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                         bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

} // namespace

std::optional<QString> decodeContactFileText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes.sliced(2), QStringConverter::Utf16BE);

    if (!bytes.contains('\0')) {
        if (auto text = decodeUtf8InBlocks(bytes))
            return text;
        if (auto text = decodeWindows1252(bytes))
            return text;
        return QString::fromLatin1(bytes);
    }

    if (bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype zerosAtEven = 0;
    qsizetype zerosAtOdd = 0;
    const qsizetype sampleSize = std::min(bytes.size(), byteOrderSampleSize);
    for (qsizetype i = 0; i < sampleSize; ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? zerosAtEven : zerosAtOdd);
    }
    // ASCII in little-endian order puts its zero byte second (odd offsets), big-endian first.
    if (zerosAtOdd >= 2 && 4 * zerosAtEven < zerosAtOdd)
        return decodeUtf16(bytes, QStringConverter::Utf16LE);
    if (zerosAtEven >= 2 && 4 * zerosAtOdd < zerosAtEven)
        return decodeUtf16(bytes, QStringConverter::Utf16BE);
    return std::nullopt;
}

} // namespace kestrelay
