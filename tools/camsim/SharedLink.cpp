/*
 * Keeps what the cameras of one process share on one interface: a holder count per address, a
 * routing table per subnet, and multicast and broadcast sockets opened on demand. claim and
 * release count holders, so an address goes on for the first holder and comes off after the last.
 * enter and leave keep the same count per subnet and return ip argument lists for the caller to
 * run instead of running them. Table numbers start at kFirstTable and only grow, so a subnet that
 * is left and entered again gets a new number.
 */
#include "SharedLink.h"

#include "BroadcastWire.h"
#include "HostNetwork.h"
#include "Ipv4.h"
#include "MulticastWire.h"
#include "UdpFanout.h"

#include <QFile>

namespace camsim {

namespace {
// Routing tables (and rule priorities) of the subnets: above the kernel's own, below main's.
constexpr int kFirstTable = 1000;
} // namespace

SharedLink::SharedLink(QString interfaceName)
    : m_interface(std::move(interfaceName)), m_nextTable(kFirstTable)
{
}

SharedLink::~SharedLink() = default;

bool SharedLink::prepare(const QString& mac, QString* error)
{
    // Without it, taking away the first address of a subnet takes all the others with it.
    QFile promote(QStringLiteral("/proc/sys/net/ipv4/conf/%1/promote_secondaries").arg(m_interface));
    // promote_secondaries is set first. If that fails, prepare returns before the link is brought
    // up or given the MAC.
    if (!promote.open(QIODevice::WriteOnly) || promote.write("1\n") != 2) {
        *error = QStringLiteral("%1: %2").arg(promote.fileName(), promote.errorString());
        return false;
    }
    return HostNetwork(m_interface, true).prepare(mac, error);
}

bool SharedLink::claim(std::uint32_t ip)
{
    // operator[] starts a new address at 0, so the first claim makes the count 1 and returns true;
    // a second claim makes it 2 and returns false.
    return ++m_holders[ip] == 1;
}

bool SharedLink::release(std::uint32_t ip)
{
    const auto held = m_holders.find(ip);
    // An address that was never claimed returns false. Otherwise the count drops, and the entry
    // goes only at 0: two claims need two releases, and only the second returns true.
    if (held == m_holders.end() || --held->second > 0)
        return false;
    m_holders.erase(held);
    return true;
}

std::vector<QStringList> SharedLink::enter(const Subnet& subnet)
{
    Table& table = m_tables[subnet];
    // Post-increment, so the count before this call decides, and only the caller that finds 0
    // builds the commands.
    if (table.holders++ > 0)
        return {};
    // The table number also serves as the rule priority below.
    table.id = m_nextTable++;
    const QString id = QString::number(table.id);
    const QString network =
        QStringLiteral("%1/%2").arg(ipv4::format(subnet.network)).arg(subnet.length);
    // With a gateway, the table's default route goes through it on this interface, and onlink lets
    // the kernel use it as a next hop without a matching prefix route. With gateway 0 the default
    // is unreachable, so the camera reaches its own subnet and nothing else.
    const QStringList elsewhere =
        subnet.gateway ? QStringList{QStringLiteral("default"), QStringLiteral("via"),
                                     ipv4::format(subnet.gateway), QStringLiteral("dev"),
                                     m_interface, QStringLiteral("onlink")}
                       : QStringList{QStringLiteral("unreachable"), QStringLiteral("default")};
    // Three commands in order: the subnet route, then the default route, then the rule that sends
    // traffic from the subnet's addresses to this table at the matching priority.
    return {{QStringLiteral("route"), QStringLiteral("replace"), network, QStringLiteral("dev"),
             m_interface, QStringLiteral("table"), id},
            QStringList{QStringLiteral("route"), QStringLiteral("replace")} + elsewhere +
                QStringList{QStringLiteral("table"), id},
            {QStringLiteral("rule"), QStringLiteral("add"), QStringLiteral("from"), network,
             QStringLiteral("table"), id, QStringLiteral("priority"), id}};
}

std::vector<QStringList> SharedLink::leave(const Subnet& subnet)
{
    const auto table = m_tables.find(subnet);
    // An unknown subnet, or one still held by another camera, returns nothing. The entry is erased
    // only when the count reaches 0.
    if (table == m_tables.end() || --table->second.holders > 0)
        return {};
    const QString id = QString::number(table->second.id);
    m_tables.erase(table);
    // The rule is deleted by its priority, which equals the table number, and then the table's
    // routes are flushed.
    return {{QStringLiteral("rule"), QStringLiteral("del"), QStringLiteral("priority"), id},
            {QStringLiteral("route"), QStringLiteral("flush"), QStringLiteral("table"), id}};
}

UdpFanout* SharedLink::multicast(QString* error)
{
    // A failed open leaves the pointer null, so the next call tries again and sets error again.
    if (!m_multicast) {
        auto socket = UdpSocket::openMulticast(m_interface, wire::kGroup, wire::kPort, error);
        if (socket)
            m_multicast = std::make_unique<UdpFanout>(std::move(socket));
    }
    return m_multicast.get();
}

UdpFanout* SharedLink::broadcast(QString* error)
{
    if (!m_broadcast) {
        auto socket = UdpSocket::openBroadcast(m_interface, broadcast::kPort, error);
        if (socket)
            m_broadcast = std::make_unique<UdpFanout>(std::move(socket));
    }
    return m_broadcast.get();
}

} // namespace camsim
