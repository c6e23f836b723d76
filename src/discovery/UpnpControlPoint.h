#pragma once

#include "discovery/UpnpDeviceInfo.h"

#include <chrono>
#include <functional>
#include <memory>
#include <QString>

namespace discovery {

// SSDP discovery of two device types on every network interface but the loopback one,
// with GUPnP on a thread of its own that runs its own GLib main context. Each device
// found is read from its description and handed to the handler (on that thread) as a
// plain value. The thread ends, cleanly, when the object is destroyed. What it does with
// the network interfaces and each restart goes to the diagnostic log (level 1).
class UpnpControlPoint final
{
public:
    using DeviceHandler = std::function<void(UpnpDeviceInfo)>;

    // The SSDP MX (seconds) of the searches.
    static constexpr int kMx = 3;
    // How long the control points of a round keep reading the descriptions of the answers
    // they had when the search restarted: MX for the answers + 2 s for the descriptions.
    static constexpr std::chrono::milliseconds kEndingRoundReads{(kMx + 2) * 1000};
    // How often the adapters are compared with the interfaces searched: an adapter whose
    // GUPnP context could not be made gets one of the search's own.
    static constexpr std::chrono::milliseconds kAdapterCheckPeriod{1000};

    // Starts the thread and searches for both types.
    UpnpControlPoint(const QString& firstType, const QString& secondType, DeviceHandler handler);
    ~UpnpControlPoint();
    UpnpControlPoint(const UpnpControlPoint&) = delete;
    UpnpControlPoint& operator=(const UpnpControlPoint&) = delete;

    // Whether the GLib side could be set up.
    bool running() const;

    // Searches again with new control points, whose caches are empty, so that known devices
    // are read and reported again. The previous ones keep reading the descriptions they
    // have begun for kEndingRoundReads (making them inactive would cancel those reads, and
    // a device whose description takes longer than a round would never be reported).
    void restart();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace discovery
