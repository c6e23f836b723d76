#pragma once

#include "CameraData.h"
#include "SharedLink.h"

#include <cstdint>
#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace camsim {


// Puts the camera's address on the camera's own interface (eth0 of its namespace) with
// iproute2: the interface is the camera, so a ping to the new address answers only once the
// camera has moved. Main thread; each call runs `ip` a few times and waits for it.
class HostNetwork final
{
public:
    // enabled = false leaves the interface alone (for trying the program outside a lab).
    // With a shared link the interface carries many cameras: the camera changes only its own
    // address on it.
    HostNetwork(QString interfaceName, bool enabled, SharedLink* link = nullptr);

    // Link up and, when the MAC is a unicast one, the camera's MAC on the link.
    bool prepare(const QString& mac, QString* error);

    // Flushes the interface's IPv4 addresses (on a shared link: takes off the camera's own
    // address, unless another camera still holds it), adds the one given and, when the gateway
    // is inside that subnet (and is not the address itself), a default route through it (on a
    // shared link: in the routing table of the camera's subnet, see SharedLink::enter).
    // DHCP addresses get a lease lifetime, so they show as dynamic like a real lease.
    bool apply(const Ipv4Settings& address, QString* error);

    // The camera's first address. On a shared link the camera group has put every camera's
    // first address on the interface in one go (addAll), and the camera only takes its own
    // on; otherwise as apply().
    bool applyFirst(const Ipv4Settings& address, QString* error);

    // Puts the distinct addresses given on the interface with one run of `ip -batch`.
    bool addAll(const std::vector<Ipv4Settings>& addresses, QString* error);

    const QString& interfaceName() const { return m_interface; }

    // The camera's own routing, as apply() sets it up: its subnet, and every other address
    // through the gateway when that lies inside the subnet and is not the address itself.
    // On a shared link the namespace's routes serve all cameras, so this, not the kernel,
    // tells whether a camera can answer `target` (host order).
    static std::optional<std::uint32_t> usableGateway(const Ipv4Settings& address);
    static bool reaches(const Ipv4Settings& address, std::uint32_t target);

private:
    bool run(const QStringList& arguments, QString* error) const;
    bool removeOwnAddress(QString* error);
    bool addAddress(const Ipv4Settings& address, std::uint32_t ip, int length, QString* error);
    QStringList addArguments(const Ipv4Settings& address, int length) const;
    QStringList routeArguments(const QString& gateway) const;

    bool runAll(const std::vector<QStringList>& commands, QString* error) const;

    // The address this camera holds on a shared link, and the subnet it routes by.
    struct Held
    {
        std::uint32_t ip = 0;
        int length = 0;
        SharedLink::Subnet subnet;
    };
    static Held held(const Ipv4Settings& address, std::uint32_t ip, int length);

    QString m_interface;
    bool m_enabled;
    SharedLink* m_link;
    std::optional<Held> m_held;
    QString m_ip;
};

} // namespace camsim
