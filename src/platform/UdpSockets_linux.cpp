/*
 * Implements the camera protocols' UDP sockets with Linux socket calls. Both openers start from
 * newUdpSocket, which makes a non-blocking, close-on-exec IPv4 socket with the large receive
 * buffer and drop counting. Each then adds its own options and binds, and any failing step closes
 * the descriptor and returns -1. sendDatagram can pin a datagram to an adapter with an IP_PKTINFO
 * control message, finding the interface index by address through QNetworkInterface.
 * receiveDatagram takes the kernel's drop count from the SO_RXQ_OVFL control message.
 */
#include "platform/UdpSockets.h"

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <QNetworkInterface>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::udp {
namespace {

std::optional<in_addr> ipv4(const QString& text)
{
    in_addr address{};
    // The result is in network byte order; nothing when the text is not a dotted IPv4 address.
    if (::inet_pton(AF_INET, text.toLatin1().constData(), &address) != 1)
        return std::nullopt;
    return address;
}

template <typename T> bool setOption(int fd, int level, int name, const T& value)
{
    // Passes exactly sizeof(T), so each caller must pick the option's own type: unsigned char for
    // multicast loop and TTL, int for the flags, in_addr or ip_mreq for the multicast address
    // options.
    return ::setsockopt(fd, level, name, &value, sizeof value) == 0;
}

bool bindAnyAddress(int fd, quint16 port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

// The index of the interface that holds the address, or 0.
int interfaceIndexOf(const in_addr& address)
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // Compares in host byte order, since toIPv4Address gives host order and s_addr is
            // network order.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                entry.ip().toIPv4Address() == ntohl(address.s_addr))
                return interface.index();
        }
    }
    return 0;
}

// Without the privilege to force the size, the kernel caps the receive buffer at its limit
// (net.core.rmem_max); a smaller buffer is no error.
int newUdpSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_UDP);
    if (fd < 0)
        return -1;
    // SO_RCVBUFFORCE needs the network-admin capability; without it the plain SO_RCVBUF request is
    // used. Neither result stops the socket from being returned.
    if (!setOption(fd, SOL_SOCKET, SO_RCVBUFFORCE, kReceiveBufferBytes))
        setOption(fd, SOL_SOCKET, SO_RCVBUF, kReceiveBufferBytes);
    // The result is ignored: a socket that cannot count drops still works, it just never reports
    // any.
    countDrops(fd);
    return fd;
}

} // namespace

bool countDrops(int fd)
{
    return setOption(fd, SOL_SOCKET, SO_RXQ_OVFL, 1);
}

int receiveBufferBytes(int fd)
{
    // The kernel reports twice the size that was set: the other half is its bookkeeping.
    int reported = 0;
    socklen_t length = sizeof reported;
    if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &reported, &length) != 0)
        return -1;
    // Example: asking for 4 MiB makes the kernel report 8 MiB, and 4 MiB is returned. When capped
    // at the system limit, half of the reported cap is returned.
    return reported / 2;
}

int openMulticastSocket(const QString& adapterAddress)
{
    const auto adapter = ipv4(adapterAddress);
    const auto group = ipv4(QString::fromLatin1(kMulticastGroup));
    if (!adapter || !group)
        return -1;
    const int fd = newUdpSocket();
    if (fd < 0)
        return -1;
    // Joins the group on the adapter's address, so membership is tied to that adapter only.
    const ip_mreq membership{*group, *adapter};
    // Evaluation stops at the first failing step. Address reuse is set before bind so other
    // sockets can share port 14675. Loop-back 0 keeps the socket's own sends from coming back, and
    // TTL 1 keeps them on the local subnet.
    const bool ready =
        setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1) && bindAnyAddress(fd, kMulticastPort) &&
        setOption(fd, IPPROTO_IP, IP_MULTICAST_LOOP, static_cast<unsigned char>(0)) &&
        setOption(fd, IPPROTO_IP, IP_MULTICAST_TTL, static_cast<unsigned char>(1)) &&
        setOption(fd, IPPROTO_IP, IP_MULTICAST_IF, *adapter) &&
        setOption(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, membership);
    if (!ready) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openBroadcastSocket()
{
    const int fd = newUdpSocket();
    if (fd < 0)
        return -1;
    // SO_BROADCAST is needed before sending to 255.255.255.255. Binding port 6667 is what lets the
    // search replies arrive.
    if (!setOption(fd, SOL_SOCKET, SO_BROADCAST, 1) || !bindAnyAddress(fd, kBroadcastReplyPort)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendDatagram(int fd, QByteArrayView datagram, const char* address, quint16 port,
                  const QString& outOfAdapter)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    // Only dotted IPv4 text is accepted as the destination; a name or an invalid descriptor sends
    // nothing.
    if (fd < 0 || ::inet_pton(AF_INET, address, &destination.sin_addr) != 1)
        return false;

    // The cast only satisfies iovec's non-const pointer; sendmsg does not write to the payload.
    iovec payload{const_cast<char*>(datagram.data()), static_cast<size_t>(datagram.size())};
    msghdr message{};
    message.msg_name = &destination;
    message.msg_namelen = sizeof destination;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;

    // The packet-info control message picks the outgoing interface and source address.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (!outOfAdapter.isEmpty()) {
        const auto adapter = ipv4(outOfAdapter);
        const int index = adapter ? interfaceIndexOf(*adapter) : 0;
        // An adapter address that does not parse or belongs to no interface sends nothing, rather
        // than letting the datagram leave by the default route.
        if (index == 0)
            return false;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = index;
        // ipi_ifindex forces the interface, and ipi_spec_dst makes the adapter's address the
        // datagram's source.
        info.ipi_spec_dst = *adapter;
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
    // True only when every byte went out; an error (-1) or a short send is false.
    return ::sendmsg(fd, &message, 0) == datagram.size();
}

QByteArray receiveDatagram(int fd, qsizetype maxSize, quint32* dropped)
{
    // Longer datagrams are cut to maxSize and the rest is discarded by the kernel.
    QByteArray datagram(maxSize, '\0');
    iovec payload{datagram.data(), static_cast<size_t>(maxSize)};
    // Room for one control message carrying the 32-bit drop counter.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(quint32))] = {};
    msghdr message{};
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = ::recvmsg(fd, &message, 0);
    // A read error or a zero-length datagram both give an empty result.
    datagram.resize(size > 0 ? size : 0);
    if (size < 0 || !dropped)
        return datagram;
    // The count comes only once the socket has dropped something.
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SO_RXQ_OVFL)
            std::memcpy(dropped, CMSG_DATA(header), sizeof *dropped);
    }
    return datagram;
}

bool hasWaitingDatagram(int fd)
{
    pollfd watched{fd, POLLIN, 0};
    // The descriptor is checked before poll; a poll error or a zero timeout with nothing waiting
    // gives false.
    return fd >= 0 && ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

void closeSocket(int fd)
{
    // A -1 from a failed open may be passed safely and is ignored.
    if (fd >= 0)
        ::close(fd);
}

} // namespace platform::udp
