/*
 * Runs blocking work on worker threads while the calling thread pumps events in waitWhilePumping,
 * which tests a done condition between pumps. The workers report their end through atomics
 * captured by reference, so each call joins its threads before it returns.
 */
#include "base/WorkerRun.h"

#include "base/PumpMessages.h"
#include "base/StopRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace base {

namespace {
constexpr auto kEndingPoll = std::chrono::milliseconds(10);
}

void waitWhilePumping(const std::function<bool()>& done, int pollMs)
{
    while (!done()) {
        // Once the program is ending, PumpMessages returns false at once, and this short sleep
        // keeps the loop from spinning while the work finishes.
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

void runEachWhilePumping(int count, int parallel, const std::function<void(int index)>& work,
                         int pollMs)
{
    if (count <= 0)
        return;
    // For example, parallel 8 with count 3 starts 3 threads, and parallel 0 starts 1.
    const int threads = std::clamp(parallel, 1, count);
    std::atomic<int> next{0};
    std::atomic<int> ended{0};
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(threads));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // next++ gives each index to exactly one worker. After a stop request, a worker
            // finishes its current index but starts no new one.
            for (int index = next++; index < count && !stopRequested(); index = next++)
                work(index);
            ++ended;
        });
    }
    waitWhilePumping([&ended, threads] { return ended.load() == threads; }, pollMs);
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace base
