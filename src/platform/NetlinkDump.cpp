/*
 * Turns the byte dumps of the kernel's routing socket into Link, Address and Route records and
 * merges them into NetworkAdapter entries. forEachMessage walks the netlink message headers,
 * attributesAfter walks the routing attributes behind each fixed message body, and every read goes
 * through readAt, which refuses to read past the end, so truncated input ends a walk early.
 * assembleAdapters joins the three lists on the interface index and asks the DNS callback per
 * adapter.
 */
#include "platform/NetlinkDump.h"

#include <algorithm>
#include <cstring>
#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <optional>

namespace platform::netlink {
namespace {

// The gateway text of an adapter that no route leaves through.
const QString kNoAddress = QStringLiteral("0.0.0.0");

constexpr qsizetype align4(qsizetype size)
{
    // Rounds up to the 4-byte alignment netlink uses between messages and attributes: 5 gives 8, 8
    // stays 8.
    return (size + 3) & ~qsizetype(3);
}

template <typename T> std::optional<T> readAt(QByteArrayView bytes, qsizetype offset)
{
    // Bounds check before the copy; memcpy also avoids reading an unaligned struct in place.
    if (offset < 0 || offset + qsizetype(sizeof(T)) > bytes.size())
        return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

struct Attribute
{
    unsigned short type;
    QByteArrayView payload;
};

// Calls visit for every message of the given type with its payload.
template <typename Visit> void forEachMessage(QByteArrayView dump, int type, Visit visit)
{
    qsizetype offset = 0;
    while (const auto header = readAt<nlmsghdr>(dump, offset)) {
        const qsizetype length = header->nlmsg_len;
        // A length shorter than a header or running past the dump stops the whole walk, since
        // every later offset would depend on it.
        if (length < qsizetype(sizeof(nlmsghdr)) || offset + length > dump.size())
            return;
        if (header->nlmsg_type == type)
            visit(dump.sliced(offset + sizeof(nlmsghdr), length - qsizetype(sizeof(nlmsghdr))));
        offset += align4(length);
    }
}

// The routing attributes that follow a fixed-size message body.
QList<Attribute> attributesAfter(QByteArrayView payload, qsizetype bodySize)
{
    QList<Attribute> attributes;
    qsizetype offset = align4(bodySize);
    while (const auto attribute = readAt<rtattr>(payload, offset)) {
        const qsizetype length = attribute->rta_len;
        // A bad attribute ends the list but keeps the attributes read before it.
        if (length < qsizetype(sizeof(rtattr)) || offset + length > payload.size())
            break;
        attributes.append({attribute->rta_type,
                           payload.sliced(offset + sizeof(rtattr), length - sizeof(rtattr))});
        offset += align4(length);
    }
    return attributes;
}

std::optional<quint32> ipv4From(QByteArrayView payload)
{
    if (payload.size() != 4)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}

QString maskFromPrefix(int prefixLength)
{
    const int bits = std::clamp(prefixLength, 0, 32);
    return dottedAddress(bits == 0 ? 0 : ~quint32(0) << (32 - bits));
}

} // namespace

QString dottedAddress(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

QList<Link> decodeLinks(QByteArrayView dump)
{
    QList<Link> links;
    forEachMessage(dump, RTM_NEWLINK, [&](QByteArrayView payload) {
        const auto info = readAt<ifinfomsg>(payload, 0);
        if (!info)
            return;
        // IFF_LOOPBACK marks the link that assembleAdapters later leaves out.
        Link link{info->ifi_index, QString(), (info->ifi_flags & IFF_LOOPBACK) != 0};
        for (const Attribute& attribute : attributesAfter(payload, sizeof(ifinfomsg))) {
            if (attribute.type == IFLA_IFNAME) {
                // The name attribute is NUL-terminated; the text stops at the first NUL, or takes
                // the whole payload when there is none.
                const qsizetype end = attribute.payload.indexOf('\0');
                link.name =
                    QString::fromUtf8(end < 0 ? attribute.payload : attribute.payload.first(end));
            }
        }
        links.append(link);
    });
    return links;
}

QList<Address> decodeAddresses(QByteArrayView dump)
{
    QList<Address> addresses;
    forEachMessage(dump, RTM_NEWADDR, [&](QByteArrayView payload) {
        const auto info = readAt<ifaddrmsg>(payload, 0);
        if (!info || info->ifa_family != AF_INET)
            return;
        quint32 flags = info->ifa_flags;
        std::optional<quint32> local;
        std::optional<quint32> address;
        for (const Attribute& attribute : attributesAfter(payload, sizeof(ifaddrmsg))) {
            if (attribute.type == IFA_LOCAL)
                local = ipv4From(attribute.payload);
            else if (attribute.type == IFA_ADDRESS)
                address = ipv4From(attribute.payload);
            else if (attribute.type == IFA_FLAGS && attribute.payload.size() == 4)
                flags = *readAt<quint32>(attribute.payload, 0);
        }
        // IFA_LOCAL is preferred over IFA_ADDRESS; an address message with neither gives no
        // record.
        if (const auto own = local ? local : address)
            addresses.append(
                {int(info->ifa_index), *own, info->ifa_prefixlen, (flags & IFA_F_PERMANENT) != 0});
    });
    return addresses;
}

QList<Route> decodeRoutes(QByteArrayView dump)
{
    QList<Route> routes;
    forEachMessage(dump, RTM_NEWROUTE, [&](QByteArrayView payload) {
        const auto info = readAt<rtmsg>(payload, 0);
        // Only IPv4 unicast routes count; local, broadcast and other route types are skipped.
        if (!info || info->rtm_family != AF_INET || info->rtm_type != RTN_UNICAST)
            return;
        quint32 table = info->rtm_table;
        Route route{0, 0, info->rtm_dst_len};
        for (const Attribute& attribute : attributesAfter(payload, sizeof(rtmsg))) {
            if (attribute.type == RTA_OIF && attribute.payload.size() == 4)
                route.outputIndex = int(*readAt<quint32>(attribute.payload, 0));
            else if (attribute.type == RTA_GATEWAY)
                route.gateway = ipv4From(attribute.payload).value_or(0);
            else if (attribute.type == RTA_TABLE && attribute.payload.size() == 4)
                table = *readAt<quint32>(attribute.payload, 0);
        }
        // Only main-table routes with a gateway are kept; directly connected routes have gateway 0
        // and are dropped.
        if (table == RT_TABLE_MAIN && route.gateway != 0)
            routes.append(route);
    });
    return routes;
}

QList<NetworkAdapter> assembleAdapters(const QList<Link>& links, const QList<Address>& addresses,
                                       const QList<Route>& routes,
                                       const std::function<QStringList(int)>& dnsServers)
{
    QList<Link> ordered = links;
    // stable_sort keeps the dump order among links with the same index.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Link& a, const Link& b) { return a.index < b.index; });

    // Default routes come first, so the first gateway of an adapter is its default one.
    QList<Route> gateways = routes;
    // Sorting by prefix length puts a /0 default route before a /24 route through the same
    // adapter, so the find_if below meets it first.
    std::stable_sort(gateways.begin(), gateways.end(), [](const Route& a, const Route& b) {
        return a.destinationLength < b.destinationLength;
    });

    QList<NetworkAdapter> adapters;
    for (const Link& link : ordered) {
        if (link.loopback)
            continue;
        NetworkAdapter adapter;
        adapter.name = link.name;
        adapter.index = link.index;
        const auto address = std::find_if(addresses.begin(), addresses.end(),
                                          [&](const Address& a) { return a.index == link.index; });
        if (address != addresses.end()) {
            adapter.ipAddress = dottedAddress(address->address);
            adapter.subnetMask = maskFromPrefix(address->prefixLength);
            // A non-permanent address is taken as a DHCP lease.
            adapter.dhcp = !address->permanent;
        }
        const auto route = std::find_if(gateways.begin(), gateways.end(), [&](const Route& r) {
            return r.outputIndex == link.index;
        });
        // No gateway stays none: the adapter's own address would send a camera's traffic
        // to a PC that does not route it.
        adapter.gateway = route != gateways.end() ? dottedAddress(route->gateway) : kNoAddress;
        // dns.value gives an empty string when the callback returns fewer than two servers.
        const QStringList dns = dnsServers(link.index);
        adapter.dns1 = dns.value(0);
        adapter.dns2 = dns.value(1);
        adapters.append(adapter);
    }
    return adapters;
}

} // namespace platform::netlink
