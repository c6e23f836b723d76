#pragma once

#include <QString>

namespace platform {

// What the reachability probe needs when the process may open neither a raw ICMP socket
// nor an ICMP datagram socket: the capability, or the sysctl range of groups allowed to
// ping (with its current value), and how to widen it.
QString icmpSocketAdvice();

} // namespace platform
