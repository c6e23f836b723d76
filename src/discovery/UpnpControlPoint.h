#pragma once

#include "discovery/UpnpDeviceInfo.h"

#include <functional>
#include <memory>
#include <QString>

namespace discovery {

// SSDP discovery of two device types on every network interface but the loopback one,
// with GUPnP on a thread of its own that runs its own GLib main context. Each device
// found is read from its description and handed to the handler (on that thread) as a
// plain value. The thread ends, cleanly, when the object is destroyed.
class UpnpControlPoint final
{
public:
    using DeviceHandler = std::function<void(UpnpDeviceInfo)>;

    // The SSDP MX (seconds) of the searches.
    static constexpr int kMx = 3;

    // Starts the thread and searches for both types.
    UpnpControlPoint(const QString& firstType, const QString& secondType, DeviceHandler handler);
    ~UpnpControlPoint();
    UpnpControlPoint(const UpnpControlPoint&) = delete;
    UpnpControlPoint& operator=(const UpnpControlPoint&) = delete;

    // Whether the GLib side could be set up.
    bool running() const;

    // Searches again: every control point is made inactive, then active, which empties
    // GUPnP's own cache so that known devices are reported again.
    void restart();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace discovery
