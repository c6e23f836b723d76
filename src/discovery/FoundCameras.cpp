/*
 * Holds one search's cameras in found order, with a MAC-to-index hash for direct lookup and a
 * brand filter for manufacturer text.
 */
#include "discovery/FoundCameras.h"

namespace discovery {

bool FoundCameras::acceptsManufacturer(const QString& manufacturer) const
{
    for (const QString& brand : m_brands) {
        // An empty brand is skipped because it would match any manufacturer.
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
    const auto found = m_indexOfMac.constFind(mac);
    if (found == m_indexOfMac.cend())
        return -1;
    out = m_cameras[*found];
    return 0;
}

CameraRecord* FoundCameras::findByMac(const QString& mac)
{
    const auto found = m_indexOfMac.constFind(mac);
    // The pointer stays valid only until the next append, which may reallocate the list.
    return found == m_indexOfMac.cend() ? nullptr : &m_cameras[*found];
}

void FoundCameras::append(const CameraRecord& camera)
{
    // The index is taken before appending, so it is the new element's position; with 3 cameras
    // held, it is 3. A repeated MAC would point the hash at the newer copy, which is why both
    // searches call findByMac first.
    m_indexOfMac.insert(camera.macAddress(), m_cameras.size());
    m_cameras.append(camera);
}

} // namespace discovery
