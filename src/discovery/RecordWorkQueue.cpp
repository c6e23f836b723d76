#include "discovery/RecordWorkQueue.h"

#include "base/StopRequest.h"
#include "base/ThreadReaper.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace discovery {

namespace {

struct Task
{
    CameraRecord record;
    RecordWorkQueue::Operation operation;
    quint64 generation = 0;
};

// A record being worked on: its camera and the generation it was added in.
struct Running
{
    QString mac;
    quint64 generation = 0;
};

} // namespace

struct RecordWorkQueue::Shared
{
    explicit Shared(int maxRunning) : maxWorkers(maxRunning) {}

    // The first waiting task whose camera nobody works on now.
    std::deque<Task>::iterator nextStartable()
    {
        return std::find_if(waiting.begin(), waiting.end(), [this](const Task& task) {
            const QString mac = task.record.macAddress();
            return std::none_of(running.begin(), running.end(),
                                [&mac](const Running& busy) { return busy.mac == mac; });
        });
    }

    std::mutex lock; // guards everything below
    const int maxWorkers;
    int workers = 0;
    quint64 generation = 0; // abandon() starts a new one
    bool closed = false;
    std::deque<Task> waiting;
    std::vector<Running> running;
    std::vector<CameraRecord> finished;
};

RecordWorkQueue::RecordWorkQueue(int maxRunning) : m_shared(std::make_shared<Shared>(maxRunning)) {}

RecordWorkQueue::~RecordWorkQueue()
{
    abandon();
    const std::lock_guard guard(m_shared->lock);
    m_shared->closed = true;
}

void RecordWorkQueue::add(CameraRecord record, Operation operation)
{
    {
        const std::lock_guard guard(m_shared->lock);
        m_shared->waiting.push_back(
            {std::move(record), std::move(operation), m_shared->generation});
        if (m_shared->workers >= m_shared->maxWorkers)
            return;
        ++m_shared->workers;
    }
    base::ThreadReaper::instance().adopt(std::thread(&RecordWorkQueue::work, m_shared));
}

std::vector<CameraRecord> RecordWorkQueue::takeFinished()
{
    const std::lock_guard guard(m_shared->lock);
    return std::exchange(m_shared->finished, {});
}

int RecordWorkQueue::pending() const
{
    const std::lock_guard guard(m_shared->lock);
    const auto current = std::count_if(
        m_shared->running.begin(), m_shared->running.end(),
        [this](const Running& busy) { return busy.generation == m_shared->generation; });
    return int(m_shared->waiting.size() + m_shared->finished.size()) + int(current);
}

void RecordWorkQueue::abandon()
{
    const std::lock_guard guard(m_shared->lock);
    ++m_shared->generation;
    m_shared->waiting.clear();
    m_shared->finished.clear();
}

// Takes tasks until none can start; a task held back because its camera is being worked
// on is taken by the worker of that camera once it has finished.
void RecordWorkQueue::work(const std::shared_ptr<Shared>& shared)
{
    std::unique_lock guard(shared->lock);
    while (!shared->closed && !base::stopRequested()) {
        const auto next = shared->nextStartable();
        if (next == shared->waiting.end())
            break;
        Task task = std::move(*next);
        shared->waiting.erase(next);
        const QString mac = task.record.macAddress();
        shared->running.push_back({mac, task.generation});
        guard.unlock();
        task.operation(task.record);
        guard.lock();
        std::erase_if(shared->running, [&mac](const Running& busy) { return busy.mac == mac; });
        if (task.generation == shared->generation)
            shared->finished.push_back(std::move(task.record));
    }
    --shared->workers;
}

} // namespace discovery
