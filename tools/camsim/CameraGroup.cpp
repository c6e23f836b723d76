#include "CameraGroup.h"

#include "CameraSimulator.h"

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
