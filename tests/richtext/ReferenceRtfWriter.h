#pragma once

#include "richtext/AttributedText.h"

#include <QByteArray>

namespace kestrelay::test {

// What RtfWriter::write gave before it wrote runs of text in bulk.
QByteArray referenceRtfWrite(const AttributedText &text);

} // namespace kestrelay::test
