#pragma once

#include "platform/NetworkAdapters.h"
#include "protocol/CUDPBase.h"
#include "protocol/MulticastCommand.h"

#include <functional>
#include <QByteArray>
#include <QString>

namespace discovery {

class CameraList;
struct CameraRecord;

// The controller's requests to the selected camera over the multicast protocol. Each
// request goes out of the chosen adapter through the configuration socket, is resent
// every 4 s until its acknowledgement is accepted or the budget is used, and returns a
// result code. Acknowledgements are handled as they arrive, while the request waits by
// pumping the event loop. User-interface thread only.
class MulticastRequester final
{
public:
    MulticastRequester(CameraList& cameras, platform::NetworkAdapterSource adapters);
    MulticastRequester(const MulticastRequester&) = delete;
    MulticastRequester& operator=(const MulticastRequester&) = delete;

    void setSelectedCamera(const QString& mac) { m_selectedMac = mac; }
    // The PC adapter the camera echoed in its search reply.
    void setChosenAdapter(const QString& address) { m_chosenAdapter = address; }

    // What a network query makes of an answer that gives no usable address.
    enum class UnusableAddress
    {
        Final,    // the answer stands
        AskAgain, // the camera is getting an address: asked again, once a second, in the budget
    };

    // 0, and the record holds the camera's network block and address; -5 when that
    // address is 0.0.0.0, 192.168.1.245 or in 169.254.0.0/16.
    int Multicast_NetworkQueryReq(int budgetSeconds,
                                  UnusableAddress unusable = UnusableAddress::Final);
    // Sends the record's network block; -401 at once when the camera refuses it.
    int Multicast_NetworkConfigureReq(int budgetSeconds);
    // 0, and the record's status text names the network type.
    int Multicast_NetTypeDetectReq(int budgetSeconds);
    // 0, and the record holds the camera's HTTP and HTTPS services.
    int Multicast_HttpInformQueryReq(int budgetSeconds);

    // The last acknowledgement accepted; 216 while waiting.
    quint16 acknowledgementState() const { return m_acknowledgementState; }

    // Handles one datagram received on the configuration socket.
    void handleAcknowledgement(QByteArrayView datagram);

private:
    struct Request;
    int run(const Request& request, int budgetSeconds);
    int repeatUntilAnswered(const Request& request, int budgetSeconds);
    bool sendOnce(const Request& request, CameraRecord& record, int attempt);
    bool waitForSuccess(const Request& request);

    CameraList& m_cameras;
    platform::NetworkAdapterSource m_adapters;
    QString m_selectedMac;
    QString m_chosenAdapter;
    quint16 m_acknowledgementState = BD_UNKNOWN_CMD_ACK;
    CUDPBase m_socket;
};

} // namespace discovery
