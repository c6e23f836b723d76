#pragma once

#include "discovery/FoundCameras.h"
#include "discovery/IIPCamSearch.h"

namespace bench {

// The reply of synthetic camera number (0 to 16,777,215): its own MAC and address, the
// name "Camera NUMBER", model TC-2000, found by the multicast search.
discovery::CameraRecord syntheticCamera(int number);

// A search whose replies the benchmark hands in, kept as the multicast and broadcast
// searches keep theirs (FoundCameras): a reply of a known MAC updates its camera, any
// other is appended. Only what the collection loop uses does anything.
class SyntheticSearch final : public discovery::IIPCamSearch
{
public:
    void receive(const discovery::CameraRecord& reply);

    int setBrands(const QStringList&) override { return 0; }
    void start() override {}
    void stop() override {}
    bool isFinished() const override { return true; }
    int count() const override { return m_found.count(); }
    int getCamera(int index, discovery::CameraRecord& out) const override
    {
        return m_found.getCamera(index, out);
    }
    void setRepeat(int) override {}
    int query(const QString& mac, discovery::CameraRecord& out) const override
    {
        return m_found.query(mac, out);
    }
    bool setDeviceType(const QString&) override { return false; }
    void setTimeLimit(int) override {}

private:
    discovery::FoundCameras m_found;
};

} // namespace bench
