/*
 * Runs four requests to one selected camera over the multicast group, sending each again until its
 * acknowledgement arrives, a final result comes or the time budget ends. Requests go out of the
 * adapter whose address is m_chosenAdapter, to the camera keyed by m_selectedMac in the camera
 * list. While waitForSuccess pumps events, the socket's handler passes each datagram to
 * handleAcknowledgement. That method writes accepted answers into the camera's record and sets
 * m_acknowledgementState. waitForSuccess only polls the record and that state, so the two sides
 * meet through shared state rather than through return values.
 */
#include "protocol/MulticastRequester.h"

#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "camera/CameraList.h"
#include "protocol/AdapterEntry.h"
#include "protocol/MulticastMessages.h"

#include <QElapsedTimer>

namespace discovery {
namespace {

// Each attempt waits this long for its answer, and waits as long again when no adapter matches.
constexpr int kAttemptWaitMs = 4000;
constexpr int kIllegalAddressRetryMs = 1000;
constexpr int kPumpStepMs = 10;
constexpr qsizetype kMaxDatagram = 2048;

// Addresses that count as unusable for a camera: all zeros, the 169.254 range, and one fixed
// address.
bool isIllegalCameraAddress(const QString& address)
{
    return address == u"0.0.0.0" || address == u"192.168.1.245" || address.startsWith(u"169.254.");
}

QByteArray commandName(quint16 command)
{
    return multicastCommandName(command).toString().toLatin1();
}

} // namespace

// What distinguishes the four requests.
struct MulticastRequester::Request
{
    const char* operation;
    MulticastCommand command;
    bool resetsState; // the type detection keeps the acknowledgement state
    std::function<QByteArray(const CameraRecord&)> message;
    // Receives the camera's record and m_acknowledgementState; only the type detection looks at
    // the record's status instead of the state.
    std::function<bool(const CameraRecord&, quint16 state)> succeeded;
    std::function<int(const CameraRecord&)> resultOnSuccess;
    bool asksAgainForAddress = false; // an answer without a usable address is not the last
};

// The socket's handler reads one datagram of at most 2048 bytes per call. It runs only while the
// socket is open, and sendOnce opens the socket on each attempt.
MulticastRequester::MulticastRequester(CameraList& cameras, platform::NetworkAdapterSource adapters)
    : m_cameras(cameras), m_adapters(std::move(adapters)),
      m_socket([this] { handleAcknowledgement(m_socket.receive(kMaxDatagram)); })
{
}

int MulticastRequester::Multicast_NetworkQueryReq(int budgetSeconds, UnusableAddress unusable)
{
    return run({"Multicast_NetworkQueryReq", BD_NETWORK_QUERY_REQ, true,
                [](const CameraRecord& r) { return networkQueryRequest(r.header); },
                [](const CameraRecord&, quint16 state) { return state == BD_NETWORK_QUERY_ACK; },
                [](const CameraRecord& r) {
                    return isIllegalCameraAddress(r.ipAddress())
                               ? base::result::CONNECTION_ILLEGAL_IP
                               : base::result::CONNECTION_SUCCESS;
                },
                unusable == UnusableAddress::AskAgain},
               budgetSeconds);
}

int MulticastRequester::Multicast_NetworkConfigureReq(int budgetSeconds)
{
    // Any other status result is a configuration error, which ends the attempts at once.
    constexpr quint16 kConfigurationDone = 7;
    return run({"Multicast_NetworkConfigureReq", BD_NETWORK_CONF_REQ, true,
                [](const CameraRecord& r) { return networkConfigureRequest(r.header, r.network); },
                [](const CameraRecord&, quint16 state) { return state == BD_NETWORK_CONF_ACK; },
                [](const CameraRecord& r) {
                    return r.status.result == kConfigurationDone ? base::result::CONNECTION_SUCCESS
                                                                 : base::result::CONFIG_ERROR;
                }},
               budgetSeconds);
}

int MulticastRequester::Multicast_NetTypeDetectReq(int budgetSeconds)
{
    // Success rests only on a status result of 4. repeatUntilAnswered clears the status result
    // before each send, so an earlier answer cannot count.
    constexpr quint16 kDetectionDone = 4;
    return run({"Multicast_NetTypeDetectReq", BD_NETTYPE_DETECT_REQ, false,
                [](const CameraRecord& r) { return netTypeDetectRequest(r.header); },
                [](const CameraRecord& r, quint16) { return r.status.result == kDetectionDone; },
                [](const CameraRecord&) { return base::result::CONNECTION_SUCCESS; }},
               budgetSeconds);
}

int MulticastRequester::Multicast_HttpInformQueryReq(int budgetSeconds)
{
    return run({"Multicast_HttpInformQueryReq", BD_HTTPINFORM_QUERY_REQ, true,
                [](const CameraRecord& r) { return httpInformQueryRequest(r.header); },
                [](const CameraRecord&, quint16 state) { return state == BD_HTTPINFORM_QUERY_ACK; },
                [](const CameraRecord&) { return base::result::CONNECTION_SUCCESS; }},
               budgetSeconds);
}

int MulticastRequester::run(const Request& request, int budgetSeconds)
{
    // When the selected camera is absent from the list, nothing is sent and the result is
    // kPending.
    const int result = m_cameras.Contains(m_selectedMac)
                           ? repeatUntilAnswered(request, budgetSeconds)
                           : base::result::kPending;
    base::DebugLog(1, "%s() result is %s.", request.operation,
                   base::result::resultCodeName(result));
    return result;
}

int MulticastRequester::repeatUntilAnswered(const Request& request, int budgetSeconds)
{
    int result = base::result::kPending;
    QElapsedTimer elapsed;
    elapsed.start();
    // The budget is checked only before an attempt, so a run may outlast it by up to one attempt's
    // wait. The loop also ends as soon as a result of 0 comes.
    for (int attempt = 1; result != 0 && elapsed.elapsed() < budgetSeconds * 1000LL; ++attempt) {
        CameraRecord* record = m_cameras.Lookup(m_selectedMac);
        if (!record)
            break;
        record->status.result = 0;
        // Setting the state to BD_UNKNOWN_CMD_ACK keeps an acknowledgement from an earlier run of
        // the same request from passing as this one's.
        if (request.resetsState)
            m_acknowledgementState = BD_UNKNOWN_CMD_ACK;
        if (!sendOnce(request, *record, attempt)) {
            base::DebugLog(1, "Lumeris::%s no specified card - %s\r\n",
                           commandName(request.command), m_selectedMac);
            // The result stays kNoMatchingAdapter if the budget ends while the adapter is still
            // missing.
            result = base::result::kNoMatchingAdapter;
            base::PumpMessages(kAttemptWaitMs); // give an unplugged adapter time to return
            continue;
        }
        QElapsedTimer sent;
        sent.start();
        if (!waitForSuccess(request)) {
            base::DebugLog(1, "Lumeris::%s timeout - %s\r\n",
                           commandName(acknowledgementOf(request.command)), m_selectedMac);
            result = base::result::CONNECTION_TIMEOUT;
            continue;
        }
        // waitForSuccess has just found the record, with no events pumped since, so this lookup is
        // not null.
        result = request.resultOnSuccess(*m_cameras.Lookup(m_selectedMac));
        if (result == base::result::CONFIG_ERROR)
            break;
        if (result == base::result::CONNECTION_ILLEGAL_IP) {
            // The camera answered: asking again helps only while it waits for a lease, and
            // then not faster than once a second.
            if (!request.asksAgainForAddress)
                break;
            // Waits out the rest of the second since the send: an answer after 300 ms adds 700 ms,
            // and one after 1200 ms adds none.
            base::PumpMessages(int(std::max<qint64>(0, kIllegalAddressRetryMs - sent.elapsed())));
        }
    }
    return result;
}

// Sends the request once out of the chosen adapter; false when no adapter has that
// address now.
bool MulticastRequester::sendOnce(const Request& request, CameraRecord& record, int attempt)
{
    for (const platform::NetworkAdapter& adapter : m_adapters()) {
        if (adapter.ipAddress == u"0.0.0.0" || adapter.ipAddress != m_chosenAdapter)
            continue;
        // The socket is reopened on every attempt, which closes the previous one.
        if (m_socket.open(CUDPBase::kMulticast, adapter.ipAddress) != 0)
            return false;
        base::DebugLog(1, "Lumeris::%s(%d) send - %s\r\n", commandName(request.command), attempt,
                       m_selectedMac);
        // The command is stored in the record so that handleAcknowledgement accepts only the
        // command one above it.
        record.header.command = request.command;
        setAddressPart(record.header, adapterEntry(adapter));
        m_socket.send(request.message(record));
        return true;
    }
    return false;
}

bool MulticastRequester::waitForSuccess(const Request& request)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kAttemptWaitMs) {
        const CameraRecord* record = m_cameras.Lookup(m_selectedMac);
        if (record && request.succeeded(*record, m_acknowledgementState))
            return true;
        // A false from PumpMessages ends the wait at once, and the attempt counts as failed.
        if (!base::PumpMessages(kPumpStepMs))
            return false;
    }
    return false;
}

