#pragma once

#include "discovery/FoundCameras.h"
#include "discovery/IIPCamSearch.h"
#include "discovery/SearchRounds.h"
#include "protocol/CUDPBase.h"

namespace discovery {

// What the multicast and the broadcast search share: requests paced over the PC's
// adapters through one endpoint, replies read on the owning thread as they arrive, and
// the cameras found. A search supplies how it sends one request and reads one reply.
class AdapterRoundSearch : public IIPCamSearch
{
public:
    int setBrands(const QStringList& brands) override;
    void start() override { m_rounds.start(); }
    void stop() override { m_rounds.stop(); }
    bool isFinished() const override { return true; }
    int count() const override { return m_found.count(); }
    int getCamera(int index, CameraRecord& out) const override
    {
        return m_found.getCamera(index, out);
    }
    void setRepeat(int periodMs) override { m_rounds.setRepeat(periodMs); }
    int query(const QString& mac, CameraRecord& out) const override
    {
        return m_found.query(mac, out);
    }
    bool setDeviceType(const QString&) override { return false; }
    void setTimeLimit(int) override {}
    qint64 droppedReplies() const override { return m_endpoint.droppedDatagrams(); }

protected:
    static constexpr qsizetype kMaxDatagram = 4096;

    explicit AdapterRoundSearch(platform::NetworkAdapterSource adapters);

    // Opens the endpoint on the adapter and sends one request; false when that failed.
    virtual bool sendRequest(const platform::NetworkAdapter& adapter) = 0;
    // Reads and handles one waiting reply from the endpoint.
    virtual void readReply() = 0;

    FoundCameras m_found;
    CUDPBase m_endpoint;

private:
    SearchRounds m_rounds;
};

} // namespace discovery
