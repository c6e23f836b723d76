#include "app/rules/FreeAddressSearch.h"

#include "camera/Ipv4Text.h"
#include "camera/SubnetAddress.h"

#include <algorithm>

namespace app {

std::optional<QString> findFreeAddress(const QString& own, const QString& mask,
                                       const AddressProbe& probe, const ProbePause& pause)
{
    const std::optional<discovery::SubnetAddress> subnet =
        discovery::SubnetAddress::parse(own, mask);
    // "0.0.0.0" is an adapter without an address, not a host of 0.0.0.0/0.
    if (!subnet || !subnet->hasHosts() || subnet->address == 0)
        return std::nullopt;
    // Host numbers are offsets from the network address; the usable ones run 1..last.
    const quint64 last = quint64(~subnet->mask) - 1;
    const quint64 ownHost = subnet->address - subnet->network();
    const quint64 others = subnet->hasHost(subnet->address) ? last - 1 : last;
    const quint64 probes = std::min<quint64>(others, kMaxFreeAddressProbes);
    quint64 host = ownHost + 1 > last ? 1 : ownHost + 1;
    for (quint64 probed = 0; probed < probes; ++probed) {
        if (probed > 0 && pause)
            pause();
        const QString candidate = discovery::dottedQuad(subnet->network() + quint32(host));
        if (!probe(candidate))
            return candidate;
        host = host == last ? 1 : host + 1;
    }
    return std::nullopt;
}

} // namespace app
