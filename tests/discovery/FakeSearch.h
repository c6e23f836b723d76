#pragma once

#include "camera/CameraRecord.h"
#include "discovery/IIPCamSearch.h"

#include <QString>
#include <vector>

namespace discovery_test {

// A search that holds a given set of cameras; tests append to it as replies "arrive".
// Only what the collection loop uses does anything.
class FakeSearch final : public discovery::IIPCamSearch
{
public:
    std::vector<discovery::CameraRecord> cameras;
    bool failCopies = false; // getCamera reports failure for every index

    int setBrands(const QStringList&) override { return 0; }
    void start() override {}
    void stop() override {}
    bool isFinished() const override { return true; }
    int count() const override { return static_cast<int>(cameras.size()); }
    int getCamera(int index, discovery::CameraRecord& out) const override
    {
        if (failCopies || index < 0 || index >= count())
            return -1;
        out = cameras[static_cast<std::size_t>(index)];
        return 0;
    }
    void setRepeat(int) override {}
    int query(const QString&, discovery::CameraRecord&) const override { return -1; }
    bool setDeviceType(const QString&) override { return false; }
    void setTimeLimit(int) override {}
};

} // namespace discovery_test
