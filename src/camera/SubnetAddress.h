#pragma once

#include <optional>
#include <QString>
#include <QtGlobal>

namespace discovery {

// An IPv4 address with the mask of its subnet, both as numbers (most significant octet
// first). The mask is contiguous: ones, then zeros.
struct SubnetAddress
{
    quint32 address = 0;
    quint32 mask = 0;

    // Both texts dotted quads and the mask contiguous; std::nullopt otherwise.
    static std::optional<SubnetAddress> parse(const QString& address, const QString& mask);
    // Whether the mask is a run of ones followed by zeros (0.0.0.0 and 255.255.255.255 are).
    static bool isContiguousMask(quint32 mask);

    quint32 network() const { return address & mask; }
    quint32 broadcast() const { return network() | ~mask; }
    // Whether the subnet has an address besides its network and broadcast addresses: a
    // mask of at most 30 bits (a /31 or /32 has none).
    bool hasHosts() const { return ~mask >= 3; }
    // Whether `other` is a usable host of this subnet: inside it, and neither its network
    // nor its broadcast address.
    bool hasHost(quint32 other) const
    {
        return hasHosts() && (other & mask) == network() && other != network() &&
               other != broadcast();
    }
};

} // namespace discovery
