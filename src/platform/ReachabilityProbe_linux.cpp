#include "platform/DebugOutput.h"
#include "platform/IcmpEcho.h"
#include "platform/IcmpSocketAdvice.h"
#include "platform/ReachabilityProbe.h"

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <QDeadlineTimer>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// Identifier and sequence number: process-wide counters from 1, one step per request.
std::atomic<quint16> g_nextIdentifier{1};
std::atomic<quint16> g_nextSequence{1};

constexpr int kReplyBufferSize = 321;

class IcmpSocket final
{
public:
    IcmpSocket()
    {
        m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        m_raw = m_fd >= 0;
        if (!m_raw)
            m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    ~IcmpSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    IcmpSocket(const IcmpSocket&) = delete;
    IcmpSocket& operator=(const IcmpSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Sends one request and waits up to a second for the echo reply from target.
    bool tryOnce(const sockaddr_in& target)
    {
        const quint16 identifier = g_nextIdentifier++;
        const quint16 sequence = g_nextSequence++;
        const auto tick = static_cast<quint32>(QDeadlineTimer::current().deadline());
        const QByteArray request = icmp::echoRequest(identifier, sequence, tick);
        if (::sendto(m_fd, request.constData(), request.size(), 0,
                     reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
            return false;

        const QDeadlineTimer deadline(1000);
        while (!deadline.hasExpired()) {
            pollfd readable{m_fd, POLLIN, 0};
            if (::poll(&readable, 1, int(deadline.remainingTime())) <= 0)
                return false;
            if (isReplyFrom(target, identifier, sequence))
                return true;
        }
        return false;
    }

private:
    // Reads one message; true when it is the reply to this request from the target. The
    // datagram socket's kernel already filters by identifier (and rewrites it).
    bool isReplyFrom(const sockaddr_in& target, quint16 identifier, quint16 sequence)
    {
        char buffer[kReplyBufferSize];
        sockaddr_in source{};
        socklen_t sourceLength = sizeof source;
        const ssize_t size = ::recvfrom(m_fd, buffer, sizeof buffer, 0,
                                        reinterpret_cast<sockaddr*>(&source), &sourceLength);
        if (size <= 0 || source.sin_addr.s_addr != target.sin_addr.s_addr)
            return false;
        const auto reply = icmp::parseEchoReply(QByteArrayView(buffer, size), m_raw);
        return reply && reply->sequence == sequence && (!m_raw || reply->identifier == identifier);
    }

    int m_fd = -1;
    bool m_raw = false;
};

// Says once per process what the probe lacks when it cannot open any ICMP socket.
void reportNoIcmpSocket()
{
    static std::once_flag reported;
    std::call_once(reported, [] { writeDebugOutput(icmpSocketAdvice()); });
}

} // namespace

bool probeReachable(const QString& address, int tries)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &target.sin_addr) != 1)
        return false;
    IcmpSocket socket;
    if (!socket.isOpen()) {
        reportNoIcmpSocket();
        return false;
    }
    bool answered = false;
    for (int i = 0; i < tries; ++i)
        answered = socket.tryOnce(target) || answered;
    return answered;
}

} // namespace platform
