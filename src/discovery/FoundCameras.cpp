#include "discovery/FoundCameras.h"

namespace discovery {

bool FoundCameras::acceptsManufacturer(const QString& manufacturer) const
{
    for (const QString& brand : m_brands) {
        if (!brand.isEmpty() && manufacturer.contains(brand, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int FoundCameras::getCamera(int index, CameraRecord& out) const
{
    if (index < 0 || index >= m_cameras.size())
        return -1;
    out = m_cameras[index];
    return 0;
}

int FoundCameras::query(const QString& mac, CameraRecord& out) const
{
    const auto found = std::find_if(m_cameras.begin(), m_cameras.end(),
                                    [&](const CameraRecord& c) { return c.macAddress() == mac; });
    if (found == m_cameras.end())
        return -1;
    out = *found;
    return 0;
}

CameraRecord* FoundCameras::findByMac(const QString& mac)
{
    const auto found = std::find_if(m_cameras.begin(), m_cameras.end(),
                                    [&](const CameraRecord& c) { return c.macAddress() == mac; });
    return found == m_cameras.end() ? nullptr : &*found;
}

} // namespace discovery
