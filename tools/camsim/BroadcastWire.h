#pragma once

#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace camsim::broadcast {

// The text search on UDP port 6666 of KTR-500C-class video servers. Both directions: the
// text with every byte inverted, Base64 (standard alphabet, "=" padding), one zero byte.

constexpr std::uint16_t kPort = 6666;

// The only request there is.
QByteArray requestText(); // "Talvenor, 00, ????"

QByteArray encode(QByteArrayView text);
// The text of a datagram; nullopt unless it is Base64 followed by exactly one zero byte.
std::optional<QByteArray> decode(QByteArrayView datagram);

// "<name>,<model>,<camera name>,<ip>,<http port>,<mask>,<gateway>,<dns1>,<mac>,<firmware>"
QByteArray replyText(const QStringList& items);

} // namespace camsim::broadcast
