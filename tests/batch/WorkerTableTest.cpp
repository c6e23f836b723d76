/*
 * Tests the table that runs one worker thread per camera of a CameraList. start lends the camera's
 * record to the worker. takeFinished writes finished copies back and clears their busy flag.
 * abandon, or destroying the table, returns the camera unchanged but marked CONFIG_ERROR without
 * waiting for the thread. A process-wide probe lets the worker function be held mid-run. TearDown
 * opens it and joins every reaped thread within ten seconds.
 */
#include "batch/WorkerTable.h"

#include "base/ResultCodes.h"
#include "base/ThreadReaper.h"
#include "FakeWorkers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using batch::WorkerTable;
using batch_test::WorkerProbe;
using discovery::CameraRecord;

namespace {

// Waits for the test, then renames its copy and succeeds.
int heldRename(CameraRecord* camera)
{
    const batch_test::ProbedRun run(camera);
    WorkerProbe::instance().hold();
    camera->setCameraName(QStringLiteral("Renamed by worker"));
    camera->result = base::result::CONNECTION_SUCCESS;
    return 0;
}

class WorkerTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The probe is a singleton, so it is reset before each test; otherwise call counts and
        // hold state would carry over.
        WorkerProbe::instance().reset();
        m_cameras.insertOrUpdate(batch_test::listedCamera(1, CameraRecord::kByMulticast));
    }
    void TearDown() override
    {
        // The probe must be opened before joining; a worker still held would keep joinAll waiting
        // out its ten seconds and fail the check.
        WorkerProbe::instance().open();
        EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
    }

    int m_argc = 0;
    // Members are built in declaration order, so m_argc exists before QCoreApplication, which
    // keeps a reference to it for its whole life.
    QCoreApplication m_application{m_argc, nullptr};
    const QString m_mac = batch_test::macNumber(1);
    discovery::CameraList m_cameras;
};

} // namespace

TEST_F(WorkerTableTest, WorkerWritesItsCopyWhichIsStoredBackWhenTaken)
{
    WorkerTable table(m_cameras);
    ASSERT_TRUE(table.start(m_mac, &heldRename));
    // A second start for a camera already running, or for a MAC not in the list, is refused.
    EXPECT_FALSE(table.start(m_mac, &heldRename)) << "one worker per camera";
    EXPECT_FALSE(table.start(batch_test::macNumber(9), &heldRename)) << "not in the list";
    EXPECT_FALSE(m_cameras.lend(m_mac)) << "lent to the worker";

    // While the worker is held, nothing is finished and the list still shows the original name,
    // because the worker only writes its lent copy.
    ASSERT_TRUE(batch_test::pumpUntil([] { return WorkerProbe::instance().calls() == 1; }));
    EXPECT_TRUE(table.takeFinished().isEmpty());
    EXPECT_EQ(m_cameras.Lookup(m_mac)->cameraName(), QStringLiteral("As found"));

    WorkerProbe::instance().open();
    QStringList finished;
    // takeFinished hands each finished MAC back only once, so results are gathered across polls.
    ASSERT_TRUE(batch_test::pumpUntil([&] {
        finished += table.takeFinished();
        return !finished.isEmpty();
    }));
    EXPECT_EQ(finished, QStringList{m_mac});
    EXPECT_TRUE(table.isEmpty());
    const CameraRecord* stored = m_cameras.Lookup(m_mac);
    EXPECT_EQ(stored->cameraName(), QStringLiteral("Renamed by worker"));
    EXPECT_EQ(stored->result, base::result::CONNECTION_SUCCESS);
    EXPECT_FALSE(stored->busy);
}

// Destroying the table abandons the worker; abandon() does the same explicitly.
TEST_F(WorkerTableTest, AbandonedWorkerIsNotWaitedForAndItsCameraIsReturnedAsLent)
{
    // The same steps run once with abandon() and once with the destructor. The probe is reset each
    // pass so calls() counts from zero again.
    for (const bool explicitly : {true, false}) {
        SCOPED_TRACE(explicitly ? "abandon()" : "destructor");
        WorkerProbe::instance().reset();
        QElapsedTimer elapsed;
        {
            WorkerTable table(m_cameras);
            ASSERT_TRUE(table.start(m_mac, &heldRename));
            ASSERT_TRUE(batch_test::pumpUntil([] { return WorkerProbe::instance().calls() == 1; }));
            // Timing starts after the worker is running, so it measures only the abandon or
            // destruction, which must not wait for the held thread.
            elapsed.start();
            if (explicitly) {
                table.abandon();
                EXPECT_TRUE(table.isEmpty());
            }
        }
        EXPECT_LT(elapsed.elapsed(), 1000);
        // The unfinished thread is handed to the reaper rather than joined.
        EXPECT_GE(base::ThreadReaper::instance().pending(), 1);

        const CameraRecord* stored = m_cameras.Lookup(m_mac);
        EXPECT_EQ(stored->cameraName(), QStringLiteral("As found"));
        EXPECT_EQ(stored->result, base::result::CONFIG_ERROR);
        EXPECT_FALSE(stored->busy);

        // The worker finishes on its own copy, which no longer reaches the list.
        WorkerProbe::instance().open();
        // After the worker finishes, the list still shows "As found", so the late write went only
        // to the abandoned copy.
        EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
        EXPECT_EQ(m_cameras.Lookup(m_mac)->cameraName(), QStringLiteral("As found"));
    }
}
