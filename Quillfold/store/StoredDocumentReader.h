#pragma once

#include "store/CampaignStoredState.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The quick way in to the stored document: the bytes are parsed with simdjson, then the records
// are decoded in slices on the shared thread pool (recipients and contacts straight from the
// parsed values, the rarer records through their own fromJson). It takes only what it decodes
// to exactly the value of CampaignStoredState's strict decoder, and answers none for anything
// else: a damaged document, and the odd forms a file may hold and the strict decoder settles
// (duplicate keys, numbers past 64 bits, a negative zero). The caller then decodes with the
// strict decoder, which gives the value or names the fault.

namespace kestrelay::StoredDocumentReader {

// Bytes that stay readable past the end of what is read let the parser read them in place; with
// fewer it works on a copy.
inline constexpr qsizetype readablePadding = 64;

std::optional<CampaignStoredState> read(const QByteArray &bytes);

} // namespace kestrelay::StoredDocumentReader

namespace kestrelay {

// The suppressed addresses as a set: the first of the spellings that are equal in NFC.
QStringList distinctInNfc(const QStringList &addresses);

} // namespace kestrelay
