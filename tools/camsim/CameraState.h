#pragma once

#include "CameraConfig.h"
#include "CameraData.h"

#include <cstdint>
#include <functional>
#include <QMutex>
#include <QObject>

namespace camsim {

// What a change touched; observers pick what they care about (the UPnP device, say,
// re-announces on Address | Services | Identity).
enum StateChange : unsigned
{
    Identity = 1u << 0, // names, firmware
    Address = 1u << 1,
    Users = 1u << 2,
    Services = 1u << 3, // http, https, answers, upnp
    Channels = 1u << 4,
    Features = 1u << 5,
    Discovery = 1u << 6,
    Msn = 1u << 7,
    Params = 1u << 8, // param tree, camera settings
    Power = 1u << 9,  // online, boot count
};

// The live camera. Every thread (the Qt main thread with the UDP responders, the HTTP
// server's thread, the GLib main context of the UPnP device) reads and writes it through
// here; the mutex is never held while calling out.
class CameraState final : public QObject
{
    Q_OBJECT

public:
    explicit CameraState(const CameraConfig& config);
    CameraState(const CameraState&) = delete;
    CameraState& operator=(const CameraState&) = delete;

    // The fixed part: name, echo value, DHCP setup, faults, ...
    const CameraConfig& config() const { return m_config; }

    // A copy of the live data; `revision` (when given) counts the changes made so far.
    CameraData snapshot(std::uint64_t* revision = nullptr) const;

    // Runs `change` on the live data under the lock, then emits changed(what) on the calling
    // thread (receivers in other threads get it queued).
    void modify(unsigned what, const std::function<void(CameraData&)>& change);

Q_SIGNALS:
    void changed(unsigned what);

private:
    const CameraConfig m_config;
    mutable QMutex m_mutex;
    CameraData m_data;
    std::uint64_t m_revision = 0;
};

} // namespace camsim
