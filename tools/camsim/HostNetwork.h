#pragma once

#include "CameraData.h"

#include <QString>
#include <QStringList>

namespace camsim {

// Puts the camera's address on the camera's own interface (eth0 of its namespace) with
// iproute2: the interface is the camera, so a ping to the new address answers only once the
// camera has moved. Main thread; each call runs `ip` a few times and waits for it.
class HostNetwork final
{
public:
    // enabled = false leaves the interface alone (for trying the program outside a lab).
    HostNetwork(QString interfaceName, bool enabled);

    // Link up and, when the MAC is a unicast one, the camera's MAC on the link.
    bool prepare(const QString& mac, QString* error);

    // Flushes the interface's IPv4 addresses, adds the one given and, when the gateway is
    // inside that subnet (and is not the address itself), a default route through it.
    // DHCP addresses get a lease lifetime, so they show as dynamic like a real lease.
    bool apply(const Ipv4Settings& address, QString* error);

    const QString& interfaceName() const { return m_interface; }

private:
    bool run(const QStringList& arguments, QString* error) const;

    QString m_interface;
    bool m_enabled;
    QString m_ip;
};

} // namespace camsim
