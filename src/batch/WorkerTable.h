#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <QString>
#include <QStringList>
#include <thread>

namespace discovery {
struct CameraRecord;
}

namespace batch {

// The worker threads of one phase of a batch job, by camera MAC. Each worker gets one
// camera record and writes only that record; the user-interface thread polls for the
// finished ones and reads their results afterwards.
class WorkerTable final
{
public:
    using Worker = int (*)(discovery::CameraRecord*);

    WorkerTable() = default;
    ~WorkerTable();
    WorkerTable(const WorkerTable&) = delete;
    WorkerTable& operator=(const WorkerTable&) = delete;

    // Starts the worker for the camera; false when a worker of that camera is in the table.
    bool start(const QString& mac, Worker worker, discovery::CameraRecord* camera);
    // Removes the workers that have finished and returns their MACs.
    QStringList takeFinished();
    bool isEmpty() const { return m_running.empty(); }

private:
    struct Running
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::map<QString, Running> m_running;
};

} // namespace batch
