#pragma once

#include "CameraData.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QJsonObject>

namespace camsim {

// What one CGI call leads to, as data: HttpServer applies `change` to the live camera, sends
// the answer, and only after the answer has left moves the address or reboots.
struct CgiOutcome
{
    int httpStatus = 200;
    QByteArray body;
    unsigned changes = 0;                    // StateChange bits that `change` touches
    std::function<void(CameraData&)> change; // empty: nothing changes
    std::optional<Ipv4Settings> newAddress;  // requested setting (DHCP or static), not resolved
    bool reboot = false;                     // firmware taken: away for faults.rebootSeconds
    QJsonObject logFields;                   // extra request-log fields (an upload's size, ...)

    static CgiOutcome answer(QByteArray body)
    {
        CgiOutcome o;
        o.body = std::move(body);
        return o;
    }
};

} // namespace camsim
