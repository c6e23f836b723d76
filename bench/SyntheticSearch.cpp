#include "SyntheticSearch.h"

namespace bench {

void SyntheticSearch::receive(const discovery::CameraRecord& reply)
{
    if (discovery::CameraRecord* known = m_found.findByMac(reply.macAddress()))
        *known = reply;
    else
        m_found.append(reply);
}

} // namespace bench
