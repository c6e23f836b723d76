#pragma once

#include "discovery/CUDPBase.h"
#include "discovery/FoundCameras.h"
#include "discovery/IIPCamSearch.h"
#include "discovery/SearchRounds.h"

namespace discovery {

// Finds the video servers that answer the text broadcast on port 6666: one request per
// PC adapter, each reply describing a param.cgi server of an accepted brand becomes one
// of the search's cameras; a server already held only gets its found-by marks again.
// Lives on the user-interface thread.
class CBroadcastSearch final : public IIPCamSearch
{
public:
    CBroadcastSearch(SearchRounds::AdapterSource adapters, QByteArray companyName);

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

private:
    bool sendRequest(const platform::NetworkAdapter& adapter);
    void readReply();

    QByteArray m_companyName;
    FoundCameras m_found;
    CUDPBase m_endpoint;
    SearchRounds m_rounds;
};

} // namespace discovery
