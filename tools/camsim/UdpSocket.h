#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <QByteArray>
#include <QString>

class QSocketNotifier;

namespace camsim {

struct Datagram
{
    QByteArray data;
    std::uint32_t sourceAddress = 0; // host order
    std::uint16_t sourcePort = 0;
};

// A POSIX UDP socket whose readiness arrives through the Qt event loop (QSocketNotifier),
// so that every socket option is ours to set. Main thread.
class UdpSocket final
{
public:
    using Handler = std::function<void(const Datagram&)>;

    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // any:port with address reuse, member of `group` on `interfaceName` only (by index, so it
    // works before the interface has an address), multicast sent out of that interface with
    // TTL 1 and no loop-back.
    static std::unique_ptr<UdpSocket> openMulticast(const QString& interfaceName,
                                                    std::uint32_t group, std::uint16_t port,
                                                    QString* error);

    // any:port with address reuse and broadcast permitted, tied to `interfaceName`
    // (SO_BINDTODEVICE): receives only what arrives there and sends only out of it, also to
    // 255.255.255.255 without any route.
    static std::unique_ptr<UdpSocket> openBroadcast(const QString& interfaceName,
                                                    std::uint16_t port, QString* error);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // `source` (host order) is the address the datagram leaves from (IP_PKTINFO), for a
    // socket that several cameras of one interface share; 0 lets the kernel choose.
    bool sendTo(const QByteArray& data, std::uint32_t address, std::uint16_t port,
                std::uint32_t source = 0);

private:
    explicit UdpSocket(int fd);
    void readAll();

    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    Handler m_handler;
};

} // namespace camsim
