/*
 * Builds link, address and route dumps with the same layout the kernel uses, and feeds them to the
 * decoders and to assembleAdapters. It checks the adapters that come out: which links are kept,
 * their order, their addresses, masks, gateways and DNS servers. It also feeds every truncated
 * prefix of each dump, plus one with a corrupted length, to make sure decoding neither crashes nor
 * invents links. Last, it checks how DNS servers are read from resolv.conf text and from
 * link-state text.
 */
#include "platform/DnsServers.h"
#include "platform/NetlinkDump.h"

#include <cstring>
#include <gtest/gtest.h>
#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <QByteArray>

namespace netlink = platform::netlink;

namespace {

// Builds routing-socket messages the way the kernel lays them out.
class DumpBuilder
{
public:
    // Starts a new message with its fixed header struct. Each message needs message(), then any
    // number of attribute() calls, then end(), in that order.
    template <typename Body> DumpBuilder& message(unsigned short type, const Body& body)
    {
        // Replaces the body, so a message started without end() is dropped.
        m_body = QByteArray(reinterpret_cast<const char*>(&body), sizeof body);
        pad(m_body);
        m_type = type;
        return *this;
    }
    DumpBuilder& attribute(unsigned short type, const QByteArray& payload)
    {
        // The attribute length counts the 4-byte header plus the unpadded payload, not the
        // padding. For example, "eth0" plus its NUL gives 4 + 5 = 9, and the body is then padded
        // to 12.
        rtattr header{static_cast<unsigned short>(sizeof(rtattr) + payload.size()), type};
        m_body.append(reinterpret_cast<const char*>(&header), sizeof header);
        m_body.append(payload);
        pad(m_body);
        return *this;
    }
    DumpBuilder& end()
    {
        nlmsghdr header{};
        // The length covers the 16-byte header and the padded body, so every message in the dump
        // starts on a 4-byte boundary.
        header.nlmsg_len = sizeof header + m_body.size();
        header.nlmsg_type = m_type;
        m_dump.append(reinterpret_cast<const char*>(&header), sizeof header);
        m_dump.append(m_body);
        return *this;
    }
    QByteArray dump() const { return m_dump; }

private:
    static void pad(QByteArray& bytes)
    {
        // Appends zero bytes until the size is a multiple of 4, which is the alignment netlink
        // uses for bodies and attributes.
        while (bytes.size() % 4)
            bytes.append('\0');
    }
    QByteArray m_dump;
    QByteArray m_body;
    unsigned short m_type = 0;
};

QByteArray ipv4(int a, int b, int c, int d)
{
    const char bytes[] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}

// Copies the value in host byte order, which is how the kernel writes native integer attributes
// such as the table, output interface and flags.
QByteArray u32(quint32 value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}

QByteArray linkDump()
{
    DumpBuilder builder;
    const auto link = [&](int index, const char* name, unsigned flags) {
        ifinfomsg info{};
        info.ifi_index = index;
        info.ifi_flags = flags;
        builder.message(RTM_NEWLINK, info).attribute(IFLA_IFNAME, QByteArray(name) + '\0').end();
    };
    // Links are listed out of index order so the test can check that the adapters come back sorted
    // by index. Index 4 has no IFF_UP flag and no address at all.
    link(3, "eth1", IFF_UP);
    link(1, "lo", IFF_UP | IFF_LOOPBACK);
    link(2, "eth0", IFF_UP);
    link(4, "eth2", 0);
    return builder.dump();
}

QByteArray addressDump()
{
    DumpBuilder builder;
    const auto address = [&](int index, QByteArray ip, int prefix, quint32 flags) {
        ifaddrmsg info{};
        info.ifa_family = AF_INET;
        info.ifa_index = index;
        info.ifa_prefixlen = prefix;
        // The header's flag field is only 8 bits wide, so the full 32-bit flags also go into the
        // IFA_FLAGS attribute.
        info.ifa_flags = flags & 0xFF;
        builder.message(RTM_NEWADDR, info)
            .attribute(IFA_ADDRESS, ip)
            .attribute(IFA_LOCAL, ip)
            .attribute(IFA_FLAGS, u32(flags))
            .end();
    };
    address(1, ipv4(127, 0, 0, 1), 8, IFA_F_PERMANENT);
    address(2, ipv4(10, 9, 0, 10), 24, IFA_F_PERMANENT);
    address(2, ipv4(10, 9, 0, 11), 24, IFA_F_PERMANENT); // a second address is not used
    address(3, ipv4(172, 16, 5, 20), 16, 0);             // a lease: not permanent
    return builder.dump();
}

QByteArray routeDump()
{
    DumpBuilder builder;
    const auto route = [&](int dstLength, int table, int index, QByteArray gateway) {
        rtmsg info{};
        info.rtm_family = AF_INET;
        info.rtm_dst_len = dstLength;
        info.rtm_table = table;
        info.rtm_type = RTN_UNICAST;
        builder.message(RTM_NEWROUTE, info)
            .attribute(RTA_TABLE, u32(table))
            .attribute(RTA_OIF, u32(index))
            .attribute(RTA_GATEWAY, gateway)
            .end();
    };
    // The network route (prefix 16) comes before the default route (prefix 0). This shows the
    // gateway is taken from the default route, not from the first route listed.
    route(16, RT_TABLE_MAIN, 2, ipv4(10, 9, 0, 254)); // a network route comes after...
    route(0, RT_TABLE_MAIN, 2, ipv4(10, 9, 0, 1));    // ...the default route
    route(0, 100, 3, ipv4(172, 16, 0, 1));            // another table does not count
    return builder.dump();
}

} // namespace

