/*
 * Keeps one process-wide atomic stop flag that any thread may set, read or clear, and a sleep that
 * checks the flag at least every 20 milliseconds.
 */
#include "base/StopRequest.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace base {
namespace {

std::atomic<bool> g_stop{false};
constexpr std::chrono::milliseconds kSleepStep{20};

} // namespace

void requestStop()
{
    g_stop = true;
}

bool stopRequested()
{
    return g_stop;
}

void clearStopRequest()
{
    g_stop = false;
}

bool sleepUnlessStopped(std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (!stopRequested()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return true;
        // Sleeping at most 20 ms per step bounds how late a stop is noticed, and the last step
        // sleeps only for the time left.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kSleepStep));
    }
    return false;
}

} // namespace base
