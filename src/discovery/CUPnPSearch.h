#pragma once

#include "discovery/IIPCamSearch.h"
#include "discovery/UpnpDeviceList.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <QString>

namespace discovery {

class UpnpControlPoint;

// Finds cameras that announce themselves by UPnP (SSDP): devices of the type
// "urn:schemas-upnp-org:device:Basic:1" and of a settable type (a digital security camera
// by default) whose manufacturer contains one of the brand names. The discovery runs on a
// thread of its own (UpnpControlPoint); the devices it reports are kept, as plain values,
// in a locked list that the user-interface thread reads.
class CUPnPSearch final : public IIPCamSearch
{
public:
    using Clock = std::chrono::steady_clock;

    static inline const QString kBasicType = QStringLiteral("urn:schemas-upnp-org:device:Basic:1");
    static inline const QString kCameraType =
        QStringLiteral("urn:schemas-upnp-org:device:DigitalSecurityCamera:1");
    // GUPnP has no end-of-search signal: the search counts as complete this long after it
    // starts (about 1 s to set up and send + MX for the answers + 1 s for the descriptions).
    static constexpr std::chrono::milliseconds kCompleteAfter{5000};

    CUPnPSearch();
    ~CUPnPSearch() override;

    int setBrands(const QStringList& brands) override;
    void start() override;
    void stop() override;
    bool isFinished() const override;
    int count() const override;
    int getCamera(int index, CameraRecord& out) const override;
    void setRepeat(int periodMs) override;
    int query(const QString& mac, CameraRecord& out) const override;
    bool setDeviceType(const QString& deviceType) override;
    void setTimeLimit(int ms) override;

    // 1 when discovery runs (or already ran), 0 without brand names or when it cannot run.
    int startSearch();
    // QueryDeviceInfoByValue: 0 and the record of the device with that MAC; -1 while the
    // time limit lasts, restarting a completed search; -2 once the time limit is used.
    int QueryDeviceInfoByValue(const QString& mac, CameraRecord& out);

private:
    void restart();

    std::unique_ptr<UpnpDeviceList> m_devices; // made by setBrands
    std::unique_ptr<UpnpControlPoint> m_controlPoint;
    QString m_deviceType = kCameraType;
    Clock::time_point m_searchStart;
    Clock::time_point m_queryStart = Clock::now();
    int m_timeLimitSeconds = 0;
};

} // namespace discovery
