#pragma once

#include <QByteArray>

#include <optional>

namespace kestrelay {

// Standard Base64 as stored data is written: padded, no white space, length a multiple of 4.
QByteArray base64Text(const QByteArray &data);

// Strict decoding; Qt alone would accept unpadded or otherwise sloppy text.
std::optional<QByteArray> decodeBase64Strict(QByteArrayView text);

} // namespace kestrelay
