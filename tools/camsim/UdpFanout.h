#pragma once

#include "UdpSocket.h"

#include <memory>
#include <utility>
#include <vector>

namespace camsim {

// One UDP socket whose datagrams go to every camera that listens on it: the cameras of one
// process share one socket per port (the multicast group, the broadcast search). Each
// camera sends its answers through the same socket, from its own address. Main thread.
class UdpFanout final
{
public:
    explicit UdpFanout(std::unique_ptr<UdpSocket> socket);

    // `listener` is a key for unsubscribe(); handlers run in the order they came.
    void subscribe(const void* listener, UdpSocket::Handler handler);
    void unsubscribe(const void* listener);

    UdpSocket& socket() { return *m_socket; }

private:
    void dispatch(const Datagram& datagram);

    std::unique_ptr<UdpSocket> m_socket;
    std::vector<std::pair<const void*, UdpSocket::Handler>> m_listeners;
};

} // namespace camsim

namespace camsim {

// A camera's place on one UDP port: the shared socket of its link, or a socket of its own
// when the camera has its interface to itself. Leaves the shared socket when destroyed.
class UdpSeat final
{
public:
    UdpSeat() = default;
    ~UdpSeat();
    UdpSeat(const UdpSeat&) = delete;
    UdpSeat& operator=(const UdpSeat&) = delete;

    // False when there is no socket (the error was set by whoever failed to open it).
    bool sit(UdpFanout* shared, UdpSocket::Handler handler);
    bool sit(std::unique_ptr<UdpSocket> own, UdpSocket::Handler handler);

    // Sends from `ownIp` (the camera's current address) on a shared socket; a socket of the
    // camera's own lets the kernel choose, as the camera's interface has no other address.
    bool send(const QByteArray& data, std::uint32_t address, std::uint16_t port,
              const QString& ownIp);

private:
    std::unique_ptr<UdpFanout> m_own;
    UdpFanout* m_fanout = nullptr;
};

} // namespace camsim
