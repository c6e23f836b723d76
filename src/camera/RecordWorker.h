#pragma once

#include "camera/CameraRecord.h"

#include <functional>

namespace discovery {

// Runs one blocking operation (an HTTP request, a login check) on a worker thread with the
// worker's own copy of a camera record, then hands the worked copy back, still on the
// worker thread. The thread belongs to the thread reaper from its start, so no owner ever
// joins it: an owner that gives up on the work just drops the copy it is handed.
class RecordWorker final
{
public:
    // Works on the copy; called on the worker thread.
    using Operation = std::function<void(CameraRecord& record)>;
    // Takes the worked copy; called on the worker thread once the operation has ended.
    using HandBack = std::function<void(CameraRecord&& record)>;

    static void start(CameraRecord copy, Operation operation, HandBack handBack);
};

} // namespace discovery
