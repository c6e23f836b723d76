#pragma once

#include <QString>

namespace camsim {

class CameraState;
class FaultInjector;
class NetworkConfigurator;
class RequestLog;
class SharedLink;
struct CameraConfig;

// What every responder gets: the camera, its request log, its faults and the one way to
// move its address, and the link it shares with the other cameras of the process (null when
// the camera has its interface to itself). All of these outlive the responders.
struct SimulatorContext
{
    const CameraConfig& config;
    CameraState& state;
    RequestLog& log;
    FaultInjector& faults;
    NetworkConfigurator& network;
    QString interfaceName;
    QString outDir;
    SharedLink* link = nullptr;
};

} // namespace camsim
