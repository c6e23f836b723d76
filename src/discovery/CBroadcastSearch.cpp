/*
 * Sends the text broadcast query from one adapter and turns decoded replies of accepted brands
 * into found cameras. A camera already held keeps its data and only has its found-by marks
 * updated.
 */
#include "discovery/CBroadcastSearch.h"

#include "protocol/BroadcastCodec.h"

namespace discovery {
bool CBroadcastSearch::sendRequest(const platform::NetworkAdapter& adapter)
{
    // The open comes first, so a failed open sends nothing.
    return m_endpoint.open(CUDPBase::kBroadcast, adapter.ipAddress) == 0 &&
           m_endpoint.send(broadcast::requestDatagram(m_companyName)) == 0;
}

void CBroadcastSearch::readReply()
{
    const auto slots = broadcast::decodeReply(m_endpoint.receive(kMaxDatagram), m_companyName);
    if (!slots)
        return;
    auto record = broadcast::recordFromReply(*slots, m_companyName);
    if (!record || !m_found.acceptsManufacturer(record->manufacturer()))
        return;
    // The held record's own fields are kept; foundBy is overwritten and the broadcast bit is added
    // to seenBy.
    if (CameraRecord* known = m_found.findByMac(record->macAddress())) {
        known->foundBy = CameraRecord::kByBroadcast;
        known->seenBy |= CameraRecord::kByBroadcast;
        return;
    }
    record->foundBy = CameraRecord::kByBroadcast;
    m_found.append(*record);
}

} // namespace discovery
