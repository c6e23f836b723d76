#pragma once

#include "discovery/CameraCollector.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QStringList>

namespace discovery_test {

// A param reader whose reads stay inside until the test lets them end (or a time-out of
// ten seconds passes), as a video server behind a dead link would hold them. Counts the
// reads inside and remembers the largest number inside at once; a read that ends names
// the record "Read by <user>".
class HeldReads final
{
public:
    // What the collector is given; this object must outlive every read.
    discovery::CameraCollector::ParamReader reader()
    {
        return [this](discovery::CameraRecord& record, const QString& user, const QString&) {
            read(record, user);
        };
    }

    // Lets count more reads end (every one once releaseAll was called).
    void permit(int count)
    {
        {
            const std::lock_guard guard(m_lock);
            m_permits += count;
        }
        m_changed.notify_all();
    }
    void releaseAll()
    {
        {
            const std::lock_guard guard(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

    // Waits (at most a few seconds, so that a fault fails instead of hanging) until count
    // reads have started; true when they have.
    bool waitForStarted(int count)
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, kTimeOut, [&] { return m_started.size() >= count; });
    }

    int inside() const
    {
        const std::lock_guard guard(m_lock);
        return m_inside;
    }
    int mostInsideAtOnce() const
    {
        const std::lock_guard guard(m_lock);
        return m_mostInside;
    }
    // MAC of each read, in the order the reads started.
    QStringList started() const
    {
        const std::lock_guard guard(m_lock);
        return m_started;
    }

private:
    static constexpr auto kTimeOut = std::chrono::seconds(10);

    void read(discovery::CameraRecord& record, const QString& user)
    {
        std::unique_lock guard(m_lock);
        m_started << record.macAddress();
        m_mostInside = std::max(m_mostInside, ++m_inside);
        m_changed.notify_all();
        // A read nobody lets go ends after a while, as a real one would on its time-out.
        if (m_changed.wait_for(guard, kTimeOut, [this] { return m_released || m_permits > 0; }) &&
            !m_released)
            --m_permits;
        --m_inside;
        record.nameBlock.cameraName.assignTerminated(
            QStringLiteral("Read by %1").arg(user).toUtf8());
        m_changed.notify_all();
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    int m_permits = 0;
    bool m_released = false;
    int m_inside = 0;
    int m_mostInside = 0;
    QStringList m_started;
};

} // namespace discovery_test
