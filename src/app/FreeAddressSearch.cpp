/*
 * Finds an unused IPv4 address in the subnet of a given own address and mask by probing candidates
 * one by one. Addresses are handled as 32-bit numbers with the first octet in the high byte.
 * SubnetAddress::parse accepts only dotted quads and contiguous masks. The search starts just
 * after the own host, wraps from the last usable host back to 1, pauses between probes, and
 * returns the first candidate the probe does not report.
 */
#include "app/FreeAddressSearch.h"

#include "discovery/MulticastMessages.h"

#include <algorithm>

namespace app {

namespace {

std::optional<quint32> parseAddress(const QString& text)
{
    const auto octets = discovery::parseDottedQuad(text.toUtf8());
    if (!octets)
        return std::nullopt;
    return numericAddress(*octets);
}

} // namespace

std::optional<SubnetAddress> SubnetAddress::parse(const QString& address, const QString& mask)
{
    const std::optional<quint32> ip = parseAddress(address);
    const std::optional<quint32> bits = parseAddress(mask);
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

quint32 numericAddress(const discovery::FrameHeader::Ipv4& octets)
{
    return quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8 |
           quint32(octets[3]);
}

QString dottedQuad(quint32 address)
{
    return QString::asprintf("%u.%u.%u.%u", address >> 24, (address >> 16) & 0xff,
                             (address >> 8) & 0xff, address & 0xff);
}

std::optional<QString> findFreeAddress(const QString& own, const QString& mask,
                                       const AddressProbe& probe, const ProbePause& pause)
{
    const std::optional<SubnetAddress> subnet = SubnetAddress::parse(own, mask);
    // "0.0.0.0" is an adapter without an address, not a host of 0.0.0.0/0.
    if (!subnet || !subnet->hasHosts() || subnet->address == 0)
        return std::nullopt;
    // Host numbers are offsets from the network address; the usable ones run 1..last.
    const quint64 last = quint64(~subnet->mask) - 1;
    // On a /24 mask, ~mask is 255, so last is 254 and the all-ones host is never probed.
    const quint64 ownHost = subnet->address - subnet->network();
    // The own address is not counted among those to try when hasHost accepts it as a host of this
    // subnet.
    const quint64 others = subnet->hasHost(subnet->address) ? last - 1 : last;
    const quint64 probes = std::min<quint64>(others, kMaxFreeAddressProbes);
    quint64 host = ownHost + 1 > last ? 1 : ownHost + 1;
    for (quint64 probed = 0; probed < probes; ++probed) {
        // There is no pause before the first probe, only between probes.
        if (probed > 0 && pause)
            pause();
        const QString candidate = dottedQuad(subnet->network() + quint32(host));
        // A probe that returns false marks the address as free, and that candidate is returned at
        // once.
        if (!probe(candidate))
            return candidate;
        host = host == last ? 1 : host + 1;
    }
    return std::nullopt;
}

} // namespace app
