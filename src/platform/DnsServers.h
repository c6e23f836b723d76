#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// IPv4 DNS servers of one adapter: the link's own servers when the network manager keeps
// them per link, else the system's resolver list (the upstream one when a local stub
// resolver answers at 127.0.0.53).
QStringList dnsServersOfLink(int linkIndex);

// IPv4 "nameserver" entries of a resolv.conf text, in order.
QStringList nameserversFromResolvConf(const QString& text);

// IPv4 servers of the "DNS=" line of a per-link state file.
QStringList dnsFromLinkState(const QString& text);

} // namespace platform
