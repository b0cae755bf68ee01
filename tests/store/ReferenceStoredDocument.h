#pragma once

#include "store/CampaignStoredState.h"

#include <QByteArray>

// The stored document's plain decoder and encoder, each record decoded and encoded afresh: the
// reference the differential tests hold the store's own decoding and encoding against.

namespace kestrelay::reference {

// Throws json::EncodeError.
QByteArray encoded(const CampaignStoredState &state);
// Throws json::DecodeError.
CampaignStoredState decoded(const QByteArray &bytes);

} // namespace kestrelay::reference
