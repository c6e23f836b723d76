/*
 * Drives ExportSettingsJob over a list of fake cameras whose reader is a plain function that
 * reports to the shared WorkerProbe. Each test then checks the progress and finished callbacks,
 * the probe's counts, the rows that save writes and the records left in the list. quickReader lets
 * readers overlap so that the concurrency cap is reached. heldReader keeps every camera but number
 * 1 blocked, so a test can cancel the job or change the list while reads are in flight. Each test
 * starts from a reset probe and ends by opening it and joining every reader thread.
 */
#include "batch/ExportSettingsJob.h"

#include "base/ResultCodes.h"
#include "base/ThreadReaper.h"
#include "batch/CameraSettingsReader.h"
#include "FakeWorkers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <thread>

using batch::ExportSettingsJob;
using batch_test::macNumber;
using batch_test::WorkerProbe;
using discovery::CameraRecord;
namespace column = batch::column;

namespace {

// What a reader finds: the login it was given, as the display text.
void readSettings(CameraRecord* camera)
{
    // The text joins the user name and password found on the record the reader was handed, so the
    // saved file shows which login the job put on its copy.
    camera->batch.displayText =
        camera->credentials.userName.text() + u'/' + camera->credentials.password.text();
    camera->batch.stream1.videoCodec = QStringLiteral("H264");
    camera->result = base::result::CONNECTION_SUCCESS;
}

int quickReader(CameraRecord* camera)
{
    const batch_test::ProbedRun run(camera);
    // The pause keeps each reader running long enough for the job to fill every reader slot before
    // the first one ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    readSettings(camera);
    return 0;
}

// Camera 1 is read at once; the others wait for the test.
int heldReader(CameraRecord* camera)
{
    const batch_test::ProbedRun run(camera);
    // Blocks until the test opens the probe, or for up to five seconds. Camera 1 passing straight
    // through is what lets a sixth camera start in the cancel test.
    if (camera->macAddress() != macNumber(1))
        WorkerProbe::instance().hold();
    readSettings(camera);
    return 0;
}

class ExportSettingsJobTest : public ::testing::Test
{
protected:
    void SetUp() override { WorkerProbe::instance().reset(); }
    void TearDown() override
    {
        // Held readers are released first; otherwise joinAll would wait on threads still blocked
        // in hold.
        WorkerProbe::instance().open();
        EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
    }

    void listCameras(int count)
    {
        for (int number = 1; number <= count; ++number)
            m_cameras.insertOrUpdate(batch_test::listedCamera(number, CameraRecord::kByUpnp));
    }

    std::unique_ptr<ExportSettingsJob> makeJob(batch::WorkerTable::Worker reader)
    {
        auto job = std::make_unique<ExportSettingsJob>(m_cameras, reader);
        // The listener appends each (done, total) pair and counts finished calls for the
        // assertions.
        job->setListener({
            .progress =
                [this](int done, int total) {
                    m_progress.append({done, total});
                },
            .finished = [this] { ++m_finished; },
        });
        return job;
    }

    // The rows of the file the job saves.
    QList<batch::CameraSettingsRow> savedRows(const ExportSettingsJob& job)
    {
        const QString path = m_folder.filePath(QStringLiteral("export.csv"));
        // Saving goes through a real file in the temporary folder, which is read back with the
        // loader that imports settings, so the columns are checked as written.
        EXPECT_TRUE(job.save(path).file.written);
        return batch::loadCameraSettingsFile(path).rows;
    }

    // Assumes the camera with that number is still listed, because the result of Lookup is
    // dereferenced without a check.
    const CameraRecord& stored(int number) { return *m_cameras.Lookup(macNumber(number)); }

    // QCoreApplication keeps a reference to argc, so m_argc is declared before it and outlives it.
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    QTemporaryDir m_folder;
    discovery::CameraList m_cameras;
    QList<std::pair<int, int>> m_progress;
    int m_finished = 0;
};

} // namespace

TEST_F(ExportSettingsJobTest, ReadsEveryCameraWithAtMostFiveReadersAtATime)
{
    listCameras(12);
    const auto job = makeJob(&quickReader);
    // start returns how many cameras it queued, here all twelve.
    ASSERT_EQ(job->start(), 12);
    ASSERT_TRUE(batch_test::pumpUntil([this] { return m_finished > 0; }));
    EXPECT_FALSE(job->isRunning());
    EXPECT_EQ(m_finished, 1);

    EXPECT_EQ(WorkerProbe::instance().calls(), 12);
    // Equality rather than at most shows that the cap was both reached and never exceeded.
    EXPECT_EQ(WorkerProbe::instance().peak(), ExportSettingsJob::kMaxReaders);
    ASSERT_FALSE(m_progress.isEmpty());
    // Progress opens at (0, 12) and ends at (12, 12), and done strictly rises between reports, so
    // no count is repeated.
    EXPECT_EQ(m_progress.first(), std::make_pair(0, 12));
    EXPECT_EQ(m_progress.last(), std::make_pair(12, 12));
    for (qsizetype i = 1; i < m_progress.size(); ++i)
        EXPECT_GT(m_progress.at(i).first, m_progress.at(i - 1).first);

    // Every reader used the factory login on its copy, and every copy was stored back.
    const QList<batch::CameraSettingsRow> rows = savedRows(*job);
    ASSERT_EQ(rows.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(rows.at(i)[column::Mac], macNumber(i + 1));
        EXPECT_EQ(rows.at(i)[column::DisplayText], QStringLiteral("admin/kelpo"));
        EXPECT_EQ(rows.at(i)[column::Stream1 + column::VideoCodec], QStringLiteral("H264"));
        // busy is cleared on the stored record once its copy comes back.
        EXPECT_FALSE(stored(i + 1).busy);
    }
}

