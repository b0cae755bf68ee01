/*
 * Encodes bytes as padded Base64, and checks length and characters itself before Qt decodes any
 * text.
 */
#include "foundation/Base64.h"

namespace kestrelay {

QByteArray base64Text(const QByteArray &data)
{
    return data.toBase64();
}

std::optional<QByteArray> decodeBase64Strict(QByteArrayView text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++padding;
            continue;
        }
        // Padding only at the very end.
        if (!alphabet || padding > 0)
            return std::nullopt;
    }
    // With a length that is a multiple of 4, "QQ==" passes with two signs, while "Q===" has three
    // and is refused.
    if (padding > 2)
        return std::nullopt;
    // Empty text also gets this far and yields an empty array, not nullopt.
    auto result = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace kestrelay
