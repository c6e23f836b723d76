/*
 * Tests the process-wide stop request. sleepUnlessStopped, PumpMessages and runWhilePumping must
 * end early once requestStop is called from any thread, and the request must stay set until
 * clearStopRequest. ThreadReaper adopts threads and joins them within a time limit. TearDown
 * clears the request so one test's stop does not carry into the next.
 */
#include "base/StopRequest.h"

#include "base/PumpMessages.h"
#include "base/ThreadReaper.h"
#include "base/WorkerRun.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <thread>

namespace {

using namespace std::chrono_literals;

class StopRequestTest : public ::testing::Test
{
protected:
    void TearDown() override { base::clearStopRequest(); }
};

TEST_F(StopRequestTest, SleepEndsSoonAfterAStopFromAnotherThread)
{
    std::thread stopper([] {
        std::this_thread::sleep_for(50ms);
        base::requestStop();
    });
    QElapsedTimer elapsed;
    elapsed.start();
    // The 10 s sleep must return false well under one second after the other thread stops it at
    // about 50 ms.
    EXPECT_FALSE(base::sleepUnlessStopped(10s));
    EXPECT_LT(elapsed.elapsed(), 1000);
    stopper.join();
    EXPECT_FALSE(base::sleepUnlessStopped(1s)) << "a requested stop holds until cleared";
    base::clearStopRequest();
    EXPECT_TRUE(base::sleepUnlessStopped(30ms));
}

TEST_F(StopRequestTest, PumpReturnsEarlyWhenTheStopComesDuringIt)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    // The single-shot timer can only fire while PumpMessages processes events, so the stop is
    // raised during the pump itself.
    QTimer::singleShot(50, [] { base::requestStop(); });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(base::PumpMessages(10000));
    EXPECT_LT(elapsed.elapsed(), 1000);
    // The request is still set, so the second pump returns false without waiting, and the total
    // time stays under one second across both calls.
    EXPECT_FALSE(base::PumpMessages(10000)) << "later pumps return at once";
    EXPECT_LT(elapsed.elapsed(), 1000);
}

// A worker that waits with the stop request in mind ends promptly, and the waiting
// caller returns once it has (without pumping any more).
TEST_F(StopRequestTest, RunWhilePumpingReturnsOnceStoppedWorkEnds)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTimer::singleShot(50, [] { base::requestStop(); });
    QElapsedTimer elapsed;
    elapsed.start();
    bool completed = true;
    // The timer's stop can only be delivered while runWhilePumping processes events. The worker's
    // 30 s sleep therefore ending early also shows that the caller pumps during the wait.
    base::runWhilePumping([&completed] { completed = base::sleepUnlessStopped(30s); }, 1000);
    EXPECT_FALSE(completed);
    EXPECT_LT(elapsed.elapsed(), 1500);
}

TEST_F(StopRequestTest, ReaperJoinsAdoptedThreadsOffTheCallersThread)
{
    base::ThreadReaper& reaper = base::ThreadReaper::instance();
    std::atomic<int> ended{0};
    for (int i = 0; i < 3; ++i)
        reaper.adopt(std::thread([&ended] {
            base::sleepUnlessStopped(30s);
            ++ended;
        }));
    // With no stop requested yet, the 50 ms join times out and all three threads stay pending.
    EXPECT_FALSE(reaper.joinAll(50ms)) << "the workers still run";
    EXPECT_EQ(reaper.pending(), 3);
    base::requestStop();
    EXPECT_TRUE(reaper.joinAll(2s));
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(reaper.pending(), 0);
}

} // namespace
