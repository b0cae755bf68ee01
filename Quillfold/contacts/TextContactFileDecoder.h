#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kestrelay {

// The text of a contact file's bytes, whatever program wrote them: UTF-16 with a byte-order mark
// (the mark decides the order), UTF-8 with or without a mark, Windows-1252 or ISO 8859-1 when
// there is no zero byte, and mostly-ASCII UTF-16 without a mark recognised by where its zero
// bytes fall. Nothing when the bytes fit none of these, or the text would contain U+0000.
[[nodiscard]] std::optional<QString> decodeContactFileText(QByteArrayView bytes);

} // namespace kestrelay
