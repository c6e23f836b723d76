#pragma once

#include "camera/NetworkBlock.h"
#include "discovery/AdapterRoundSearch.h"

namespace discovery {

struct CameraReply;

// Finds cameras with the multicast protocol: one search request per PC adapter, then
// every search reply whose manufacturer contains one of the brand names becomes (or
// refreshes, matched by MAC) one of the search's cameras. Lives on the user-interface
// thread; replies are read there as they arrive.
class CMulticastSearch final : public AdapterRoundSearch
{
public:
    explicit CMulticastSearch(platform::NetworkAdapterSource adapters)
        : AdapterRoundSearch(std::move(adapters))
    {
    }

    // The adapter the last request went out of, as the request carried it.
    const NetworkBlock& currentAdapter() const { return m_currentAdapter; }

private:
    bool sendRequest(const platform::NetworkAdapter& adapter) override;
    void readReply() override;
    void fillFromReply(CameraRecord& record, const CameraReply& reply) const;

    NetworkBlock m_currentAdapter;
};

} // namespace discovery
