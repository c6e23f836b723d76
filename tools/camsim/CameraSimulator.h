#pragma once

#include "CameraConfig.h"

#include <memory>
#include <QString>
#include <vector>

namespace camsim {

class CameraState;
class FaultInjector;
class HostNetwork;
class NetworkConfigurator;
class RequestLog;
class Responder;
class SharedLink;
class StateDump;

// One simulated camera: owns its live state and the pieces around it, and the responders
// that speak its protocols. Lives on the main thread.
class CameraSimulator final
{
public:
    struct Options
    {
        QString outDir;
        QString interfaceName = QStringLiteral("eth0");
        bool applyHostNetwork = true;
        // Set when the camera shares its interface with the other cameras of the process:
        // the link is prepared once for all of them, and each camera changes only its own
        // address and answers from it.
        SharedLink* link = nullptr;
    };

    CameraSimulator(CameraConfig config, Options options);
    ~CameraSimulator();
    CameraSimulator(const CameraSimulator&) = delete;
    CameraSimulator& operator=(const CameraSimulator&) = delete;

    // Link and address onto the interface, responders started, first state dump written
    // (the dump is the sign that the camera is ready).
    bool start(QString* error);
    // Last dump, marked "stopped".
    void stop();

    CameraState& state() { return *m_state; }
    const CameraConfig& config() const { return m_config; }

private:
    void addResponders();

    const CameraConfig m_config;
    const Options m_options;
    std::unique_ptr<CameraState> m_state;
    std::unique_ptr<RequestLog> m_log;
    std::unique_ptr<FaultInjector> m_faults;
    std::unique_ptr<HostNetwork> m_host;
    std::unique_ptr<NetworkConfigurator> m_network;
    std::unique_ptr<StateDump> m_dump;
    std::vector<std::unique_ptr<Responder>> m_responders; // destroyed first
};

} // namespace camsim
