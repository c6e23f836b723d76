#include "base/WorkerRun.h"

#include "base/PumpMessages.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace base {

namespace {
constexpr auto kEndingPoll = std::chrono::milliseconds(10);
}

void waitWhilePumping(const std::function<bool()>& done, int pollMs)
{
    while (!done()) {
        if (!PumpMessages(pollMs))
            std::this_thread::sleep_for(kEndingPoll);
    }
}

void runWhilePumping(const std::function<void()>& work, int pollMs)
{
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    waitWhilePumping([&finished] { return finished.load(); }, pollMs);
    worker.join();
}

} // namespace base
