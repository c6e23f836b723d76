#pragma once

#include "base/PumpMessages.h"
#include "batch/BatchEngine.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// Stand-ins for the blocking per-camera workers: workers are plain function pointers, so
// they report to one shared probe that records how many run at once and can hold them
// until the test lets them go.
namespace batch_test {

class WorkerProbe final
{
public:
    static WorkerProbe& instance()
    {
        static WorkerProbe probe;
        return probe;
    }

    // Forgets what was seen; held workers wait from now on.
    void reset()
    {
        const std::lock_guard guard(m_lock);
        m_running = m_peak = m_calls = 0;
        m_events.clear();
        m_open = false;
    }
    void open()
    {
        {
            const std::lock_guard guard(m_lock);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Waits until open; gives up after a few seconds so that a test that waits for a held
    // worker fails instead of hanging.
    void hold()
    {
        std::unique_lock guard(m_lock);
        m_changed.wait_for(guard, std::chrono::seconds(5), [this] { return m_open; });
    }

    void enter(const QString& mac)
    {
        const std::lock_guard guard(m_lock);
        ++m_calls;
        m_peak = std::max(m_peak, ++m_running);
        m_events << QStringLiteral("start ") + mac;
    }
    void leave(const QString& mac)
    {
        const std::lock_guard guard(m_lock);
        --m_running;
        m_events << QStringLiteral("end ") + mac;
    }

    int running() const { return locked(m_running); }
    int peak() const { return locked(m_peak); }
    int calls() const { return locked(m_calls); }
    // "start MAC" and "end MAC" in the order they happened.
    QStringList events() const
    {
        const std::lock_guard guard(m_lock);
        return m_events;
    }

private:
    int locked(const int& value) const
    {
        const std::lock_guard guard(m_lock);
        return value;
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    int m_running = 0;
    int m_peak = 0;
    int m_calls = 0;
    QStringList m_events;
    bool m_open = false;
};

// Marks a fake worker's run on the probe for its lifetime.
class ProbedRun final
{
public:
    explicit ProbedRun(const discovery::CameraRecord* camera) : m_mac(camera->macAddress())
    {
        WorkerProbe::instance().enter(m_mac);
    }
    ~ProbedRun() { WorkerProbe::instance().leave(m_mac); }
    ProbedRun(const ProbedRun&) = delete;
    ProbedRun& operator=(const ProbedRun&) = delete;

private:
    QString m_mac;
};

// An upload worker made of a worker that tells nothing of its progress.
inline batch::BatchEngine::UploadWorker withoutProgress(batch::WorkerTable::Worker worker)
{
    return [worker](discovery::CameraRecord* camera, const http::TransferProgressHandler&) {
        return worker(camera);
    };
}

// "00:1A:2B:3C:4D:01" for camera 1, and so on.
inline QString macNumber(int number)
{
    return QStringLiteral("00:1A:2B:3C:4D:%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Camera number as a search leaves it in the list, at 10.9.0.<number>.
inline discovery::CameraRecord listedCamera(int number, quint32 foundBy)
{
    return testing_support::CameraBuilder()
        .mac(macNumber(number))
        .model("TRV-8310")
        .name("As found")
        .foundBy(foundBy)
        .ip(QStringLiteral("10.9.0.%1").arg(number))
        .http(8080)
        .login("admin", "admin");
}

// Keeps events flowing until done holds; false when it did not within timeoutMs.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        base::PumpMessages(10);
    }
    return true;
}

} // namespace batch_test