TEST_F(ExportSettingsJobTest, CancelKeepsWhatWasReadAndStartsNoFurtherReader)
{
    listCameras(7);
    const auto job = makeJob(&heldReader);
    ASSERT_EQ(job->start(), 7);
    // Camera 1 is read and its place taken by camera 6; camera 7 waits.
    ASSERT_TRUE(batch_test::pumpUntil([] {
        // With a cap of five, camera 1 finishes and camera 6 takes its slot. That makes six calls
        // started and five blocked, with camera 7 still queued.
        return WorkerProbe::instance().calls() == 6 && WorkerProbe::instance().running() == 5;
    }));

    QElapsedTimer elapsed;
    elapsed.start();
    job->cancel();
    // cancel must not join the blocked readers, which stay in hold for up to five seconds.
    EXPECT_LT(elapsed.elapsed(), 1000) << "cancel waited for a reader";
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(job->isRunning());
    // Only camera 1 had finished when cancel ran.
    EXPECT_EQ(job->done(), 1);
    // The five blocked threads are handed to the reaper rather than waited on.
    EXPECT_GE(base::ThreadReaper::instance().pending(), 5);

    EXPECT_EQ(stored(1).batch.displayText, QStringLiteral("admin/kelpo"));
    for (int number = 2; number <= 6; ++number) {
        // Cancelled cameras keep their listed record unchanged and are no longer marked busy.
        EXPECT_TRUE(stored(number).batch.displayText.isEmpty()) << number;
        EXPECT_FALSE(stored(number).busy) << number;
    }

    // Letting the abandoned readers run to the end checks that their late results are dropped,
    // that camera 7 never starts and that finished does not fire again.
    WorkerProbe::instance().open();
    EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
    base::PumpMessages(300);
    EXPECT_EQ(WorkerProbe::instance().calls(), 6);
    EXPECT_TRUE(stored(2).batch.displayText.isEmpty()) << "an abandoned copy reached the list";
    EXPECT_EQ(m_finished, 1);
}

TEST_F(ExportSettingsJobTest, CameraThatLeftTheListIsLeftOutOfTheFile)
{
    listCameras(3);
    const auto job = makeJob(&heldReader);
    ASSERT_EQ(job->start(), 3);
    // Camera 1 has been read; cameras 2 and 3 are being read.
    ASSERT_TRUE(batch_test::pumpUntil([] {
        return WorkerProbe::instance().calls() == 3 && WorkerProbe::instance().running() == 2;
    }));

    // A new search finds cameras 3 and 2 again, while their readers still run.
    m_cameras.clear();
    // Camera 1 is now gone, and 3 and 2 come back as fresh records while their readers are still
    // held.
    for (const int number : {3, 2})
        m_cameras.insertOrUpdate(batch_test::listedCamera(number, CameraRecord::kByUpnp));
    WorkerProbe::instance().open();
    ASSERT_TRUE(batch_test::pumpUntil([this] { return m_finished > 0; }));
    // done counts all three reads, including the camera that left.
    EXPECT_EQ(job->done(), 3);

    const QList<batch::CameraSettingsRow> rows = savedRows(*job);
    // Only cameras still listed are written, and the file lists 2 before 3 even though the list
    // took them as 3 then 2.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)[column::Mac], macNumber(2));
    EXPECT_EQ(rows.at(1)[column::Mac], macNumber(3));
    for (const batch::CameraSettingsRow& row : rows)
        EXPECT_EQ(row[column::DisplayText], QStringLiteral("admin/kelpo"));
}

TEST_F(ExportSettingsJobTest, CamerasThatJoinTheListAreReadOnceAndWritten)
{
    listCameras(2);
    const auto job = makeJob(&quickReader);
    ASSERT_EQ(job->start(), 2);
    // Found by a search still running while the job reads.
    m_cameras.insertOrUpdate(batch_test::listedCamera(3, CameraRecord::kByUpnp));
    ASSERT_TRUE(batch_test::pumpUntil([this] { return m_finished > 0; }));
    // Camera 3 was added after start, yet it counts in the total, so a running job picks up
    // cameras that join the list.
    EXPECT_EQ(m_progress.last(), std::make_pair(3, 3));

    // Found after the job finished.
    m_cameras.insertOrUpdate(batch_test::listedCamera(4, CameraRecord::kByUpnp));
    // The return value counts the reads started for cameras that joined since the job ran, here
    // only camera 4.
    ASSERT_EQ(job->readNewCameras(), 1);
    ASSERT_TRUE(batch_test::pumpUntil([this] { return m_finished > 1; }));
    EXPECT_EQ(job->readNewCameras(), 0) << "no camera joined since";

    // Four calls for four cameras show that neither the running job nor readNewCameras read any
    // camera twice.
    EXPECT_EQ(WorkerProbe::instance().calls(), 4) << "a camera was read twice or not at all";
    const QList<batch::CameraSettingsRow> rows = savedRows(*job);
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows.at(i)[column::Mac], macNumber(i + 1));
        EXPECT_EQ(rows.at(i)[column::DisplayText], QStringLiteral("admin/kelpo"));
    }
}
