/*
 * Keeps one CameraLoan per MAC for a batch phase, starts workers through CameraLoan::start, and on
 * each poll hands the copies of finished workers back to the camera list before dropping their
 * loans.
 */
#include "batch/WorkerTable.h"

#include "base/ResultCodes.h"

namespace batch {

WorkerTable::WorkerTable(discovery::CameraList& cameras) : m_cameras(cameras) {}

WorkerTable::~WorkerTable()
{
    abandon();
}

bool WorkerTable::start(const QString& mac, Worker worker)
{
    // Checked before lending, so a second start for the same MAC leaves the existing worker and
    // its loan untouched.
    if (m_running.contains(mac))
        return false;
    std::unique_ptr<discovery::CameraLoan> loan = discovery::CameraLoan::start(
        m_cameras, mac,
        [worker = std::move(worker)](discovery::CameraRecord& record) { worker(&record); });
    if (!loan)
        return false;
    m_running.emplace(mac, std::move(loan));
    return true;
}

QStringList WorkerTable::takeFinished()
{
    QStringList finished;
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (!it->second->finished()) {
            ++it;
            continue;
        }
        // Giving back before erase matters: erasing destroys the loan, and an unreturned loan
        // returns the record as lent, losing the worker's copy.
        it->second->giveBack();
        finished.append(it->first);
        it = m_running.erase(it);
    }
    return finished;
}

void WorkerTable::abandon()
{
    for (auto& [mac, loan] : m_running)
        loan->giveUp(base::result::CONFIG_ERROR);
    m_running.clear();
}

} // namespace batch
