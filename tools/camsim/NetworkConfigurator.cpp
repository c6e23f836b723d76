/*
 * Turns a requested IPv4 setting into the camera's actual address and moves to it. acceptable()
 * checks a setting and resolve() picks the final address. apply() moves the host interface through
 * HostNetwork and then records the address, with any extra edit, in one CameraState change. For a
 * DHCP request with a slow server, apply() moves to a fallback first and schedules the lease.
 * m_moves lets a later move cancel that pending lease. applyLater() hands the same work to this
 * object's thread after a delay.
 */
#include "NetworkConfigurator.h"

#include "CameraConfigReader.h"
#include "CameraState.h"
#include "HostNetwork.h"
#include "Ipv4.h"

#include <QMetaObject>
#include <QTimer>

namespace camsim {

NetworkConfigurator::NetworkConfigurator(CameraState& state, HostNetwork& host)
    : m_state(state), m_host(host)
{
}

bool NetworkConfigurator::acceptable(const Ipv4Settings& r)
{
    if (r.type == AddressType::Dhcp)
        return true;
    const auto ip = ipv4::parse(r.ip);
    const auto mask = ipv4::parse(r.mask);
    const auto length = mask ? ipv4::prefixLength(*mask) : std::nullopt;
    if (!ip || *ip == 0 || !length || *length == 0)
        return false;
    for (const QString& optional : {r.gateway, r.dns1, r.dns2}) {
        if (!optional.isEmpty() && !ipv4::parse(optional))
            return false;
    }
    return true;
}

Ipv4Settings NetworkConfigurator::resolve(const Ipv4Settings& requested) const
{
    if (requested.type == AddressType::Dhcp) {
        // The configured lease is copied and its type forced to Dhcp, so its own type field does
        // not matter.
        Ipv4Settings lease = m_state.config().dhcp.lease;
        lease.type = AddressType::Dhcp;
        return lease;
    }
    return requested;
}

void NetworkConfigurator::apply(const Ipv4Settings& requested,
                                const std::function<void(CameraData&)>& alsoChange)
{
    const DhcpSetup& dhcp = m_state.config().dhcp;
    // Every call counts, static ones too, so any later apply() cancels a pending lease.
    const int moveNumber = ++m_moves;
    // Static, no DHCP server, or answerMs 0: one immediate move to the resolved address.
    if (requested.type != AddressType::Dhcp || !dhcp.server || dhcp.answerMs == 0) {
        moveTo(resolve(requested), alsoChange);
        return;
    }
    // A slow DHCP server: the fallback address until its lease comes, unless the camera
    // has moved again by then.
    moveTo(fallbackDhcpAddress(), alsoChange);
    // The timer is tied to this object; the late move passes no alsoChange because the edit went
    // in with the fallback move.
    QTimer::singleShot(dhcp.answerMs, this, [this, requested, moveNumber] {
        if (m_moves == moveNumber)
            moveTo(resolve(requested), {});
    });
}

void NetworkConfigurator::moveTo(const Ipv4Settings& target,
                                 const std::function<void(CameraData&)>& alsoChange)
{
    QString error;
    // A host failure is only logged; the state still records the target.
    if (!m_host.apply(target, &error))
        qWarning("camsim %s: %s", qPrintable(m_state.config().name), qPrintable(error));
    m_state.modify(StateChange::Address, [&](CameraData& d) {
        d.address = target;
        if (alsoChange)
            alsoChange(d);
    });
}

void NetworkConfigurator::applyLater(const Ipv4Settings& requested, int delayMs)
{
    // Queued onto this object's thread first, so the timer is started on that thread even when the
    // caller is on another.
    QMetaObject::invokeMethod(
        this,
        [this, requested, delayMs] {
            QTimer::singleShot(delayMs, this, [this, requested] { apply(requested); });
        },
        Qt::QueuedConnection);
}

bool NetworkConfigurator::applyCurrent(QString* error)
{
    // Takes the address held in the state snapshot and hands it to HostNetwork::applyFirst.
    return m_host.applyFirst(m_state.snapshot().address, error);
}

} // namespace camsim
