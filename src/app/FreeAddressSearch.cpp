#include "app/FreeAddressSearch.h"

#include "discovery/MulticastMessages.h"

namespace app {

namespace {

constexpr int kHostCount = 255; // host numbers run modulo 255; 0 is skipped
constexpr int kFactoryHost = 245;

int nextHost(int host)
{
    const int next = (host + 1) % kHostCount;
    return next == 0 ? 1 : next;
}

} // namespace

std::optional<int> findFreeHost(const QString& base, const AddressProbe& probe,
                                const ProbePause& pause)
{
    const auto address = discovery::parseDottedQuad(base.toUtf8());
    if (!address)
        return std::nullopt;
    const int own = (*address)[3];
    int host = own + 1 >= kHostCount ? 1 : own + 1;
    // Each of the hosts 1..254 at most once: an own octet of 0 or 255 never comes back.
    for (int probes = 0; probes < kHostCount - 1 && host != own; ++probes) {
        if (probes > 0 && pause)
            pause();
        if (!probe(hostInSameNetwork(base, host)))
            return host;
        host = nextHost(host);
    }
    return std::nullopt;
}

int recommendationWithoutFreeHost(int own)
{
    if (own <= 244)
        return own + 10;
    return own + 1 < 254 ? own + 1 : own - 1;
}

int proposalWithoutFreeHost(int own)
{
    // Only own 235 gives the factory address; its replacement 244 is never the own address.
    const int host = recommendationWithoutFreeHost(own);
    return host == kFactoryHost ? kFactoryHost - 1 : host;
}

QString freeAddressAfter(const QString& base, const AddressProbe& probe, const ProbePause& pause,
                         int (*noneFree)(int own))
{
    const auto address = discovery::parseDottedQuad(base.toUtf8());
    if (!address)
        return {};
    const std::optional<int> host = findFreeHost(base, probe, pause);
    return hostInSameNetwork(base, host ? *host : noneFree((*address)[3]));
}

QString hostInSameNetwork(const QString& base, int host)
{
    const auto address = discovery::parseDottedQuad(base.toUtf8());
    if (!address)
        return {};
    return QString::asprintf("%d.%d.%d.%d", (*address)[0], (*address)[1], (*address)[2], host);
}

} // namespace app
