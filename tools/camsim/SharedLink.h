#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <QString>

namespace camsim {

class UdpFanout;

// What the cameras of one camsim process share when they all live on one interface (one lab
// host on one segment, each camera with an address of its own on it): the interface, the
// sockets of the multicast and broadcast ports, and the bookkeeping of who holds which
// address, so that a camera that moves takes away only its own. Main thread.
class SharedLink final
{
public:
    explicit SharedLink(QString interfaceName);
    ~SharedLink();
    SharedLink(const SharedLink&) = delete;
    SharedLink& operator=(const SharedLink&) = delete;

    const QString& interfaceName() const { return m_interface; }

    // Keeps the other addresses when the first of a subnet goes (promote_secondaries), brings
    // the link up and gives it `mac` (a unicast MAC; the first camera's).
    bool prepare(const QString& mac, QString* error);

    // A camera takes `ip` (host order); true when it is the first to hold it, so the address
    // must be put on the interface. Two cameras on one address are a conflict as on a real
    // network: both answer from it, and it stays until the last one has left it.
    bool claim(std::uint32_t ip);
    // True when the last holder has left it: the address must come off the interface.
    bool release(std::uint32_t ip);

    // The namespace has one default route for all its cameras: true when `gateway` (host
    // order) is not the one a camera of the link set last, so the route must be set.
    bool changeDefaultGateway(std::uint32_t gateway);

    // The shared sockets, opened on first use; null with `error` set when they cannot be.
    UdpFanout* multicast(QString* error);
    UdpFanout* broadcast(QString* error);

private:
    QString m_interface;
    std::map<std::uint32_t, int> m_holders;
    std::uint32_t m_defaultGateway = 0;
    std::unique_ptr<UdpFanout> m_multicast;
    std::unique_ptr<UdpFanout> m_broadcast;
};

} // namespace camsim