void MulticastRequester::handleAcknowledgement(QByteArrayView datagram)
{
    const auto reply = parseCameraReply(datagram);
    CameraRecord* record = m_cameras.Lookup(m_selectedMac);
    // Datagrams too short for their command, and any that arrive while the selected camera is not
    // listed, are dropped.
    if (!reply || !record)
        return;
    const FrameHeader& header = reply->header;
    const quint16 command = header.command;
    if (command == BD_AUTH_TIMEOUT) {
        base::DebugLog(1, "Lumeris::Receive BD_AUTH_TIMEOUT using multicast.");
        return;
    }
    if (command == BD_UNKNOWN_CMD_ACK) {
        base::DebugLog(1, "Lumeris::Receive BD_UNKNOWN_CMD_ACK using multicast.");
        // This state matches none of the state tests, so a waiting request goes on until its own
        // answer arrives or the wait times out.
        m_acknowledgementState = BD_UNKNOWN_CMD_ACK;
        return;
    }
    // An answer counts only when its command is one above the stored request's and its MAC matches
    // the camera's; e.g. a stored 115 accepts 116.
    const bool answersLastRequest =
        record->header.command + 1 == command && header.macAddress == record->header.macAddress;
    // The authentication acknowledgement is accepted without comparing echo values.
    const bool echoMatches = header.echo == record->header.echo;
    switch (command) {
    case BD_AUTH_ACK:
        if (!answersLastRequest)
            return;
        record->header = header;
        record->status = reply->status;
        record->credentials.privilegeLevel = privilegeLevel(reply->status.text.bytes());
        break;
    case BD_NETWORK_QUERY_ACK:
        if (!answersLastRequest || !echoMatches)
            return;
        record->header = header;
        record->network = reply->network;
        record->currentIpAddress = reply->network.ipAddress.text();
        break;
    case BD_NETWORK_CONF_ACK:
    case BD_NETTYPE_DETECT_ACK:
    case BD_NETCONN_DETECT_ACK:
        if (!answersLastRequest || !echoMatches)
            return;
        record->status = reply->status;
        break;
    case BD_HTTPINFORM_QUERY_ACK:
        if (!answersLastRequest || !echoMatches)
            return;
        record->http = reply->http;
        record->https = reply->https;
        break;
    // Other commands, BD_SEARCH_ACK among them, change nothing and leave the state as it was.
    default:
        return;
    }
    // The state is set only after the record is updated, so a waiter that sees the new state also
    // sees the new fields.
    m_acknowledgementState = command;
    base::DebugLog(1, "Lumeris::Receive %s using multicast.", commandName(command));
}

} // namespace discovery
