#pragma once

#include "camera/CameraLoan.h"
#include "camera/CameraRecord.h"

#include <functional>
#include <map>
#include <memory>
#include <QString>
#include <QStringList>

namespace discovery {
class CameraList;
}

namespace batch {

// The workers of one phase of a batch job, by camera MAC: each a loan of its camera's
// record (CameraLoan). The user-interface thread polls for the finished workers and
// stores their copies back in the list. Nothing here waits for a worker that is still
// running. The camera list must outlive the table.
class WorkerTable final
{
public:
    using Worker = std::function<int(discovery::CameraRecord*)>;

    explicit WorkerTable(discovery::CameraList& cameras);
    // Abandons the workers still in the table.
    ~WorkerTable();
    WorkerTable(const WorkerTable&) = delete;
    WorkerTable& operator=(const WorkerTable&) = delete;

    // Lends the camera's record to a new worker. False when the camera is not in the
    // list, is lent already, or has a worker in the table.
    bool start(const QString& mac, Worker worker);
    // Stores the copies of the finished workers back in the list, removes those workers
    // and returns their MACs.
    QStringList takeFinished();
    // Gives up every worker in the table: its camera gets the record back as it was lent,
    // with the result "started and not finished", and the thread goes to the thread
    // reaper (the worker keeps writing its own copy until it ends).
    void abandon();

    bool isEmpty() const { return m_running.empty(); }
    int size() const { return static_cast<int>(m_running.size()); }

private:
    discovery::CameraList& m_cameras;
    std::map<QString, std::unique_ptr<discovery::CameraLoan>> m_running;
};

} // namespace batch
