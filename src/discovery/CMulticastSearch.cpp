#include "discovery/CMulticastSearch.h"

#include "discovery/AdapterEntry.h"
#include "discovery/MulticastCommand.h"
#include "discovery/MulticastMessages.h"

namespace discovery {
namespace {

constexpr qsizetype kMaxDatagram = 4096;

} // namespace

CMulticastSearch::CMulticastSearch(SearchRounds::AdapterSource adapters)
    : m_endpoint([this] { readReply(); }),
      m_rounds(std::move(adapters),
               [this](const platform::NetworkAdapter& adapter) { return sendRequest(adapter); })
{
}

int CMulticastSearch::setBrands(const QStringList& brands)
{
    m_brands = brands;
    return 0;
}

int CMulticastSearch::getCamera(int index, CameraRecord& out) const
{
    if (index < 0 || index >= m_cameras.size())
        return -1;
    out = m_cameras[index];
    return 0;
}

int CMulticastSearch::query(const QString& mac, CameraRecord& out) const
{
    for (const CameraRecord& camera : m_cameras) {
        if (camera.macAddress() == mac) {
            out = camera;
            return 0;
        }
    }
    return -1;
}

bool CMulticastSearch::sendRequest(const platform::NetworkAdapter& adapter)
{
    m_currentAdapter = adapterEntry(adapter);
    return m_endpoint.open(CUDPBase::kMulticast, adapter.ipAddress) == 0 &&
           m_endpoint.send(searchRequest(m_currentAdapter)) == 0;
}

void CMulticastSearch::readReply()
{
    const auto reply = parseCameraReply(m_endpoint.receive(kMaxDatagram));
    if (!reply || reply->header.command != BD_SEARCH_ACK)
        return;
    if (!isAcceptedBrand(QString::fromUtf8(reply->deviceInfo.manufacturer.bytes())))
        return;
    const QString mac = QString::fromUtf8(reply->header.macAddress.bytes());
    for (CameraRecord& known : m_cameras) {
        if (known.macAddress() == mac) {
            fillFromReply(known, *reply);
            return;
        }
    }
    CameraRecord camera;
    camera.matchMode = CameraRecord::kMatchByMac;
    fillFromReply(camera, *reply);
    m_cameras.append(camera);
}

void CMulticastSearch::fillFromReply(CameraRecord& record, const CameraReply& reply) const
{
    record.header = reply.header;
    record.status = reply.status;
    record.currentIpAddress = searchReplyAddress(reply.status.text.bytes());
    record.deviceInfo = reply.deviceInfo;
    record.manufacturerText.assignTerminated(reply.deviceInfo.manufacturer.bytes());
    record.brandMatch = isAcceptedBrand(record.manufacturer());
    record.nameBlock = reply.name;
    record.seenBy |= CameraRecord::kByMulticast;
    record.foundBy = CameraRecord::kByMulticast;
}

bool CMulticastSearch::isAcceptedBrand(const QString& manufacturer) const
{
    for (const QString& brand : m_brands) {
        if (manufacturer.contains(brand, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace discovery
