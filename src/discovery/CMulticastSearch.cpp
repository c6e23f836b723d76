/*
 * Sends one search request per adapter and turns replies into found cameras. The request carries
 * the adapter entry, which is kept for currentAdapter. Replies that are search acknowledgements
 * from an accepted manufacturer either refresh the camera held under that MAC or add a new one.
 * fillFromReply does both jobs.
 */
#include "discovery/CMulticastSearch.h"

#include "protocol/AdapterEntry.h"
#include "protocol/MulticastCommand.h"
#include "protocol/MulticastMessages.h"

namespace discovery {
bool CMulticastSearch::sendRequest(const platform::NetworkAdapter& adapter)
{
    // This is stored before the open, so it names the adapter last tried even when opening or
    // sending fails.
    m_currentAdapter = adapterEntry(adapter);
    return m_endpoint.open(CUDPBase::kMulticast, adapter.ipAddress) == 0 &&
           m_endpoint.send(searchRequest(m_currentAdapter)) == 0;
}

void CMulticastSearch::readReply()
{
    const auto reply = parseCameraReply(m_endpoint.receive(kMaxDatagram));
    // Other commands on the group are dropped.
    if (!reply || reply->header.command != BD_SEARCH_ACK)
        return;
    if (!m_found.acceptsManufacturer(QString::fromUtf8(reply->deviceInfo.manufacturer.bytes())))
        return;
    if (CameraRecord* known = m_found.findByMac(reply->header.macAddress.text())) {
        fillFromReply(*known, *reply);
        return;
    }
    CameraRecord camera;
    camera.matchMode = CameraRecord::kMatchByMac;
    fillFromReply(camera, *reply);
    m_found.append(camera);
}

// Overwrites the reply-derived fields of a new or held record. seenBy accumulates the multicast
// bit, while foundBy is replaced.
void CMulticastSearch::fillFromReply(CameraRecord& record, const CameraReply& reply) const
{
    record.header = reply.header;
    record.status = reply.status;
    record.currentIpAddress = searchReplyAddress(reply.status.text.bytes());
    record.deviceInfo = reply.deviceInfo;
    record.manufacturerText.assignTerminated(reply.deviceInfo.manufacturer.bytes());
    record.brandMatch = m_found.acceptsManufacturer(record.manufacturer());
    record.nameBlock = reply.name;
    record.seenBy |= CameraRecord::kByMulticast;
    record.foundBy = CameraRecord::kByMulticast;
}

} // namespace discovery
