#include "discovery/RecordWorkQueue.h"

#include "base/StopRequest.h"
#include "camera/RecordWorker.h"

#include <algorithm>
#include <deque>
#include <mutex>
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
    const std::lock_guard guard(m_shared->lock);
    m_shared->waiting.push_back({std::move(record), std::move(operation), m_shared->generation});
    startWaiting(m_shared);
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

// Starts waiting tasks while there is room for them; a task held back because its camera
// is being worked on starts once that work has ended. Called with the lock held.
void RecordWorkQueue::startWaiting(const std::shared_ptr<Shared>& shared)
{
    while (!shared->closed && !base::stopRequested() &&
           int(shared->running.size()) < shared->maxWorkers) {
        const auto next = shared->nextStartable();
        if (next == shared->waiting.end())
            return;
        Task task = std::move(*next);
        shared->waiting.erase(next);
        shared->running.push_back({task.record.macAddress(), task.generation});
        RecordWorker::start(std::move(task.record), std::move(task.operation),
                            [shared, generation = task.generation](CameraRecord&& worked) {
                                finish(shared, std::move(worked), generation);
                            });
    }
}

// Runs on the worker thread that worked on the record.
void RecordWorkQueue::finish(const std::shared_ptr<Shared>& shared, CameraRecord&& record,
                             quint64 generation)
{
    const std::lock_guard guard(shared->lock);
    const QString mac = record.macAddress();
    std::erase_if(shared->running, [&mac](const Running& busy) { return busy.mac == mac; });
    if (generation == shared->generation)
        shared->finished.push_back(std::move(record));
    startWaiting(shared);
}

} // namespace discovery
