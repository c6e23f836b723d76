/*
 * Receives the multicast configuration protocol for one camera and lets MulticastHandler decide
 * the answer. It then applies the camera's online state and answer faults, logs the request and
 * sends the answer to the group. Each datagram is judged on one state snapshot. An accepted
 * network configuration is applied only after its answer has gone out, possibly after a delay
 * timer.
 */
#include "MulticastResponder.h"

#include "CameraState.h"
#include "FaultInjector.h"
#include "Ipv4.h"
#include "MulticastWire.h"
#include "NetworkConfigurator.h"
#include "RequestLog.h"
#include "SharedLink.h"

#include <QJsonObject>
#include <QTimer>

namespace camsim {

MulticastResponder::MulticastResponder(const SimulatorContext& context)
    : m_context(context), m_handler(context.config)
{
}

MulticastResponder::~MulticastResponder() = default;

bool MulticastResponder::start(QString* error)
{
    const auto handler = [this](const Datagram& d) { onDatagram(d); };
    // On a shared link the link's multicast socket is used; otherwise a socket is joined to the
    // group on the camera's own interface.
    if (m_context.link)
        return m_seat.sit(m_context.link->multicast(error), handler);
    return m_seat.sit(UdpSocket::openMulticast(m_context.interfaceName, wire::kGroup, wire::kPort, error), handler);
}

void MulticastResponder::onDatagram(const Datagram& datagram)
{
    const CameraData camera = m_context.state.snapshot();
    // With multicast answers switched off, the datagram is neither answered nor logged.
    if (!camera.answers.multicast)
        return;
    MulticastOutcome outcome = m_handler.handle(datagram.data, camera);
    if (!outcome.addressed)
        return;

    QJsonObject entry{
        {QStringLiteral("from"), QStringLiteral("%1:%2")
                                     .arg(ipv4::format(datagram.sourceAddress))
                                     .arg(datagram.sourcePort)},
        {QStringLiteral("command"), outcome.command},
        {QStringLiteral("name"), QLatin1String(wire::commandName(outcome.command))},
        {QStringLiteral("length"), datagram.data.size()},
        {QStringLiteral("body"), QString::fromLatin1(datagram.data.mid(wire::kHeaderSize).toHex())},
    };
    if (const auto header = wire::decodeHeader(datagram.data)) {
        entry.insert(QStringLiteral("echo"), header->echo);
        entry.insert(QStringLiteral("sender"),
                     QString::fromLatin1(wire::describeAddressPart(header->addressPart)));
    }
    if (!outcome.user.isNull())
        entry.insert(QStringLiteral("user"), outcome.user);
    // A rebooting camera still logs the request, but it sends nothing and takes no new address.
    if (!camera.online) {
        outcome.answer.reset();
        outcome.newAddress.reset();
        outcome.note = QStringLiteral("rebooting");
    }
    bool dropped = false;
    // dropAnswer() is consulted only when there is an answer, and a dropped answer also cancels
    // the address change.
    if (outcome.answer && m_context.faults.dropAnswer()) {
        dropped = true;
        outcome.answer.reset();
        outcome.newAddress.reset();
    }
    entry.insert(QStringLiteral("answer"),
                 outcome.answer ? QJsonValue(outcome.answerCommand) : QJsonValue(QJsonValue::Null));
    entry.insert(QStringLiteral("dropped"), dropped);
    if (!outcome.note.isEmpty())
        entry.insert(QStringLiteral("note"), outcome.note);
    m_context.log.append(QStringLiteral("multicast"), entry);

    if (!outcome.answer)
        return;
    const int delay = m_context.faults.delayMs();
    if (delay > 0)
        QTimer::singleShot(delay, this, [this, outcome] { send(outcome); });
    else
        send(outcome);
}

void MulticastResponder::send(const MulticastOutcome& outcome)
{
    // The sender address comes from a fresh snapshot taken at send time, not from the one the
    // request was judged on.
    m_seat.send(*outcome.answer, wire::kGroup, wire::kPort, m_context.state.snapshot().address.ip);
    if (!outcome.newAddress)
        return;
    // The address moves only after the answer is sent, so the answer still leaves from the old
    // address.
    m_context.network.apply(*outcome.newAddress, [&outcome](CameraData& d) {
        d.pppoeUser = outcome.pppoeUser;
        d.pppoePassword = outcome.pppoePassword;
        d.networkBlockValue = outcome.networkBlockValue;
    });
}

} // namespace camsim
