#pragma once

#include "CameraData.h"

#include <cstdint>
#include <optional>
#include <QMap>
#include <QString>
#include <QStringList>

namespace camsim {

// What a DHCP request of the camera leads to.
struct DhcpSetup
{
    bool server = false;
    Ipv4Settings lease; // used when server is true; otherwise the fallback address
    int answerMs = 0;   // how long the server takes; meanwhile the camera has the fallback
};

struct DropRule
{
    int first = 0;            // drop the answers to the first N requests
    double probability = 0.0; // then drop each answer with this probability
    std::uint32_t seed = 1;
};

struct Faults
{
    std::optional<int> refuseNetworkConfig; // status sent instead of 7; nothing changes
    DropRule dropAnswers;
    int delayMs = 0;
    int descriptionDelayMs = 0; // the UPnP description server answers this much later
    QMap<QString, int> cgiErrors; // "/cgi-bin/x.cgi" -> HTTP status
    // "/cgi-bin/x.cgi?action=a" (or the bare path, for every action) -> how many of the
    // first such calls get no answer and have no effect
    QMap<QString, int> dropCgiAnswers;
    QStringList endlessAnswers; // CGI paths answered with a body that never ends
    int rebootSeconds = 5;
    QString firmwareAfterUpgrade;  // empty: firmware stays
    int upgradeAnswerStatus = 200; // HTTP status of the answer to an upload the camera takes
    int uploadBytesPerSecond = 0;  // how fast a request body is read; 0: as fast as it comes
};

// One camera of the fleet file, defaults applied. Fixed for the life of the process;
// the changeable part starts as `initial` and lives on in CameraState.
struct CameraConfig
{
    int index = 0;
    QString name; // host name, also the namespace suffix
    QString segment = QStringLiteral("lan");
    CameraData initial;
    DhcpSetup dhcp;
    QString networkType; // DHCP | StaticIP | PPPoE; empty: follows the address type
    QString httpAuth = QStringLiteral("basic");
    Faults faults;
    std::uint16_t echo = 0;
};

} // namespace camsim
