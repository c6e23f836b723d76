/*
 * Tests the UDP helpers against real sockets on the loopback address: reading back the receive
 * buffer size, and counting datagrams lost for lack of buffer room. Each drop case binds a
 * receiver and a sender through LoopbackSocket and turns drop counting on. It then sends a burst
 * and drains what arrived. Finally it reads the loss count that one last datagram brings.
 */
#include "platform/UdpSockets.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <ostream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace udp = platform::udp;

// A UDP socket on 127.0.0.1 at a port of the kernel's choice, with the receive buffer asked
// for; closed with the object.
class LoopbackSocket
{
public:
    explicit LoopbackSocket(int receiveBufferBytes)
        : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_UDP))
    {
        // local is zero-filled, so sin_port 0 asks the kernel to choose a port. getsockname then
        // writes the chosen port back into local.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        // Each call runs only if the one before it succeeded, so m_ready turns false at the first
        // failing step.
        m_ready = m_fd >= 0 &&
                  ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes,
                               sizeof receiveBufferBytes) == 0 &&
                  ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                  ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) == 0;
        // If a step before getsockname failed, sin_port is still 0 and port() gives 0.
        m_port = ntohs(local.sin_port);
    }
    ~LoopbackSocket() { udp::closeSocket(m_fd); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool ready() const { return m_ready; }
    int fd() const { return m_fd; }
    quint16 port() const { return m_port; }

private:
    int m_fd;
    bool m_ready = false;
    quint16 m_port = 0;
};

TEST(UdpSocketsTest, ReceiveBufferBytesIsTheSizeSet)
{
    LoopbackSocket socket(64 * 1024);
    ASSERT_TRUE(socket.ready());
    // Linux reports SO_RCVBUF as twice the size set, so this expects the helper to give back the
    // size as it was asked for. An invalid descriptor gives -1.
    EXPECT_EQ(udp::receiveBufferBytes(socket.fd()), 64 * 1024);
    EXPECT_EQ(udp::receiveBufferBytes(-1), -1);
}

// A burst is sent to a socket nobody reads, the socket is drained, then one more datagram
// comes: it carries the count of the burst's datagrams that found no room.
struct BurstCase
{
    const char* name;
    int receiveBufferBytes;
    int burst;
    bool overflows;
};

// Lets gtest name a case by its name in messages instead of dumping the struct's bytes.
void PrintTo(const BurstCase& burst, std::ostream* out)
{
    *out << burst.name;
}

class UdpDropCountTest : public testing::TestWithParam<BurstCase>
{
};

TEST_P(UdpDropCountTest, TheNextDatagramCarriesWhatTheBurstLost)
{
    const BurstCase& burst = GetParam();
    LoopbackSocket receiver(burst.receiveBufferBytes);
    LoopbackSocket sender(64 * 1024);
    ASSERT_TRUE(receiver.ready() && sender.ready());
    // Drop counting is turned on before any datagram is sent, so the whole burst is covered.
    ASSERT_TRUE(udp::countDrops(receiver.fd()));

    const QByteArray datagram(200, 'x');
    for (int i = 0; i < burst.burst; ++i)
        ASSERT_TRUE(udp::sendDatagram(sender.fd(), datagram, "127.0.0.1", receiver.port()));
    // The same dropped variable goes to every receive; only its value after the final receive is
    // checked.
    quint32 dropped = 0;
    int received = 0;
    while (udp::hasWaitingDatagram(receiver.fd())) {
        ASSERT_EQ(udp::receiveDatagram(receiver.fd(), 4096, &dropped), datagram);
        ++received;
    }
    ASSERT_TRUE(udp::sendDatagram(sender.fd(), "last", "127.0.0.1", receiver.port()));
    ASSERT_TRUE(udp::hasWaitingDatagram(receiver.fd()));
    EXPECT_EQ(udp::receiveDatagram(receiver.fd(), 4096, &dropped), "last");

    // Example: if 30 of the 200 datagrams sent to the 1-byte buffer were read, 170 must be
    // reported lost.
    EXPECT_EQ(dropped, quint32(burst.burst - received));
    EXPECT_EQ(dropped > 0, burst.overflows) << received << " of " << burst.burst << " read";
}

// "Fitting" sends 20 datagrams of 200 bytes into 128 KiB, so none should be lost. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(Bursts, UdpDropCountTest,
                         testing::Values(BurstCase{"Overflowing", 1, 200, true},
                                         BurstCase{"Fitting", 128 * 1024, 20, false}),
                         [](const testing::TestParamInfo<BurstCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
