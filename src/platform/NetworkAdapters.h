#pragma once

#include <functional>
#include <QList>
#include <QString>

namespace platform {

// One IPv4 network adapter of the PC with the settings the camera protocols send along.
struct NetworkAdapter
{
    QString name;                                  // interface name
    int index = 0;                                 // interface index
    bool dhcp = false;                             // the address has a lease (it is not permanent)
    QString ipAddress = QStringLiteral("0.0.0.0"); // first IPv4 address; "0.0.0.0" when none
    QString subnetMask = QStringLiteral("0.0.0.0");
    QString gateway; // first gateway of the adapter; "0.0.0.0" when it has none
    QString dns1;    // first two DNS servers; empty when fewer
    QString dns2;

    friend bool operator==(const NetworkAdapter&, const NetworkAdapter&) = default;
};

// The PC's adapters in interface order, loopback left out. Empty when the system cannot
// be asked.
QList<NetworkAdapter> enumerateNetworkAdapters();

// Where the searches and requests read the PC's adapters: enumerateNetworkAdapters in
// the programs, a fixed list in tests.
using NetworkAdapterSource = std::function<QList<NetworkAdapter>()>;

} // namespace platform
