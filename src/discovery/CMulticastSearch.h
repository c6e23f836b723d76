#pragma once

#include "discovery/CameraRecord.h"
#include "discovery/CUDPBase.h"
#include "discovery/FoundCameras.h"
#include "discovery/IIPCamSearch.h"
#include "discovery/NetworkBlock.h"
#include "discovery/SearchRounds.h"

#include <QStringList>

namespace discovery {

struct CameraReply;

// Finds cameras with the multicast protocol: one search request per PC adapter, then
// every search reply whose manufacturer contains one of the brand names becomes (or
// refreshes, matched by MAC) one of the search's cameras. Lives on the user-interface
// thread; replies are read there as they arrive.
class CMulticastSearch final : public IIPCamSearch
{
public:
    explicit CMulticastSearch(SearchRounds::AdapterSource adapters);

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

    // The adapter the last request went out of, as the request carried it.
    const NetworkBlock& currentAdapter() const { return m_currentAdapter; }

private:
    bool sendRequest(const platform::NetworkAdapter& adapter);
    void readReply();
    void fillFromReply(CameraRecord& record, const CameraReply& reply) const;

    FoundCameras m_found;
    NetworkBlock m_currentAdapter;
    CUDPBase m_endpoint;
    SearchRounds m_rounds;
};

} // namespace discovery