TEST(NetworkAdapters, AssemblesAdaptersFromTheKernelDumps)
{
    // Index 2 gets three servers, but eth0 is expected to carry only the first two.
    const auto dns = [](int index) {
        return index == 2 ? QStringList{QStringLiteral("10.9.0.2"), QStringLiteral("10.9.0.3"),
                                        QStringLiteral("10.9.0.4")}
                          : QStringList{};
    };
    const QList<platform::NetworkAdapter> adapters = netlink::assembleAdapters(
        netlink::decodeLinks(linkDump()), netlink::decodeAddresses(addressDump()),
        netlink::decodeRoutes(routeDump()), dns);

    // Four links go in. Loopback is dropped, and indexes 2, 3 and 4 come out in that order.
    ASSERT_EQ(adapters.size(), 3); // loopback left out, index order
    const platform::NetworkAdapter eth0{QStringLiteral("eth0"),
                                        2,
                                        false,
                                        QStringLiteral("10.9.0.10"),
                                        QStringLiteral("255.255.255.0"),
                                        QStringLiteral("10.9.0.1"),
                                        QStringLiteral("10.9.0.2"),
                                        QStringLiteral("10.9.0.3")};
    EXPECT_EQ(adapters[0], eth0);
    // A leased address without a gateway (its route in another table does not count): DHCP,
    // and no gateway, never its own address, which would make the PC a camera's router.
    const platform::NetworkAdapter eth1{QStringLiteral("eth1"),
                                        3,
                                        true,
                                        QStringLiteral("172.16.5.20"),
                                        QStringLiteral("255.255.0.0"),
                                        QStringLiteral("0.0.0.0"),
                                        QString(),
                                        QString()};
    EXPECT_EQ(adapters[1], eth1);
    // No address at all (cable unplugged).
    EXPECT_EQ(adapters[2].ipAddress, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(adapters[2].gateway, QStringLiteral("0.0.0.0"));
}

TEST(NetworkAdapters, DecodersSurviveTruncatedAndMalformedDumps)
{
    const QByteArray dumps[] = {linkDump(), addressDump(), routeDump()};
    for (const QByteArray& dump : dumps) {
        // Every prefix of every dump is decoded. Only the absence of a crash is tested here; the
        // results are not checked.
        for (qsizetype length = 0; length < dump.size(); ++length) {
            const QByteArrayView cut(dump.constData(), length);
            netlink::decodeLinks(cut);
            netlink::decodeAddresses(cut);
            netlink::decodeRoutes(cut);
        }
        QByteArray corrupt = dump;
        corrupt[0] = char(0xFF); // a message length far beyond the dump
        EXPECT_TRUE(netlink::decodeLinks(corrupt).isEmpty());
    }
    // Removing the last byte cuts off only the final message. The three links before it still
    // decode.
    EXPECT_EQ(netlink::decodeLinks(linkDump().first(linkDump().size() - 1)).size(), 3);
}

TEST(NetworkAdapters, ReadsDnsServersFromResolverFiles)
{
    // Comment lines, search lines, indentation, trailing blanks, a bare "nameserver" and the IPv6
    // entry are all skipped. Only the two IPv4 servers are kept.
    EXPECT_EQ(platform::nameserversFromResolvConf(
                  QStringLiteral("# generated\nnameserver 10.9.0.2\n  nameserver   fe80::1\n"
                                 "search lab\nnameserver 10.9.0.3 \nnameserver\n")),
              (QStringList{QStringLiteral("10.9.0.2"), QStringLiteral("10.9.0.3")}));
    // The DNS= value is split on spaces, and its IPv6 entry is dropped.
    EXPECT_EQ(platform::dnsFromLinkState(
                  QStringLiteral("ADMIN_STATE=configured\nDNS=10.1.1.1 2001:db8::1 10.1.1.2\n")),
              (QStringList{QStringLiteral("10.1.1.1"), QStringLiteral("10.1.1.2")}));
    // Text with no DNS= line yields no servers.
    EXPECT_TRUE(platform::dnsFromLinkState(QStringLiteral("NTP=1.2.3.4\n")).isEmpty());
}
