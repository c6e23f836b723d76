#include "batch/WorkerTable.h"

namespace batch {

WorkerTable::~WorkerTable()
{
    for (auto& [mac, running] : m_running)
        running.thread.join();
}

bool WorkerTable::start(const QString& mac, Worker worker, discovery::CameraRecord* camera)
{
    if (m_running.contains(mac))
        return false;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([worker, camera, done] {
        worker(camera);
        done->store(true);
    });
    m_running.emplace(mac, Running{std::move(thread), std::move(done)});
    return true;
}

QStringList WorkerTable::takeFinished()
{
    QStringList finished;
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (!it->second.done->load()) {
            ++it;
            continue;
        }
        it->second.thread.join();
        finished.append(it->first);
        it = m_running.erase(it);
    }
    return finished;
}

} // namespace batch
