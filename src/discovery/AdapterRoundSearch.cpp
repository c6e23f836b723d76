/*
 * Wires the endpoint's readable signal to readReply and each paced adapter step to sendRequest.
 */
#include "discovery/AdapterRoundSearch.h"

namespace discovery {

// The lambdas run only after construction has ended, so they reach the derived search's overrides.
AdapterRoundSearch::AdapterRoundSearch(platform::NetworkAdapterSource adapters)
    : m_endpoint([this] { readReply(); }),
      m_rounds(std::move(adapters),
               [this](const platform::NetworkAdapter& adapter) { return sendRequest(adapter); })
{
}

int AdapterRoundSearch::setBrands(const QStringList& brands)
{
    m_found.setBrands(brands);
    return 0;
}

} // namespace discovery
