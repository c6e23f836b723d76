#pragma once

#include "camera/CameraRecord.h"

#include <array>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The text protocol of the broadcast search: both directions carry a text whose bytes are
// inverted and then Base64-encoded, followed by one zero byte. Pure functions on bytes.
namespace discovery::broadcast {

constexpr int kSlotCount = 10;
using ReplySlots = std::array<QByteArray, kSlotCount>;

// The search request: "<company>, 00, ????" encoded; the same every time.
QByteArray requestDatagram(const QByteArray& companyName);

// The ten slots of a reply datagram, or nothing when it does not decode or does not
// start with the company name (exact case). At most 255 decoded bytes are used; items
// that fail their slot's check are skipped, the next item is tried for the same slot.
std::optional<ReplySlots> decodeReply(QByteArrayView datagram, const QByteArray& companyName);

// The camera a reply describes, or nothing when it is not a param.cgi video server
// (slot 1 lacks "KTR-500C"), names an NVR in slot 0, or has no address.
std::optional<CameraRecord> recordFromReply(const ReplySlots& slots, const QByteArray& companyName);

} // namespace discovery::broadcast
