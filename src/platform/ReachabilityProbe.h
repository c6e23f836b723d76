#pragma once

#include <QString>

namespace platform {

// Whether the IPv4 address answers an ICMP echo: one 45-byte echo request per try, each
// followed by up to one second of waiting; only an echo reply from that very address
// counts. Uses a raw socket when the process may, else the unprivileged ICMP datagram
// socket; when it may open neither, it answers false and says once on standard error what
// it needs (icmpSocketAdvice). Blocks for up to tries seconds: never call it on the
// user-interface thread.
bool probeReachable(const QString& address, int tries);

} // namespace platform
