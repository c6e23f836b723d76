/*
 * Keeps the accepted UPnP devices in the order they were first reported, with a UDN-to-position
 * hash so that a device reported again overwrites its own entry. Every public method takes the
 * mutex, and acceptsManufacturer relies on its caller holding it.
 */
#include "discovery/UpnpDeviceList.h"

#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"

#include <algorithm>

namespace discovery {

void UpnpDeviceList::setBrands(const QStringList& brands)
{
    std::lock_guard lock(m_mutex);
    m_brands = brands;
}

bool UpnpDeviceList::acceptsManufacturer(const QString& manufacturer) const
{
    return std::any_of(m_brands.begin(), m_brands.end(), [&](const QString& brand) {
        // Empty brands are skipped because every text contains the empty string; with no brands at
        // all, nothing is accepted.
        return !brand.isEmpty() && manufacturer.contains(brand, Qt::CaseInsensitive);
    });
}

void UpnpDeviceList::deviceAdded(UpnpDeviceInfo device)
{
    if (device.manufacturer.isEmpty())
        device.manufacturer = base::kCompanyName;
    std::lock_guard lock(m_mutex);
    const bool accepted = acceptsManufacturer(device.manufacturer);
    // Logged before the stop check, so rejected and late devices appear in the log too.
    base::DebugLog(1, "UPnP Search find manufacture %s.\r\n", device.manufacturer);
    if (!accepted || m_stopped)
        return;
    const auto known = m_indexOfUdn.constFind(device.udn);
    if (known != m_indexOfUdn.cend()) {
        // The entry keeps its position, so indexes handed out earlier still point at this UDN.
        m_devices[*known] = device;
        base::DebugLog(1, "Lumeris::Camera %s had been added to list from UPnP search.\r\n",
                      device.udn);
    } else {
        // The size before the append is the new entry's index.
        m_indexOfUdn.insert(device.udn, m_devices.size());
        m_devices.append(device);
        base::DebugLog(1, "Lumeris::Add camera %s to list from UPnP search.\r\n", device.udn);
    }
}

void UpnpDeviceList::setStopped(bool stopped)
{
    std::lock_guard lock(m_mutex);
    m_stopped = stopped;
}

bool UpnpDeviceList::stopped() const
{
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

int UpnpDeviceList::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_devices.size());
}

std::optional<UpnpDeviceInfo> UpnpDeviceList::at(int index) const
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= m_devices.size())
        return std::nullopt;
    return m_devices[index];
}

void UpnpDeviceList::clear()
{
    std::lock_guard lock(m_mutex);
    // Both are cleared together so the hash never points past the list.
    m_devices.clear();
    m_indexOfUdn.clear();
}

} // namespace discovery
