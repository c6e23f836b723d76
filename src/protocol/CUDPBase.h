#pragma once

#include <functional>
#include <memory>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QSocketNotifier;

namespace discovery {

// One UDP endpoint of the camera protocols, open on one adapter of the PC. Readiness to
// read is reported through the handler on the thread that opened the endpoint (the
// user-interface thread), where the owner reads the datagram; the handler is called again
// while more datagrams wait, up to a bound per wake-up.
class CUDPBase final
{
public:
    enum Kind
    {
        kNone = 0,
        kMulticast = 1, // 234.2.2.9:14675, bound to any:14675, member on the adapter
        kBroadcast = 4, // 255.255.255.255:6666 out of the adapter, bound to any:6667
    };
    using ReadableHandler = std::function<void()>;

    explicit CUDPBase(ReadableHandler onReadable);
    ~CUDPBase();
    CUDPBase(const CUDPBase&) = delete;
    CUDPBase& operator=(const CUDPBase&) = delete;

    // Closes the current socket and opens one of the kind on the adapter. 0 on success;
    // -1 when any step fails (no socket stays open then).
    int open(Kind kind, const QString& adapterAddress);

    // Sends one datagram to the destination of the open kind: 0 when sent, -1 otherwise.
    int send(QByteArrayView datagram);

    // One waiting datagram (at most maxSize bytes); empty when none.
    QByteArray receive(qsizetype maxSize);

    void close();
    bool isOpen() const { return m_fd >= 0; }
    // Datagrams the kernel dropped for want of buffer room before they could be read, over
    // every socket this endpoint has had open, as far as the datagrams read have told.
    qint64 droppedDatagrams() const { return m_droppedByClosed + m_droppedByOpen; }
    Kind kind() const { return m_kind; }

private:
    void handleWaitingDatagrams();

    ReadableHandler m_onReadable;
    int m_fd = -1;
    Kind m_kind = kNone;
    QString m_adapterAddress;
    std::unique_ptr<QSocketNotifier> m_notifier;
    quint32 m_droppedByOpen = 0; // the open socket's count, as the latest datagram carried it
    qint64 m_droppedByClosed = 0;
};

} // namespace discovery
