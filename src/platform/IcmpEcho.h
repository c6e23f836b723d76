#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The ICMP echo messages of the reachability probe. Pure functions on bytes.
namespace platform::icmp {

constexpr qsizetype kEchoRequestSize = 45;

// Internet checksum (RFC 1071): one's-complement sum of 16-bit words read in this
// machine's byte order, a trailing odd byte added as it is.
quint16 internetChecksum(QByteArrayView bytes);

// The 45-byte echo request: type 8, code 0, checksum, identifier, sequence, a zero byte,
// the millisecond tick count and the 32 bytes 0x20..0x3F; numbers in this machine's byte
// order.
QByteArray echoRequest(quint16 identifier, quint16 sequence, quint32 tickCount);

struct EchoReply
{
    quint16 identifier;
    quint16 sequence;
};

// The echo reply in an ICMP message (withIpHeader: as a raw socket delivers it, behind
// the IPv4 header); nothing for other messages or malformed bytes.
std::optional<EchoReply> parseEchoReply(QByteArrayView bytes, bool withIpHeader);

} // namespace platform::icmp
