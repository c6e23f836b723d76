#pragma once

#include "platform/NetworkAdapters.h"

#include <functional>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Decoding of the kernel's routing-socket dumps (links, IPv4 addresses, IPv4 routes) and
// the assembly of the adapter list from them. Pure functions on bytes, safe on any input.
namespace platform::netlink {

struct Link
{
    int index = 0;
    QString name;
    bool loopback = false;
};

struct Address
{
    int index = 0;
    quint32 address = 0; // host byte order
    int prefixLength = 0;
    bool permanent = true;
};

struct Route
{
    int outputIndex = 0;
    quint32 gateway = 0;       // host byte order
    int destinationLength = 0; // 0 for a default route
};

// Each decoder reads the messages of one dump (netlink messages one after another) and
// skips messages of other types or families and malformed parts.
QList<Link> decodeLinks(QByteArrayView dump);
QList<Address> decodeAddresses(QByteArrayView dump);
QList<Route> decodeRoutes(QByteArrayView dump);

// The adapter list: non-loopback links in index order, each with its first IPv4 address,
// the first gateway routed through it (default routes first) or else "0.0.0.0", and the
// first two DNS servers dnsServers gives for its index.
QList<NetworkAdapter> assembleAdapters(const QList<Link>& links, const QList<Address>& addresses,
                                       const QList<Route>& routes,
                                       const std::function<QStringList(int)>& dnsServers);

QString dottedAddress(quint32 hostOrderAddress);

} // namespace platform::netlink
