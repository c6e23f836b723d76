#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <QtGlobal>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

// A loopback port that is held but never listened on: every connection to it is refused
// at once, like a camera whose web server is off.
class RefusingCamera final
{
public:
    RefusingCamera()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~RefusingCamera() { ::close(m_fd); }
    RefusingCamera(const RefusingCamera&) = delete;
    RefusingCamera& operator=(const RefusingCamera&) = delete;

    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace testing_support
