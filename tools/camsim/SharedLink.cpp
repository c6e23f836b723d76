#include "SharedLink.h"

#include "BroadcastWire.h"
#include "HostNetwork.h"
#include "MulticastWire.h"
#include "UdpFanout.h"

#include <QFile>

namespace camsim {

SharedLink::SharedLink(QString interfaceName) : m_interface(std::move(interfaceName)) {}

SharedLink::~SharedLink() = default;

bool SharedLink::prepare(const QString& mac, QString* error)
{
    // Without it, taking away the first address of a subnet takes all the others with it.
    QFile promote(QStringLiteral("/proc/sys/net/ipv4/conf/%1/promote_secondaries").arg(m_interface));
    if (!promote.open(QIODevice::WriteOnly) || promote.write("1\n") != 2) {
        *error = QStringLiteral("%1: %2").arg(promote.fileName(), promote.errorString());
        return false;
    }
    return HostNetwork(m_interface, true).prepare(mac, error);
}

bool SharedLink::claim(std::uint32_t ip)
{
    return ++m_holders[ip] == 1;
}

bool SharedLink::release(std::uint32_t ip)
{
    const auto held = m_holders.find(ip);
    if (held == m_holders.end() || --held->second > 0)
        return false;
    m_holders.erase(held);
    return true;
}

bool SharedLink::changeDefaultGateway(std::uint32_t gateway)
{
    if (gateway == m_defaultGateway)
        return false;
    m_defaultGateway = gateway;
    return true;
}

UdpFanout* SharedLink::multicast(QString* error)
{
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
