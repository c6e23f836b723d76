#include "protocol/CUDPBase.h"

#include "base/DiagnosticLog.h"
#include "platform/UdpSockets.h"

#include <QPointer>
#include <QSocketNotifier>

namespace discovery {

namespace udp = platform::udp;

// Datagrams handled per wake-up of the socket: draining a burst of answers at once keeps
// the kernel's buffer from overflowing between two turns of the event loop, and the bound
// keeps the user-interface thread free for painting and timers.
constexpr int kMaxDatagramsPerWake = 64;

namespace {

// Told once per process: every socket after the first gets the same cap.
void logSmallReceiveBuffer(int fd)
{
    static bool told = false;
    const int granted = udp::receiveBufferBytes(fd);
    if (told || granted < 0 || granted >= udp::kReceiveBufferBytes)
        return;
    told = true;
    base::DebugLog(1,
                   "Lumeris::UDP receive buffer %d bytes asked, %d granted (capped by "
                   "net.core.rmem_max)\r\n",
                   udp::kReceiveBufferBytes, granted);
}

} // namespace

CUDPBase::CUDPBase(ReadableHandler onReadable) : m_onReadable(std::move(onReadable)) {}

CUDPBase::~CUDPBase()
{
    close();
}

int CUDPBase::open(Kind kind, const QString& adapterAddress)
{
    close();
    if (kind == kMulticast)
        m_fd = udp::openMulticastSocket(adapterAddress);
    else if (kind == kBroadcast)
        m_fd = udp::openBroadcastSocket();
    if (m_fd < 0)
        return -1;
    logSmallReceiveBuffer(m_fd);
    m_kind = kind;
    m_adapterAddress = adapterAddress;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { handleWaitingDatagrams(); });
    return 0;
}

int CUDPBase::send(QByteArrayView datagram)
{
    bool sent = false;
    if (m_kind == kMulticast)
        sent = udp::sendDatagram(m_fd, datagram, udp::kMulticastGroup, udp::kMulticastPort);
    else if (m_kind == kBroadcast)
        sent = udp::sendDatagram(m_fd, datagram, udp::kBroadcastAddress, udp::kBroadcastQueryPort,
                                 m_adapterAddress);
    return sent ? 0 : -1;
}

void CUDPBase::handleWaitingDatagrams()
{
    // The handler may close or destroy this endpoint: the notifier's pointer tells.
    const QPointer<QSocketNotifier> notifier = m_notifier.get();
    for (int handled = 0; handled < kMaxDatagramsPerWake; ++handled) {
        m_onReadable();
        if (notifier.isNull() || !udp::hasWaitingDatagram(m_fd))
            return;
    }
}

QByteArray CUDPBase::receive(qsizetype maxSize)
{
    return m_fd < 0 ? QByteArray() : udp::receiveDatagram(m_fd, maxSize, &m_droppedByOpen);
}

void CUDPBase::close()
{
    m_notifier.reset();
    udp::closeSocket(m_fd);
    m_fd = -1;
    m_droppedByClosed += m_droppedByOpen;
    m_droppedByOpen = 0;
    m_kind = kNone;
}

} // namespace discovery
