#include "platform/DnsServers.h"
#include "platform/NetlinkDump.h"
#include "platform/NetworkAdapters.h"

#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <optional>
#include <QByteArray>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform {
namespace {

// An open routing socket, closed when it goes out of scope.
class RoutingSocket final
{
public:
    RoutingSocket() : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE))
    {
        const timeval timeout{2, 0}; // the kernel answers at once; never wait for ever
        if (m_fd >= 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~RoutingSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RoutingSocket(const RoutingSocket&) = delete;
    RoutingSocket& operator=(const RoutingSocket&) = delete;

    // The whole answer to a dump request, or nothing when the kernel cannot be asked.
    std::optional<QByteArray> dump(unsigned short type, unsigned char family)
    {
        if (m_fd < 0 || !sendRequest(type, family))
            return std::nullopt;
        QByteArray answer;
        char buffer[32 * 1024];
        for (;;) {
            const ssize_t received = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (received <= 0)
                return std::nullopt;
            answer.append(buffer, received);
            if (endsDump(buffer, received))
                return answer;
        }
    }

private:
    bool sendRequest(unsigned short type, unsigned char family)
    {
        struct
        {
            nlmsghdr header;
            rtgenmsg body;
        } request{};
        request.header.nlmsg_len = sizeof request;
        request.header.nlmsg_type = type;
        request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
        request.header.nlmsg_seq = ++m_sequence;
        request.body.rtgen_family = family;
        return ::send(m_fd, &request, sizeof request, 0) == ssize_t(sizeof request);
    }

    // The dump ends with a message marking its end (or an error); a malformed part ends
    // it too, so that a confused answer can never keep us reading.
    static bool endsDump(const char* buffer, ssize_t size)
    {
        ssize_t offset = 0;
        while (offset + ssize_t(sizeof(nlmsghdr)) <= size) {
            nlmsghdr header;
            std::memcpy(&header, buffer + offset, sizeof header);
            if (header.nlmsg_type == NLMSG_DONE || header.nlmsg_type == NLMSG_ERROR ||
                header.nlmsg_len < sizeof header)
                return true;
            offset += NLMSG_ALIGN(header.nlmsg_len);
        }
        return offset != size;
    }

    int m_fd;
    unsigned int m_sequence = 0;
};

} // namespace

QList<NetworkAdapter> enumerateNetworkAdapters()
{
    RoutingSocket socket;
    const auto links = socket.dump(RTM_GETLINK, AF_UNSPEC);
    const auto addresses = socket.dump(RTM_GETADDR, AF_INET);
    const auto routes = socket.dump(RTM_GETROUTE, AF_INET);
    if (!links || !addresses || !routes)
        return {};
    return netlink::assembleAdapters(netlink::decodeLinks(*links),
                                     netlink::decodeAddresses(*addresses),
                                     netlink::decodeRoutes(*routes), &dnsServersOfLink);
}

} // namespace platform
