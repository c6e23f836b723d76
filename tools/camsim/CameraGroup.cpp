#include "CameraGroup.h"

#include "CameraSimulator.h"
#include "CameraState.h"
#include "HostNetwork.h"

namespace camsim {

CameraGroup::CameraGroup(const std::vector<CameraConfig>& cameras, const QString& outDir,
                         const QString& interfaceName)
    : m_link(interfaceName)
{
    m_cameras.reserve(cameras.size());
    for (const CameraConfig& camera : cameras)
        m_cameras.push_back(std::make_unique<CameraSimulator>(
            camera, CameraSimulator::Options{outDir, interfaceName, true, &m_link}));
}

CameraGroup::~CameraGroup() = default; // the cameras go before the link they sit on

bool CameraGroup::start(QString* error)
{
    if (m_cameras.empty() ||
        !m_link.prepare(m_cameras.front()->config().initial.identity.mac, error))
        return false;
    // One run of `ip` for all first addresses: a run per camera would take most of the start.
    std::vector<Ipv4Settings> addresses;
    for (const auto& camera : m_cameras)
        addresses.push_back(camera->state().snapshot().address);
    if (!HostNetwork(m_link.interfaceName(), true).addAll(addresses, error))
        return false;
    for (const auto& camera : m_cameras) {
        if (!camera->start(error)) {
            *error = camera->config().name + QStringLiteral(": ") + *error;
            return false;
        }
    }
    return true;
}

void CameraGroup::stop()
{
    for (const auto& camera : m_cameras)
        camera->stop();
}

} // namespace camsim
