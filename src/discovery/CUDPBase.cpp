/*
 * Owns one UDP socket, either multicast or broadcast. While the socket is open, a socket notifier
 * calls the handler given at construction whenever a datagram waits. Each open replaces the
 * previous socket, and send and receive act on the current one.
 */
#include "discovery/CUDPBase.h"

#include "platform/UdpSockets.h"

#include <QSocketNotifier>

namespace discovery {

namespace udp = platform::udp;

CUDPBase::CUDPBase(ReadableHandler onReadable) : m_onReadable(std::move(onReadable)) {}

CUDPBase::~CUDPBase()
{
    close();
}

int CUDPBase::open(Kind kind, const QString& adapterAddress)
{
    // Any earlier socket and notifier are dropped first. A failed open, or a kind that is neither
    // multicast nor broadcast, therefore leaves no socket and kind kNone.
    close();
    if (kind == kMulticast)
        m_fd = udp::openMulticastSocket(adapterAddress);
    else if (kind == kBroadcast)
        m_fd = udp::openBroadcastSocket();
    if (m_fd < 0)
        return -1;
    m_kind = kind;
    m_adapterAddress = adapterAddress;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    // The notifier is the connection's context, so resetting it also ends the connection.
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { m_onReadable(); });
    return 0;
}

int CUDPBase::send(QByteArrayView datagram)
{
    bool sent = false;
    // With kind kNone, nothing is sent and the result is -1.
    if (m_kind == kMulticast)
        sent = udp::sendDatagram(m_fd, datagram, udp::kMulticastGroup, udp::kMulticastPort);
    else if (m_kind == kBroadcast)
        sent = udp::sendDatagram(m_fd, datagram, udp::kBroadcastAddress, udp::kBroadcastQueryPort,
                                 m_adapterAddress);
    return sent ? 0 : -1;
}

QByteArray CUDPBase::receive(qsizetype maxSize)
{
    return m_fd < 0 ? QByteArray() : udp::receiveDatagram(m_fd, maxSize);
}

void CUDPBase::close()
{
    // The notifier goes before the descriptor, so it never watches a closed socket.
    m_notifier.reset();
    udp::closeSocket(m_fd);
    m_fd = -1;
    m_kind = kNone;
}

} // namespace discovery
