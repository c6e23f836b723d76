#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// IPv4 UDP sockets of the camera protocols, opened on one adapter of the PC. Plain file
// descriptors: the owner watches them for readability and closes them.
namespace platform::udp {

inline constexpr char kMulticastGroup[] = "234.2.2.9";
inline constexpr quint16 kMulticastPort = 14675;
inline constexpr char kBroadcastAddress[] = "255.255.255.255";
inline constexpr quint16 kBroadcastQueryPort = 6666;
inline constexpr quint16 kBroadcastReplyPort = 6667;

// The multicast protocol's socket: bound to any address, port 14675, address reuse on,
// member of 234.2.2.9 on the adapter, sends out of the adapter with TTL 1 and without
// loop-back. -1 when any step fails (nothing stays open then).
int openMulticastSocket(const QString& adapterAddress);

// Both kinds ask for a receive buffer of a few MB (as far as the kernel allows) so a
// burst of answers from a large site is not dropped.

// The broadcast search's socket: bound to any address, port 6667, broadcasts permitted.
// -1 on failure.
int openBroadcastSocket();

// Sends one datagram to address:port; outOfAdapter makes it leave through the adapter
// with that address even without a route (needed for the limited broadcast). False when
// the datagram was not sent.
bool sendDatagram(int fd, QByteArrayView datagram, const char* address, quint16 port,
                  const QString& outOfAdapter = QString());

// Reads one waiting datagram of up to maxSize bytes (longer ones are cut); empty when
// none could be read.
QByteArray receiveDatagram(int fd, qsizetype maxSize);

// True when a datagram waits to be read (never waits itself).
bool hasWaitingDatagram(int fd);

void closeSocket(int fd);

} // namespace platform::udp
