#pragma once

#include "batch/CameraSettingsWriter.h"
#include "batch/ExportSettingsReader.h"
#include "batch/WorkerTable.h"

#include <functional>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace discovery {
class CameraList;
}

namespace batch {

// Reads the current settings of the listed cameras for the export file: each camera gets
// the factory login, then a reader on a copy of its record; at most five readers run at a
// time, and each finished copy is stored back in the list. A timer on the user-interface
// thread (which owns the list) starts the readers and collects them; nothing waits for a
// running reader. The camera list must outlive the job.
class ExportSettingsJob final
{
public:
    static constexpr int kMaxReaders = 5;

    // What the job tells while it runs, on the thread that owns it.
    struct Listener
    {
        std::function<void(int done, int total)> progress = [](int, int) {};
        std::function<void()> finished = [] {};
    };

    // reader: replaceable so that the pool can be tested without cameras.
    explicit ExportSettingsJob(discovery::CameraList& cameras,
                               WorkerTable::Worker reader = &ExportSettingsReader);
    ExportSettingsJob(const ExportSettingsJob&) = delete;
    ExportSettingsJob& operator=(const ExportSettingsJob&) = delete;

    void setListener(Listener listener) { m_listener = std::move(listener); }

    // Reads every camera now in the list, and those that join it while the job runs.
    // Returns the number of cameras taken; 0 when the list is empty or a job is going on
    // (then finished does not come).
    int start();
    // Reads the cameras that joined the list after the job finished, keeping what was
    // read before; the same return as start.
    int readNewCameras();
    bool isRunning() const { return m_poll.isActive(); }
    // Cameras whose reader has finished (or that left the list before theirs started).
    int done() const { return m_done; }
    int total() const { return static_cast<int>(m_taken.size()); }
    // Starts no further reader and abandons the running ones (their cameras keep their
    // records as they were); what finished readers found is kept. finished comes before
    // it returns.
    void cancel();

    // Writes the camera settings file of the cameras taken that are still in the list,
    // in list order, with what their readers found.
    CameraSettingsSaveResult save(const QString& path) const;

private:
    void poll();
    int takeNewCameras();
    void collectFinished();
    void startReaders();
    void finish();

    discovery::CameraList& m_cameras;
    WorkerTable::Worker m_reader;
    WorkerTable m_readers;
    QStringList m_taken;   // MACs of the job, in list order
    QStringList m_waiting; // MACs whose reader has not started yet
    int m_done = 0;
    Listener m_listener;
    QTimer m_poll;
};

} // namespace batch
