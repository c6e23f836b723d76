#pragma once

#include "CameraConfig.h"
#include "SharedLink.h"

#include <memory>
#include <QString>
#include <vector>

namespace camsim {

class CameraSimulator;

// Many cameras of one segment in one process, all on one interface of one namespace: each
// with its own address on the interface, its own state dump and request-log lines, sharing
// the link's multicast and broadcast sockets. Main thread.
class CameraGroup final
{
public:
    CameraGroup(const std::vector<CameraConfig>& cameras, const QString& outDir,
                const QString& interfaceName);
    ~CameraGroup();
    CameraGroup(const CameraGroup&) = delete;
    CameraGroup& operator=(const CameraGroup&) = delete;

    // The link (with the first camera's MAC), then every camera in fleet order; stops at
    // the first that fails, with its name in `error`.
    bool start(QString* error);
    // Every camera's last dump, marked "stopped".
    void stop();

    size_t size() const { return m_cameras.size(); }

private:
    SharedLink m_link;
    std::vector<std::unique_ptr<CameraSimulator>> m_cameras;
};

} // namespace camsim
