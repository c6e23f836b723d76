#include "discovery/RecordWorkQueue.h"

#include "base/ThreadReaper.h"
#include "CameraSamples.h"
#include "HeldReads.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using discovery::CameraRecord;
using discovery::RecordWorkQueue;
using discovery_test::sampleCamera;

namespace {

constexpr int kMaxRunning = 3;

QString macNumber(int n)
{
    return QStringLiteral("00:11:22:33:44:%1").arg(n, 2, 10, QLatin1Char('0'));
}

class RecordWorkQueueTest : public testing::Test
{
protected:
    // Held operations end now, and their threads are gone before the fixture is.
    ~RecordWorkQueueTest() override
    {
        m_reads.releaseAll();
        base::ThreadReaper::instance().joinAll(std::chrono::seconds(10));
    }

    void add(int n)
    {
        m_queue->add(sampleCamera(macNumber(n)), [reader = m_reads.reader()](CameraRecord& record) {
            reader(record, QStringLiteral("worker"), QString());
        });
    }

    // Takes the finished records until count came back; false after a few seconds.
    bool takeUntil(int count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_taken.size() < count && std::chrono::steady_clock::now() < deadline) {
            for (const CameraRecord& record : m_queue->takeFinished())
                m_taken << record.macAddress();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_taken.size() == count;
    }

    discovery_test::HeldReads m_reads;
    std::unique_ptr<RecordWorkQueue> m_queue = std::make_unique<RecordWorkQueue>(kMaxRunning);
    QStringList m_taken;
};

} // namespace

// Each worker that ends makes room for the next waiting record without the owner taking
// anything back.
TEST_F(RecordWorkQueueTest, RunsAtMostTheLimitAtOnceAndStartsTheNextAsOneEnds)
{
    for (int n = 1; n <= kMaxRunning + 2; ++n)
        add(n);
    ASSERT_TRUE(m_reads.waitForStarted(kMaxRunning));
    EXPECT_EQ(m_reads.inside(), kMaxRunning);
    EXPECT_EQ(m_queue->pending(), kMaxRunning + 2);

    m_reads.permit(1);
    ASSERT_TRUE(m_reads.waitForStarted(kMaxRunning + 1));
    m_reads.permit(kMaxRunning + 1);
    ASSERT_TRUE(takeUntil(kMaxRunning + 2));
    EXPECT_EQ(m_reads.mostInsideAtOnce(), kMaxRunning);
    EXPECT_EQ(m_queue->pending(), 0);
}

// The queue's owner goes away while a record is worked on: nothing waits for the
// worker, which is still inside its operation afterwards.
TEST_F(RecordWorkQueueTest, DestroyingTheQueueDoesNotWaitForItsWorkers)
{
    add(1);
    add(2);
    ASSERT_TRUE(m_reads.waitForStarted(2));
    m_queue.reset();
    EXPECT_EQ(m_reads.inside(), 2);
}
