#pragma once

#include "CameraConfig.h"
#include "CameraData.h"

#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace camsim {

// What one multicast datagram means for this camera, decided without any I/O.
struct MulticastOutcome
{
    bool addressed = false; // a request for this camera (or a search for every camera)
    std::uint16_t command = 0;
    std::optional<QByteArray> answer;
    std::uint16_t answerCommand = 0;
    QString user; // BD_AUTH_REQ: the user name tried
    QString note; // why a request for us goes unanswered
    // BD_NETWORK_CONF_REQ accepted: the address to take once the answer is out, and the
    // rest of the block.
    std::optional<Ipv4Settings> newAddress;
    QString pppoeUser;
    QString pppoePassword;
    std::uint32_t networkBlockValue = 0;
};

// The camera side of the multicast configuration protocol: request in, answer out.
class MulticastHandler final
{
public:
    explicit MulticastHandler(const CameraConfig& config) : m_config(config) {}

    MulticastOutcome handle(QByteArrayView datagram, const CameraData& camera) const;

    // "DHCP", "StaticIP" or "PPPoE": the fleet's networkType, else the address type.
    QString networkType(const CameraData& camera) const;

private:
    const CameraConfig& m_config;
};

} // namespace camsim
