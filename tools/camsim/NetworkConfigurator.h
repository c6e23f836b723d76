#pragma once

#include "CameraData.h"

#include <functional>
#include <QObject>

namespace camsim {

class CameraState;
class HostNetwork;

// The one way the camera changes its address, whichever protocol asked for it (multicast
// BD_NETWORK_CONF_REQ, basicNetwork.cgi, param.cgi Network.*): works out the address the
// camera ends up with, moves the host interface, then records it in the CameraState.
class NetworkConfigurator final : public QObject
{
    Q_OBJECT

public:
    NetworkConfigurator(CameraState& state, HostNetwork& host);

    // Whether a requested setting can be taken: DHCP always; static needs a usable address
    // and a contiguous mask of 1..32 bits, and other fields empty or dotted addresses.
    static bool acceptable(const Ipv4Settings& requested);

    // Static: the requested fields. DHCP: the lease of the fleet's DHCP server, or
    // 192.168.1.245/255.255.255.0 when there is none.
    Ipv4Settings resolve(const Ipv4Settings& requested) const;

    // Main thread. Moves the camera now (to the fallback address first when a slow DHCP
    // server is to give the lease); `alsoChange` edits more of the camera in the same state
    // change (e.g. the PPPoE account of the same request).
    void apply(const Ipv4Settings& requested,
               const std::function<void(CameraData&)>& alsoChange = {});

    // Any thread: apply() on the main thread after `delayMs`, for protocols whose answer
    // has to leave over the old address first.
    void applyLater(const Ipv4Settings& requested, int delayMs);

    // Puts the camera's current address on the host (start-up).
    bool applyCurrent(QString* error);

private:
    void moveTo(const Ipv4Settings& target, const std::function<void(CameraData&)>& alsoChange);

    CameraState& m_state;
    HostNetwork& m_host;
    int m_moves = 0; // counts the moves; a late lease is dropped when another came after it
};

} // namespace camsim
