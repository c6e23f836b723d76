/*
 * Runs a UPnP discovery through a control point on its own thread. Found devices go into a device
 * list that setBrands creates, and that must happen before startSearch can do anything. A query
 * call scans the list by MAC, restarts a completed search while its time limit lasts, and reports
 * a timeout once the limit has passed.
 */
#include "discovery/CUPnPSearch.h"

#include "base/DiagnosticLog.h"
#include "camera/CameraRecord.h"
#include "discovery/UpnpControlPoint.h"

namespace discovery {

CUPnPSearch::CUPnPSearch() = default;

CUPnPSearch::~CUPnPSearch()
{
    const Clock::time_point begin = Clock::now();
    m_controlPoint.reset();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - begin).count();
    // Logs the teardown time as minutes and seconds; for example, 75 s prints 01:15.
    base::DebugLog(2, "Lumeris::Delete UPnP search spend time %02d:%02d.\r\n", int(seconds / 60),
                  int(seconds % 60));
}

int CUPnPSearch::setBrands(const QStringList& brands)
{
    // Repeated calls keep the existing list and only replace its brands.
    if (!m_devices)
        m_devices = std::make_unique<UpnpDeviceList>();
    m_devices->setBrands(brands);
    return 1;
}

void CUPnPSearch::start()
{
    startSearch();
}

int CUPnPSearch::startSearch()
{
    if (!m_devices)
        return 0;
    if (m_controlPoint)
        return 1;
    UpnpDeviceList* devices = m_devices.get();
    m_searchStart = Clock::now();
    // The callback captures the list rather than this and runs on the control point's thread.
    m_controlPoint = std::make_unique<UpnpControlPoint>(
        kBasicType, m_deviceType,
        [devices](UpnpDeviceInfo device) { devices->deviceAdded(std::move(device)); });
    if (!m_controlPoint->running()) {
        m_controlPoint.reset();
        return 0;
    }
    return 1;
}

void CUPnPSearch::stop()
{
    // Only marks the list stopped; the control point keeps running.
    if (m_devices)
        m_devices->setStopped(true);
}

bool CUPnPSearch::isFinished() const
{
    if (!m_devices)
        return true;
    // Without a control point the search never counts as finished. With one, it is finished once 5
    // s have passed since the search started or restarted.
    return m_controlPoint && Clock::now() - m_searchStart >= kCompleteAfter;
}

int CUPnPSearch::count() const
{
    return m_devices ? m_devices->count() : 0;
}

int CUPnPSearch::getCamera(int index, CameraRecord& out) const
{
    if (!m_devices)
        return -1;
    std::optional<UpnpDeviceInfo> device = m_devices->at(index);
    if (!device)
        return -1;
    // The copy is tagged with the current device type, which may differ from the type the control
    // point searched for.
    device->searchedType = m_deviceType;
    out = upnpCameraRecord(*device);
    return 0;
}

void CUPnPSearch::setRepeat(int) {}

int CUPnPSearch::query(const QString& mac, CameraRecord& out) const
{
    // The interface's query is const; the UPnP query may restart the search.
    return const_cast<CUPnPSearch*>(this)->QueryDeviceInfoByValue(mac, out);
}

int CUPnPSearch::QueryDeviceInfoByValue(const QString& mac, CameraRecord& out)
{
    // On a miss the caller gets an empty record.
    out = CameraRecord();
    const int total = count();
    base::DebugLog(1, "Lumeris::UPnP Count %d.\r\n", total);
    bool found = false;
    for (int i = 0; i < total && !found; ++i) {
        CameraRecord camera;
        if (getCamera(i, camera) != 0)
            continue;
        base::DebugLog(1, "Lumeris::Compare two camera MAC %s vs %s.\r\n", camera.macAddress(), mac);
        if (camera.macAddress() == mac) {
            base::DebugLog(1, "Lumeris::find camera MAC %s.\r\n", mac);
            out = camera;
            found = true;
        }
    }
    const auto elapsed = Clock::now() - m_queryStart;
    // The limit counts from the last setTimeLimit call, in whole seconds. With the default of 0
    // every call times out; setTimeLimit(2500) allows 2 s.
    const bool inTime = elapsed < std::chrono::seconds(m_timeLimitSeconds);
    if (inTime && isFinished() && m_controlPoint) {
        base::DebugLog(1, "Lumeris::Research UPnP.\r\n");
        // A finished search with a control point implies the list exists, which restart needs.
        restart();
    }
    if (inTime) {
        if (found)
            return 0;
        base::DebugLog(1, "Lumeris::QueryDeviceInfoByValue don't find camera %s.\r\n", mac);
        return -1;
    }
    base::DebugLog(1, "Lumeris::QueryDeviceInfoByValue timeout.\r\n");
    // A camera matched after the limit has passed still fills out, but the result is -2.
    return -2;
}

void CUPnPSearch::restart()
{
    // Dropping the old devices lets a restarted discovery report fresh ones.
    m_devices->clear();
    m_devices->setStopped(false);
    m_searchStart = Clock::now();
    m_controlPoint->restart();
}

bool CUPnPSearch::setDeviceType(const QString& deviceType)
{
    m_deviceType = deviceType;
    return true;
}

void CUPnPSearch::setTimeLimit(int ms)
{
    m_queryStart = Clock::now();
    m_timeLimitSeconds = ms / 1000;
}

} // namespace discovery
