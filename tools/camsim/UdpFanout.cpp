/*
 * Shares one UDP socket among several listeners and gives each camera a seat on it. UdpFanout owns
 * the socket and passes every datagram to each subscribed handler in subscription order. UdpSeat
 * either joins a shared fanout or wraps a socket of its own in a private fanout, and it
 * unsubscribes under its own address when destroyed.
 */
#include "UdpFanout.h"

#include "Ipv4.h"

#include <algorithm>

namespace camsim {

UdpFanout::UdpFanout(std::unique_ptr<UdpSocket> socket) : m_socket(std::move(socket))
{
    // `this` is captured raw; the socket is owned by the fanout and dies with it.
    m_socket->setHandler([this](const Datagram& datagram) { dispatch(datagram); });
}

void UdpFanout::subscribe(const void* listener, UdpSocket::Handler handler)
{
    m_listeners.emplace_back(listener, std::move(handler));
}

void UdpFanout::unsubscribe(const void* listener)
{
    // Removes every entry under that key, so a listener that subscribed twice loses both.
    std::erase_if(m_listeners, [listener](const auto& entry) { return entry.first == listener; });
}

void UdpFanout::dispatch(const Datagram& datagram)
{
    // By index: a handler may subscribe or unsubscribe a camera on the way.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        // Copied so a handler that unsubscribes itself does not destroy the function while it
        // runs.
        const UdpSocket::Handler handler = m_listeners[i].second;
        handler(datagram);
    }
}

} // namespace camsim

namespace camsim {

UdpSeat::~UdpSeat()
{
    if (m_fanout)
        m_fanout->unsubscribe(this);
}

bool UdpSeat::sit(UdpFanout* shared, UdpSocket::Handler handler)
{
    if (!shared)
        return false;
    m_fanout = shared;
    m_fanout->subscribe(this, std::move(handler));
    return true;
}

bool UdpSeat::sit(std::unique_ptr<UdpSocket> own, UdpSocket::Handler handler)
{
    if (!own)
        return false;
    m_own = std::make_unique<UdpFanout>(std::move(own));
    return sit(m_own.get(), std::move(handler));
}

bool UdpSeat::send(const QByteArray& data, std::uint32_t address, std::uint16_t port,
                   const QString& ownIp)
{
    // On a socket of its own, and when `ownIp` does not parse, source 0 leaves the choice to the
    // kernel.
    const std::uint32_t source = m_own ? 0 : ipv4::parse(ownIp).value_or(0);
    return m_fanout->socket().sendTo(data, address, port, source);
}

} // namespace camsim
