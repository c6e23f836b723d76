#pragma once

#include "discovery/AdapterRoundSearch.h"

#include <QByteArray>

namespace discovery {

// Finds the video servers that answer the text broadcast on port 6666: one request per
// PC adapter, each reply describing a param.cgi server of an accepted brand becomes one
// of the search's cameras; a server already held only gets its found-by marks again.
// Lives on the user-interface thread.
class CBroadcastSearch final : public AdapterRoundSearch
{
public:
    CBroadcastSearch(platform::NetworkAdapterSource adapters, QByteArray companyName)
        : AdapterRoundSearch(std::move(adapters)), m_companyName(std::move(companyName))
    {
    }

private:
    bool sendRequest(const platform::NetworkAdapter& adapter) override;
    void readReply() override;

    QByteArray m_companyName;
};

} // namespace discovery
