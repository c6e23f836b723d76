#include "base/WorkerRun.h"

#include "base/PumpMessages.h"

#include <atomic>
#include <thread>

namespace base {

void runWhilePumping(const std::function<void()>& work, int pollMs)
{
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    while (!finished)
        PumpMessages(pollMs);
    worker.join();
}

} // namespace base
