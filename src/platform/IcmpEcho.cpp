/*
 * Builds and parses the ICMP echo messages of the reachability probe as plain byte arrays.
 * echoRequest fills the fixed 45-byte layout, then stores internetChecksum of it at offset 2.
 * parseEchoReply skips an IPv4 header when asked and reads identifier and sequence back at the
 * same offsets, in the same byte order.
 */
#include "platform/IcmpEcho.h"

#include <cstring>

namespace platform::icmp {
namespace {

constexpr quint8 kEchoReply = 0;
constexpr quint8 kEchoRequest = 8;
constexpr qsizetype kIcmpHeaderSize = 8;

void putNative16(QByteArray& bytes, qsizetype offset, quint16 value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

quint16 native16(QByteArrayView bytes, qsizetype offset)
{
    quint16 value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

quint16 internetChecksum(QByteArrayView bytes)
{
    quint32 sum = 0;
    qsizetype offset = 0;
    for (; offset + 1 < bytes.size(); offset += 2)
        sum += native16(bytes, offset);
    if (offset < bytes.size())
        sum += static_cast<quint8>(bytes[offset]);
    // Folds carries back into the low 16 bits, e.g. 0x1FFFE becomes 0xFFFE + 1 = 0xFFFF.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<quint16>(~sum);
}

QByteArray echoRequest(quint16 identifier, quint16 sequence, quint32 tickCount)
{
    QByteArray request(kEchoRequestSize, '\0');
    request[0] = char(kEchoRequest);
    putNative16(request, 4, identifier);
    putNative16(request, 6, sequence);
    std::memcpy(request.data() + 9, &tickCount, sizeof tickCount);
    for (int i = 0; i < 32; ++i)
        request[13 + i] = char(0x20 + i);
    // The checksum field is still zero here, because the sum must be taken over the message with
    // that field zeroed.
    putNative16(request, 2, internetChecksum(request));
    return request;
}

std::optional<EchoReply> parseEchoReply(QByteArrayView bytes, bool withIpHeader)
{
    qsizetype offset = 0;
    if (withIpHeader) {
        if (bytes.isEmpty() || (static_cast<quint8>(bytes[0]) >> 4) != 4)
            return std::nullopt;
        // The low nibble counts the IPv4 header in 4-byte words: a first byte of 0x45 gives a
        // 20-byte offset.
        offset = (static_cast<quint8>(bytes[0]) & 0x0F) * 4;
    }
    if (offset + kIcmpHeaderSize > bytes.size() || static_cast<quint8>(bytes[offset]) != kEchoReply)
        return std::nullopt;
    return EchoReply{native16(bytes, offset + 4), native16(bytes, offset + 6)};
}

} // namespace platform::icmp
