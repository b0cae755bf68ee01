#pragma once

#include "richtext/AttributedText.h"

#include <QByteArray>

#include <optional>

namespace kestrelay::test {

// What RtfReader::read gave before it read runs of text and control words in bulk.
std::optional<AttributedText> referenceRtfRead(const QByteArray &data);

} // namespace kestrelay::test
