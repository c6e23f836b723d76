/*
 * Runs work on a new thread, pumping this thread's events every pollMs until the work finishes,
 * then joins the thread.
 */
#include "app/WorkerRun.h"

#include "app/PumpMessages.h"

#include <atomic>
#include <thread>

namespace app {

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

} // namespace app
