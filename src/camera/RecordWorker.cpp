/*
 * Gives each operation its own thread, which holds the moved-in record and callbacks and is
 * adopted by the reaper at once.
 */
#include "camera/RecordWorker.h"

#include "base/ThreadReaper.h"

#include <thread>
#include <utility>

namespace discovery {

void RecordWorker::start(CameraRecord copy, Operation operation, HandBack handBack)
{
    base::ThreadReaper::instance().adopt(std::thread(
        [record = std::move(copy), operation = std::move(operation),
         handBack = std::move(handBack)]() mutable {
            operation(record);
            // The record moves out only after the operation returns.
            handBack(std::move(record));
        }));
}

} // namespace discovery
