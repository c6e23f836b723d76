#pragma once

#include "camera/CameraRecord.h"

#include <functional>
#include <memory>
#include <vector>

namespace discovery {

// Runs blocking operations (an HTTP read of a camera) off the user-interface thread: each
// on a RecordWorker with its own copy of a camera record, at most maxRunning at once.
// The owner takes the worked records back on its own thread. Work on one camera runs one
// piece after another in the order it was added, so the newest copy comes back last.
// No work starts after a stop request (base::stopRequested) or once the queue is gone;
// nobody waits for the work that runs: the thread reaper joins its threads.
class RecordWorkQueue final
{
public:
    // Works on the record; called on worker threads, for several records at once.
    using Operation = std::function<void(CameraRecord& record)>;

    explicit RecordWorkQueue(int maxRunning);
    ~RecordWorkQueue();
    RecordWorkQueue(const RecordWorkQueue&) = delete;
    RecordWorkQueue& operator=(const RecordWorkQueue&) = delete;

    void add(CameraRecord record, Operation operation);
    // The records whose operation has ended since the last call, in the order they ended.
    std::vector<CameraRecord> takeFinished();
    // Records added and not taken back yet: waiting, being worked on or finished.
    int pending() const;
    // Forgets every record: waiting ones are never worked on, and the ones being worked
    // on now are not handed back.
    void abandon();

private:
    struct Shared;
    static void startWaiting(const std::shared_ptr<Shared>& shared);
    static void finish(const std::shared_ptr<Shared>& shared, CameraRecord&& record,
                       quint64 generation);

    std::shared_ptr<Shared> m_shared;
};

} // namespace discovery
