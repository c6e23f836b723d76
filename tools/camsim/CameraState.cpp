/*
 * Guards the camera's live data with one mutex: snapshot copies it with its change count, and
 * modify edits it and then emits changed after unlocking.
 */
#include "CameraState.h"

#include <QMutexLocker>

namespace camsim {

CameraState::CameraState(const CameraConfig& config) : m_config(config), m_data(config.initial) {}

CameraData CameraState::snapshot(std::uint64_t* revision) const
{
    QMutexLocker lock(&m_mutex);
    if (revision)
        *revision = m_revision;
    return m_data;
}

void CameraState::modify(unsigned what, const std::function<void(CameraData&)>& change)
{
    {
        QMutexLocker lock(&m_mutex);
        change(m_data);
        ++m_revision;
    }
    Q_EMIT changed(what);
}

} // namespace camsim
