#pragma once

#include <QString>

namespace camsim {

class CameraState;
class FaultInjector;
class NetworkConfigurator;
class RequestLog;
struct CameraConfig;

// What every responder gets: the camera, its request log, its faults and the one way to
// move its address. All of these outlive the responders.
struct SimulatorContext
{
    const CameraConfig& config;
    CameraState& state;
    RequestLog& log;
    FaultInjector& faults;
    NetworkConfigurator& network;
    QString interfaceName;
    QString outDir;
};

} // namespace camsim
