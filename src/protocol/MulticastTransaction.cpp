/*
 * Runs one request/acknowledgement exchange with a camera on a multicast socket bound to the PC
 * adapter named in the record's header, and builds the worker operations on top of it. Each worker
 * builds a request datagram and hands it, with the acknowledgement command it expects, to
 * runMulticastTransaction. That function blocks until a matching datagram arrives, the record's
 * time limit runs out or a stop is requested. The worker then parses the accepted reply and writes
 * its outcome into the record. The transaction's done flag and reply are the only link between the
 * exchange and the parsing, and a reply that does not parse counts as no answer.
 */
#include "protocol/MulticastTransaction.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "camera/Ipv4Text.h"
#include "platform/UdpSockets.h"
#include "protocol/MulticastMessages.h"

#include <poll.h>
#include <QElapsedTimer>

namespace discovery {
namespace {

// Resend interval: a new send happens only once more than this has passed since the last one,
// checked after each wait.
constexpr int kResendMs = 3000;
// A wait looks this often whether the program is ending.
constexpr qint64 kStopCheckMs = 200;
// Size of the buffer passed to receiveDatagram for each read.
constexpr qsizetype kMaxDatagram = 4096;
// Written into the record's protocol state at the start of every transaction.
constexpr quint16 kProtocolStateWaiting = BD_UNKNOWN_CMD_ACK;

// Owns the transaction's socket.
class TransactionSocket final
{
public:
    // The socket is opened in the constructor; a negative descriptor marks failure, which isOpen
    // reports, so the socket must be checked before anything is sent.
    explicit TransactionSocket(const QString& adapterAddress)
        : m_fd(platform::udp::openMulticastSocket(adapterAddress))
    {
    }
    ~TransactionSocket() { platform::udp::closeSocket(m_fd); }
    TransactionSocket(const TransactionSocket&) = delete;
    TransactionSocket& operator=(const TransactionSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool send(const QByteArray& datagram) const
    {
        return platform::udp::sendDatagram(m_fd, datagram, platform::udp::kMulticastGroup,
                                           platform::udp::kMulticastPort);
    }
    bool waitReadable(int timeoutMs) const
    {
        // Polls the one descriptor: true only when data is waiting within the timeout, false on
        // timeout or on a poll error.
        pollfd readable{m_fd, POLLIN, 0};
        return ::poll(&readable, 1, timeoutMs) > 0;
    }
    QByteArray receive() const { return platform::udp::receiveDatagram(m_fd, kMaxDatagram); }

private:
    int m_fd;
};

// A datagram is accepted only if its header parses, its command is the expected acknowledgement
// and its MAC equals the record's header MAC; another camera's answer, another command or a
// datagram too short to parse is read and dropped.
bool isExpectedAcknowledgement(const MulticastTransaction& transaction, const QByteArray& datagram)
{
    const auto header = parseHeader(datagram);
    return header && header->command == transaction.expectedAcknowledgement &&
           header->macAddress == transaction.record->header.macAddress;
}

} // namespace

void runMulticastTransaction(MulticastTransaction& transaction)
{
    CameraRecord& record = *transaction.record;
    // The time limit is cut down to whole seconds: 4500 ms gives a budget of 4000 ms, and any
    // limit under 1000 ms gives a budget of 0.
    const qint64 budgetMs = qint64(record.timeLimitMs / 1000) * 1000;
    // The limit is reset right after it is read, so a later transaction on the same record uses
    // the default unless its caller sets a new limit.
    record.timeLimitMs = CameraRecord::kDefaultTimeLimitMs;
    record.status.result = 0;
    record.protocolState = kProtocolStateWaiting;

    // The header's address part holds the PC adapter the camera is reached through.
    const TransactionSocket socket(dottedQuad(record.header.ipAddress));
    // If the socket cannot be opened or the first send fails, the function returns with done still
    // false, which every worker reports as CONNECTION_TIMEOUT.
    if (!socket.isOpen() || !socket.send(transaction.request))
        return;
    QElapsedTimer elapsed;
    QElapsedTimer sinceSend;
    elapsed.start();
    sinceSend.start();
    while (!transaction.done && elapsed.elapsed() <= budgetMs && !base::stopRequested()) {
        // Each wait is the smallest of the three values, so at most 200 ms, and the stop request
        // and budget are rechecked that often; the +1 lets the last wait reach just past the
        // budget, and the max with 0 below keeps a negative remainder from becoming poll's
        // infinite timeout.
        const int waitMs = int(std::min<qint64>(
            {kResendMs, kStopCheckMs, budgetMs - elapsed.elapsed() + 1}));
        // Drains every datagram already queued before any resend, stopping as soon as the expected
        // one is found.
        while (!transaction.done && socket.waitReadable(std::max(waitMs, 0))) {
            const QByteArray datagram = socket.receive();
            if (isExpectedAcknowledgement(transaction, datagram)) {
                transaction.reply = datagram;
                transaction.done = true;
            }
        }
        // With waits of 200 ms, the actual gap between sends falls between 3000 and about 3200 ms.
        if (!transaction.done && sinceSend.elapsed() > kResendMs) {
            socket.send(transaction.request);
            sinceSend.restart();
        }
    }
}

void workerHttpInformQuery(CameraRecord& record)
{
    MulticastTransaction transaction(record, httpInformQueryRequest(record.header),
                                     BD_HTTPINFORM_QUERY_ACK);
    runMulticastTransaction(transaction);
    const auto reply = transaction.done ? parseCameraReply(transaction.reply) : std::nullopt;
    if (!reply) {
        record.result = base::result::CONNECTION_TIMEOUT;
        return;
    }
    record.http = reply->http;
    record.https = reply->https;
    const auto state = [](const HttpInfoBlock& service) {
        return service.isEnabled() ? "Enable" : "Disable";
    };
    base::DebugLog(1, "Lumeris::BD_HTTPINFORM_QUERY_ACK HTTP - HTTP is %s, port is %d.\r\n",
                  state(record.http), record.http.port);
    base::DebugLog(1, "Lumeris::BD_HTTPINFORM_QUERY_ACK HTTP - HTTPS is %s, port is %d.\r\n",
                  state(record.https), record.https.port);
    record.result = base::result::CONNECTION_SUCCESS;
}

void workerAuthenticateByMulticast(CameraRecord& record)
{
    constexpr quint16 kAccepted = 3;
    constexpr quint16 kRefused = 2;
    const QString mac = record.macAddress();
    MulticastTransaction transaction(record, authRequest(record.header, record.credentials),
                                     BD_AUTH_ACK);
    base::DebugLog(1, "Lumeris::BD_AUTH_REQ send - %s.\r\n", mac);
    runMulticastTransaction(transaction);
    const auto reply = transaction.done ? parseCameraReply(transaction.reply) : std::nullopt;
    if (!reply) {
        base::DebugLog(1, "Lumeris::BD_AUTH_ACK timeout - %s.\r\n", mac);
        record.result = base::result::CONNECTION_TIMEOUT;
        return;
    }
    record.status = reply->status;
    // Status 3 means the credentials were accepted; the privilege level is then read from the
    // status text, and only level 1 counts as success, while any other level gives
    // kNotEnoughPrivilege.
    if (reply->status.result == kAccepted) {
        record.credentials.privilegeLevel = privilegeLevel(reply->status.text.bytes());
        const bool administrator = record.credentials.privilegeLevel == 1;
        base::DebugLog(1,
                      administrator ? "Lumeris::BD_AUTH_ACK success - %s.\r\n"
                                    : "Lumeris::BD_AUTH_ACK privilege error - %s.\r\n",
                      mac);
        record.result =
            administrator ? base::result::CONNECTION_SUCCESS : base::result::kNotEnoughPrivilege;
    } else if (reply->status.result == kRefused) {
        base::DebugLog(1, "Lumeris::BD_AUTH_ACK ID/PW error - %s.\r\n", mac);
        record.result = base::result::kWrongUserId;
    } else {
        // Any status other than 3 or 2 leaves kPending.
        record.result = base::result::kPending;
    }
}

void workerNetworkQuery(CameraRecord& record)
{
    MulticastTransaction transaction(record, networkQueryRequest(record.header),
                                     BD_NETWORK_QUERY_ACK);
    runMulticastTransaction(transaction);
    const auto reply = transaction.done ? parseCameraReply(transaction.reply) : std::nullopt;
    if (!reply) {
        base::DebugLog(1, "Lumeris::BD_NETWORK_QUERY_ACK timeout - %s.\r\n", record.macAddress());
        record.result = base::result::CONNECTION_TIMEOUT;
        return;
    }
    // The whole acknowledged network block is stored and the current IP address text is taken from
    // that same block, so the two always agree.
    record.network = reply->network;
    record.currentIpAddress = reply->network.ipAddress.text();
    record.result = base::result::CONNECTION_SUCCESS;
}

void workerNetworkConfigure(CameraRecord& record)
{
    constexpr quint16 kConfigurationDone = 7;
    const QString mac = record.macAddress();
    MulticastTransaction transaction(record, networkConfigureRequest(record.header, record.network),
                                     BD_NETWORK_CONF_ACK);
    runMulticastTransaction(transaction);
    const auto reply = transaction.done ? parseCameraReply(transaction.reply) : std::nullopt;
    if (!reply) {
        base::DebugLog(1, "Lumeris::BD_NETWORK_CONF_ACK timeout - %s.\r\n", mac);
        record.result = base::result::CONNECTION_TIMEOUT;
        return;
    }
    record.status = reply->status;
    // Only status 7 counts as done; the acknowledged status was already stored in the record, so
    // it is kept even when the change is refused.
    if (reply->status.result != kConfigurationDone) {
        base::DebugLog(1, "Lumeris::BD_NETWORK_CONF_ACK refused (%d) - %s.\r\n",
                      int(reply->status.result), mac);
        record.result = base::result::CONFIG_ERROR;
        return;
    }
    record.result = base::result::CONNECTION_SUCCESS;
}

} // namespace discovery
