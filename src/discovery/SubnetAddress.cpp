/*
 * Converts IPv4 addresses between dotted text, four octets and one 32-bit number whose high byte
 * is the first octet. It also checks that a mask is contiguous before pairing it with an address.
 */
#include "discovery/SubnetAddress.h"

#include "discovery/MulticastMessages.h"

namespace discovery {

std::optional<SubnetAddress> SubnetAddress::parse(const QString& address, const QString& mask)
{
    const std::optional<quint32> ip = parseNumericAddress(address);
    const std::optional<quint32> bits = parseNumericAddress(mask);
    if (!ip || !bits || !isContiguousMask(*bits))
        return std::nullopt;
    return SubnetAddress{*ip, *bits};
}

bool SubnetAddress::isContiguousMask(quint32 mask)
{
    // The host bits are a run of low ones: adding one carries through all of them.
    const quint32 hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0;
}

quint32 numericAddress(const FrameHeader::Ipv4& octets)
{
    return quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8 |
           quint32(octets[3]);
}

QString dottedQuad(quint32 address)
{
    return QString::asprintf("%u.%u.%u.%u", address >> 24, (address >> 16) & 0xff,
                             (address >> 8) & 0xff, address & 0xff);
}

std::optional<quint32> parseNumericAddress(const QString& text)
{
    const std::optional<FrameHeader::Ipv4> octets = parseDottedQuad(text.toUtf8());
    if (!octets)
        return std::nullopt;
    return numericAddress(*octets);
}

} // namespace discovery
