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

// Room for the answers of a whole site arriving at once: hundreds of cameras answer a
// search within milliseconds, more than the default buffer holds. Both kinds of socket ask
// for this receive buffer (as far as the kernel allows) and count what they drop.
inline constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;

// Makes every datagram read from the socket carry how many datagrams the socket has
// dropped so far for want of buffer room (see receiveDatagram). False when refused.
bool countDrops(int fd);

// The receive buffer the kernel granted the socket, in bytes; -1 when it cannot be read.
int receiveBufferBytes(int fd);

// The multicast protocol's socket: bound to any address, port 14675, address reuse on,
// member of 234.2.2.9 on the adapter, sends out of the adapter with TTL 1 and without
// loop-back. -1 when any step fails (nothing stays open then).
int openMulticastSocket(const QString& adapterAddress);

// The broadcast search's socket: bound to any address, port 6667, broadcasts permitted.
// -1 on failure.
int openBroadcastSocket();

// Sends one datagram to address:port; outOfAdapter makes it leave through the adapter
// with that address even without a route (needed for the limited broadcast). False when
// the datagram was not sent.
bool sendDatagram(int fd, QByteArrayView datagram, const char* address, quint16 port,
                  const QString& outOfAdapter = QString());

// Reads one waiting datagram of up to maxSize bytes (longer ones are cut); empty when
// none could be read. On a socket that counts drops, dropped (when given) is set to the
// datagrams the socket had dropped when this one was queued, since it was opened; it is
// left alone while the socket has dropped none.
QByteArray receiveDatagram(int fd, qsizetype maxSize, quint32* dropped = nullptr);

// True when a datagram waits to be read (never waits itself).
bool hasWaitingDatagram(int fd);

void closeSocket(int fd);

} // namespace platform::udp
