/*
 * Composes the standard-error message shown when neither ICMP socket can be opened, filling in the
 * current ping group range read from procfs.
 */
#include "platform/IcmpSocketAdvice.h"

#include <QFile>

namespace platform {
namespace {

// The groups that may open ICMP datagram sockets, as "FIRST LAST"; "1 0" allows none.
QString pingGroupRange()
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/ping_group_range"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    // simplified() collapses whitespace and drops the trailing newline, so the range reads as e.g.
    // "1 0"; an unreadable file shows as "unknown".
    return QString::fromLatin1(file.readAll()).simplified();
}

} // namespace

QString icmpSocketAdvice()
{
    return QStringLiteral(
               "Lumeris: cannot check whether an address is in use, so every address counts "
               "as free: this user may open neither a raw ICMP socket (needs CAP_NET_RAW) nor "
               "an ICMP datagram socket (needs a group within net.ipv4.ping_group_range, now "
               "\"%1\"). Allow the datagram socket with: sudo sysctl -w "
               "net.ipv4.ping_group_range=\"0 2147483647\"")
        .arg(pingGroupRange());
}

} // namespace platform
