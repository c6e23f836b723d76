/*
 * Answers the text search on its UDP seat. start binds the seat to the shared link's broadcast
 * endpoint or to a broadcast socket on the configured interface, and sends every datagram to
 * onDatagram. onDatagram takes one snapshot of the camera state and logs each datagram under
 * "broadcast" with its source, length, raw body, decoded command and outcome. It answers only an
 * exact search text while the camera is online and the fault injector does not drop it. The reply
 * goes to the limited broadcast address at the requester's source port, at once or after the
 * injector's delay.
 */
#include "BroadcastResponder.h"

#include "BroadcastWire.h"
#include "CameraState.h"
#include "FaultInjector.h"
#include "Ipv4.h"
#include "RequestLog.h"
#include "SharedLink.h"

#include <QJsonObject>
#include <QTimer>

namespace camsim {

namespace {
// All-ones destination, so the reply reaches every host on the link rather than only the
// requester's address, and a requester on another subnet still hears it.
constexpr std::uint32_t kLimitedBroadcast = 0xFFFFFFFF;
}

BroadcastResponder::BroadcastResponder(const SimulatorContext& context) : m_context(context) {}

BroadcastResponder::~BroadcastResponder() = default;

bool BroadcastResponder::start(QString* error)
{
    const auto handler = [this](const Datagram& d) { onDatagram(d); };
    // With a shared link the socket comes from the link instead of a real interface; either way
    // the result of sit is returned, with error filled by the opener on failure.
    if (m_context.link)
        return m_seat.sit(m_context.link->broadcast(error), handler);
    return m_seat.sit(UdpSocket::openBroadcast(m_context.interfaceName, broadcast::kPort, error), handler);
}

void BroadcastResponder::onDatagram(const Datagram& datagram)
{
    // One snapshot serves every check and every reply field, so a state change while this runs
    // cannot mix old and new values into one answer.
    const CameraData camera = m_context.state.snapshot();
    if (!camera.answers.broadcast)
        return;
    const auto text = broadcast::decode(datagram.data);
    QJsonObject entry{
        {QStringLiteral("from"), QStringLiteral("%1:%2")
                                     .arg(ipv4::format(datagram.sourceAddress))
                                     .arg(datagram.sourcePort)},
        {QStringLiteral("length"), datagram.data.size()},
        {QStringLiteral("body"), QString::fromLatin1(datagram.data)},
    };
    if (text)
        entry.insert(QStringLiteral("command"), QString::fromUtf8(*text));

    QString note;
    bool dropped = false;
    // The first failing check supplies the note, and dropAnswer is called only when the request is
    // readable, exact and the camera is online, so the drop rule sees only requests that would
    // otherwise be answered.
    if (!text)
        note = QStringLiteral("not Base64 text with one terminating zero byte");
    else if (*text != broadcast::requestText())
        note = QStringLiteral("not the search text");
    else if (!camera.online)
        note = QStringLiteral("rebooting");
    else
        dropped = m_context.faults.dropAnswer();
    // An answer needs no note and no drop; a dropped request is logged with dropped true, answered
    // false and no note.
    const bool answer = note.isEmpty() && !dropped;
    entry.insert(QStringLiteral("answered"), answer);
    entry.insert(QStringLiteral("dropped"), dropped);
    if (!note.isEmpty())
        entry.insert(QStringLiteral("note"), note);
    m_context.log.append(QStringLiteral("broadcast"), entry);
    if (!answer)
        return;

    const DeviceIdentity& id = camera.identity;
    const QByteArray reply = broadcast::encode(
        broadcast::replyText({id.broadcastName, id.model, id.cameraName, camera.address.ip,
                              QString::number(camera.http.port), camera.address.mask,
                              camera.address.gateway, camera.address.dns1, id.mac, id.firmware}));
    // These values are copied into the timer lambda by value, so the delayed send does not depend
    // on the snapshot or the datagram still existing.
    const std::uint16_t port = datagram.sourcePort;
    const QString ip = camera.address.ip;
    const int delay = m_context.faults.delayMs();
    // With this as the context object, Qt discards the delayed send if the responder is destroyed
    // before the timer fires.
    if (delay > 0)
        QTimer::singleShot(delay, this, [this, reply, port, ip] {
            m_seat.send(reply, kLimitedBroadcast, port, ip);
        });
    else
        m_seat.send(reply, kLimitedBroadcast, port, ip);
}

} // namespace camsim
