/*
 * Tests runEachWhilePumping, which calls a function once for each index from 0 up to a count, on
 * at most a given number of workers, while the calling thread keeps handling Qt events. The
 * fixture holds a QCoreApplication so that timers can fire during the wait. TearDown clears any
 * stop request a test leaves behind.
 */
#include "base/WorkerRun.h"

#include "base/StopRequest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <QCoreApplication>
#include <QTimer>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class WorkerRunTest : public ::testing::Test
{
protected:
    void TearDown() override { base::clearStopRequest(); }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
};

// Counts how many calls run at once.
struct Overlap
{
    std::atomic<int> running{0};
    std::atomic<int> peak{0};

    // Raises peak to the new running count with a compare-exchange loop. A failed exchange reloads
    // seen, and the loop ends once peak is at least now.
    void enter()
    {
        const int now = ++running;
        for (int seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
    }
    void leave() { --running; }
};

TEST_F(WorkerRunTest, RunsEveryIndexOnceWithAtMostTheGivenWorkersWhileEventsFlow)
{
    std::vector<int> calls(12, 0);
    Overlap overlap;
    bool timerFired = false;
    QTimer::singleShot(10, [&timerFired] { timerFired = true; });

    base::runEachWhilePumping(
        int(calls.size()), 4,
        [&](int index) {
            overlap.enter();
            std::this_thread::sleep_for(30ms);
            ++calls[std::size_t(index)];
            overlap.leave();
        },
        5);

    EXPECT_EQ(calls, std::vector<int>(12, 1));
    // Twelve 30 ms calls on four workers must reach a peak of exactly 4, which shows both that the
    // limit holds and that the workers really overlap.
    EXPECT_EQ(overlap.peak.load(), 4);
    EXPECT_TRUE(timerFired) << "the caller's events did not flow during the wait";
}

TEST_F(WorkerRunTest, StartsNoFurtherIndexOnceAStopIsRequested)
{
    std::mutex lock;
    std::vector<int> started;
    base::runEachWhilePumping(
        10, 2,
        [&](int index) {
            {
                const std::lock_guard guard(lock);
                started.push_back(index);
            }
            base::requestStop();
        },
        5);
    // Every started call raises a stop, so no more than the two workers' first indexes can start
    // before the stop is seen.
    EXPECT_LE(started.size(), 2u);
    EXPECT_FALSE(started.empty());
}

TEST_F(WorkerRunTest, NothingToRunReturnsAtOnce)
{
    bool called = false;
    base::runEachWhilePumping(
        0, 4, [&called](int) { called = true; }, 5);
    EXPECT_FALSE(called);
}

} // namespace
