#include "batch/WorkerTable.h"

#include "base/ResultCodes.h"
#include "base/ThreadReaper.h"
#include "camera/CameraList.h"

namespace batch {

WorkerTable::WorkerTable(discovery::CameraList& cameras) : m_cameras(cameras) {}

WorkerTable::~WorkerTable()
{
    abandon();
}

bool WorkerTable::start(const QString& mac, Worker worker)
{
    if (m_running.contains(mac))
        return false;
    std::optional<discovery::CameraRecord> lent = m_cameras.lend(mac);
    if (!lent)
        return false;
    auto shared = std::make_shared<Shared>();
    shared->record = *lent;
    std::thread thread([worker, shared] {
        worker(&shared->record);
        shared->done.store(true);
    });
    m_running.emplace(mac, Running{std::move(thread), std::move(shared), std::move(*lent)});
    return true;
}

QStringList WorkerTable::takeFinished()
{
    QStringList finished;
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (!it->second.shared->done.load()) {
            ++it;
            continue;
        }
        // The worker is done with its copy; its thread has only to return.
        it->second.thread.join();
        m_cameras.giveBack(it->second.shared->record);
        finished.append(it->first);
        it = m_running.erase(it);
    }
    return finished;
}

void WorkerTable::abandon()
{
    for (auto& [mac, running] : m_running) {
        running.asLent.result = base::result::CONFIG_ERROR;
        m_cameras.giveBack(running.asLent);
        base::ThreadReaper::instance().adopt(std::move(running.thread));
    }
    m_running.clear();
}

} // namespace batch
