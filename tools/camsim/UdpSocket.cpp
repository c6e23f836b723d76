/*
 * Wraps raw non-blocking IPv4 UDP sockets that the Qt event loop watches for reading. The two
 * factories bind any:port with address reuse, then set either multicast membership on one
 * interface or broadcast tied to one device. On failure they close the descriptor, set `*error`
 * and return null. sendTo can pick the source address per datagram and retries while the send
 * buffer is full. readAll drains every waiting datagram into the handler.
 */
#include "UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace camsim {

namespace {

// Up to 20 tries with waits of up to 10 ms, so one datagram waits at most about 200 ms for buffer
// room.
constexpr int kSendAttempts = 20;
constexpr int kSendWaitMs = 10;

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

template <typename T> bool setOption(int fd, int level, int name, const T& value)
{
    return ::setsockopt(fd, level, name, &value, sizeof value) == 0;
}

// A non-blocking IPv4 UDP socket with address reuse bound to any:port, or -1.
int bindAny(std::uint16_t port, QString* error)
{
    // Non-blocking, so readAll can drain until EAGAIN and sendTo can retry instead of stalling the
    // main thread.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) {
        *error = systemError("socket");
        return -1;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Address reuse lets several sockets bind the same UDP port at once.
    if (!setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1)) {
        *error = systemError("SO_REUSEADDR");
    } else if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        *error = systemError("bind");
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

UdpSocket::UdpSocket(int fd) : m_fd(fd)
{
    // The notifier fires readAll whenever the descriptor has data to read.
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readAll(); });
}

UdpSocket::~UdpSocket()
{
    // The notifier goes first so it never watches a closed descriptor.
    m_notifier.reset();
    ::close(m_fd);
}

std::unique_ptr<UdpSocket> UdpSocket::openMulticast(const QString& interfaceName,
                                                    std::uint32_t group, std::uint16_t port,
                                                    QString* error)
{
    // A zero index means no interface by that name exists.
    const unsigned index = ::if_nametoindex(interfaceName.toLocal8Bit().constData());
    if (index == 0) {
        *error = systemError("if_nametoindex") + QStringLiteral(" (%1)").arg(interfaceName);
        return nullptr;
    }
    const int fd = bindAny(port, error);
    if (fd < 0)
        return nullptr;
    // The membership names the interface by index only and leaves its address zero.
    ip_mreqn membership{};
    membership.imr_multiaddr.s_addr = htonl(group);
    membership.imr_ifindex = int(index);
    ip_mreqn outgoing{};
    outgoing.imr_ifindex = int(index);
    if (!setOption(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, membership))
        *error = systemError("IP_ADD_MEMBERSHIP");
    else if (!setOption(fd, IPPROTO_IP, IP_MULTICAST_ALL, 0))
        *error = systemError("IP_MULTICAST_ALL");
    else if (!setOption(fd, IPPROTO_IP, IP_MULTICAST_IF, outgoing))
        *error = systemError("IP_MULTICAST_IF");
    else if (!setOption(fd, IPPROTO_IP, IP_MULTICAST_TTL, 1))
        *error = systemError("IP_MULTICAST_TTL");
    else if (!setOption(fd, IPPROTO_IP, IP_MULTICAST_LOOP, std::uint8_t(0)))
        *error = systemError("IP_MULTICAST_LOOP");
    else
        return std::unique_ptr<UdpSocket>(new UdpSocket(fd));
    ::close(fd);
    return nullptr;
}

std::unique_ptr<UdpSocket> UdpSocket::openBroadcast(const QString& interfaceName,
                                                    std::uint16_t port, QString* error)
{
    const int fd = bindAny(port, error);
    if (fd < 0)
        return nullptr;
    // The device name is passed without its terminating null; its length is the array size.
    const QByteArray device = interfaceName.toLocal8Bit();
    if (!setOption(fd, SOL_SOCKET, SO_BROADCAST, 1)) {
        *error = systemError("SO_BROADCAST");
    } else if (::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, device.constData(),
                            socklen_t(device.size())) != 0) {
        *error = systemError("SO_BINDTODEVICE");
    } else {
        return std::unique_ptr<UdpSocket>(new UdpSocket(fd));
    }
    ::close(fd);
    return nullptr;
}

bool UdpSocket::sendTo(const QByteArray& data, std::uint32_t address, std::uint16_t port,
                       std::uint32_t source)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    // The const_cast only satisfies iovec's type; sendmsg reads the payload and does not write it.
    iovec payload{const_cast<char*>(data.constData()), size_t(data.size())};
    msghdr message{};
    message.msg_name = &target;
    message.msg_namelen = sizeof target;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    // The control message is attached only for a nonzero source; otherwise msg_control stays null.
    if (source != 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        // ipi_spec_dst sets the source address, and an ifindex of 0 leaves the outgoing interface
        // to routing.
        info.ipi_spec_dst.s_addr = htonl(source);
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
    // Many cameras answering one search through one socket can fill its send buffer: wait
    // for room rather than lose the answer.
    ssize_t sent = -1;
    for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
        sent = ::sendmsg(m_fd, &message, 0);
        // Only a full buffer (EAGAIN, EWOULDBLOCK or ENOBUFS) is retried; success or any other
        // error ends the loop.
        if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS))
            break;
        pollfd writable{m_fd, POLLOUT, 0};
        ::poll(&writable, 1, kSendWaitMs);
    }
    // A short send counts as failure as well as -1.
    if (sent != ssize_t(data.size())) {
        qWarning("camsim: sendmsg: %s", std::strerror(errno));
        return false;
    }
    return true;
}

void UdpSocket::readAll()
{
    // 64 KiB holds any IPv4 UDP payload, and one buffer serves every datagram read in this call.
    QByteArray buffer(65536, Qt::Uninitialized);
    for (;;) {
        sockaddr_in source{};
        socklen_t sourceLength = sizeof source;
        const ssize_t n = ::recvfrom(m_fd, buffer.data(), size_t(buffer.size()), 0,
                                     reinterpret_cast<sockaddr*>(&source), &sourceLength);
        // EINTR reads again; EAGAIN or EWOULDBLOCK ends the drain quietly; any other error is
        // warned about, then ends it.
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                qWarning("camsim: recvfrom: %s", std::strerror(errno));
            if (errno != EINTR)
                return;
            continue;
        }
        if (m_handler)
            m_handler({buffer.left(n), ntohl(source.sin_addr.s_addr), ntohs(source.sin_port)});
    }
}

} // namespace camsim
