#pragma once

#include "discovery/UpnpDeviceInfo.h"

#include <mutex>
#include <optional>
#include <QHash>
#include <QList>
#include <QStringList>

namespace discovery {

// The UPnP devices a search keeps, shared between the thread that reports devices and the
// user-interface thread that reads them; every operation takes the list's lock.
class UpnpDeviceList final
{
public:
    void setBrands(const QStringList& brands);

    // A reported device: an empty manufacturer stands for the company name; a device whose
    // manufacturer contains no brand name (any case) is dropped. Unless stopped, a device
    // with a known UDN replaces the entry, any other is appended. Logs as it goes.
    void deviceAdded(UpnpDeviceInfo device);

    void setStopped(bool stopped);
    bool stopped() const;

    int count() const;
    std::optional<UpnpDeviceInfo> at(int index) const;
    void clear();

private:
    bool acceptsManufacturer(const QString& manufacturer) const;

    mutable std::mutex m_mutex;
    QStringList m_brands;
    bool m_stopped = false;
    QList<UpnpDeviceInfo> m_devices;
    QHash<QString, qsizetype> m_indexOfUdn;
};

} // namespace discovery
