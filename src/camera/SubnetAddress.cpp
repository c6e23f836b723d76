#include "camera/SubnetAddress.h"

#include "camera/Ipv4Text.h"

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

} // namespace discovery
