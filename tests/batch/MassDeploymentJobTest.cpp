#include "batch/MassDeploymentJob.h"

#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "base/ThreadReaper.h"
#include "batch/BatchStateText.h"
#include "batch/CameraSettingsWriter.h"
#include "discovery/CUPnPSearch.h"
#include "FakeWorkers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <thread>

using batch::BatchEngine;
using batch::MassDeploymentJob;
using batch_test::macNumber;
using batch_test::WorkerProbe;
using discovery::CameraRecord;
namespace result = base::result;

namespace {

// A set-IP worker that takes a moment; a wrong password fails the login.
int quickSetIp(CameraRecord* camera)
{
    // The guard lives for the whole call, so the probe sees this worker as running until it
    // returns. The 50 ms sleep keeps the workers of one wave overlapping, which is what lets
    // peak() reach the wave size.
    const batch_test::ProbedRun run(camera);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Only the password "wrong", which settingsFile sets for the numbers in wrongLogin, fails;
    // every other camera succeeds. The outcome travels in camera->result, and the return value is
    // 0 either way.
    camera->result = camera->credentials.password.text() == u"wrong" ? result::kWrongUserId
                                                                     : result::CONNECTION_SUCCESS;
    return 0;
}

// As quickSetIp, but a camera that logs in waits for the test.
int heldSetIp(CameraRecord* camera)
{
    const batch_test::ProbedRun run(camera);
    // A camera with the wrong password returns at once, while the others stay held. The cancel
    // test relies on this split to find one finished worker and four still running.
    if (camera->credentials.password.text() != u"wrong")
        WorkerProbe::instance().hold();
    camera->result = camera->credentials.password.text() == u"wrong" ? result::kWrongUserId
                                                                     : result::CONNECTION_SUCCESS;
    return 0;
}

// Runs without a ProbedRun, so a step built from it leaves no trace in WorkerProbe's calls, events
// or running count.
int succeed(CameraRecord* camera)
{
    camera->result = result::CONNECTION_SUCCESS;
    return 0;
}

int heldSucceed(CameraRecord* camera)
{
    // Reports to the probe and then blocks in hold() until the test calls open(), freezing exactly
    // one chosen step.
    const batch_test::ProbedRun run(camera);
    WorkerProbe::instance().hold();
    return succeed(camera);
}

// An upload that reports 30 %, waits for the test, then reports the whole image.
int steppedUpload(CameraRecord* camera, const http::TransferProgressHandler& onProgress)
{
    const batch_test::ProbedRun run(camera);
    // The listener should see 30 percent for this camera before the hold, so the test can read the
    // job's progress mid-upload. It sees 100 only after open().
    onProgress({.sent = 30, .total = 100});
    WorkerProbe::instance().hold();
    onProgress({.sent = 100, .total = 100});
    return succeed(camera);
}

// Gives the camera the name its settings row asked for.
int renameCamera(CameraRecord* camera)
{
    // The name is set on the worker's copy of the record. Result rows show "Cam N" only if the job
    // takes that copy back into the list.
    camera->setCameraName(camera->batch.newCameraName);
    return succeed(camera);
}

// Of these workers, only setIp builds a ProbedRun, so the peak and the start/end events describe
// the set-IP step alone. succeed is wrapped with withoutProgress because the firmware slot takes a
// progress handler as well.
const BatchEngine::Workers kQuickWorkers{.setIp = &quickSetIp,
                                         .waitForCamera = &succeed,
                                         .configure = &renameCamera,
                                         .paramConfigure = &renameCamera,
                                         .firmware = batch_test::withoutProgress(&succeed)};

// Returns an empty string when the file cannot be opened. The encoding is guessed from the bytes,
// falling back to UTF-8, so the text checks hold for either encoding the saver chooses.
QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder(bytes);
}

class MassDeploymentJobTest : public ::testing::Test
{
protected:
    // The probe is a process-wide singleton, so counts, events and holds from an earlier test must
    // be cleared here.
    void SetUp() override { WorkerProbe::instance().reset(); }
    void TearDown() override
    {
        // Opening first releases any worker still held. Without it, joinAll would wait the full 10
        // seconds and fail the test.
        WorkerProbe::instance().open();
        EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
    }

    // Lists the cameras with these numbers.
    void listCameras(std::initializer_list<int> numbers, quint32 foundBy)
    {
        // insertOrUpdate lets a test list the same numbers again after clearing or changing the
        // list, as the cleared-list test does.
        for (const int number : numbers)
            m_cameras.insertOrUpdate(batch_test::listedCamera(number, foundBy));
    }

    // A camera settings file with a row per number: name "Cam N", the password "wrong"
    // for the numbers in wrongLogin, and a new static address in 10.9.0.0/24 for the
    // numbers in moves (the others keep their addressing).
    QString settingsFile(std::initializer_list<int> numbers, QList<int> wrongLogin = {},
                         const QMap<int, QString>& moves = {})
    {
        QList<CameraRecord> rows;
        for (const int number : numbers) {
            // Each row starts from the same listed record as the camera with that number, so row
            // and camera share a MAC. foundBy 0 because a settings row is not found on the
            // network.
            CameraRecord row = batch_test::listedCamera(number, 0);
            row.setCameraName(QStringLiteral("Cam %1").arg(number));
            if (wrongLogin.contains(number))
                row.credentials.setPassword(QStringLiteral("wrong"));
            if (moves.contains(number)) {
                row.setIpAddress(moves.value(number));
                row.network.addressType = discovery::NetworkBlock::kAddressTypeStatic;
                row.network.subnetMask.assign("255.255.255.0");
                row.network.gateway.assign("10.9.0.1");
            }
            rows.append(row);
        }
        // The same path on every call, so a later call overwrites the earlier file.
        const QString path = m_folder.filePath(QStringLiteral("settings.csv"));
        // EXPECT rather than ASSERT, because an ASSERT cannot end a helper that returns a value.
        EXPECT_TRUE(batch::saveCameraSettingsFile(path, rows).file.written);
        return path;
    }

    // A job over the fixture's list whose progress and end are recorded. The PC is at 10.9.0.10/24;
    // only the address in m_answering answers a probe.
    std::unique_ptr<MassDeploymentJob> makeJob(const BatchEngine::Workers& workers)
    {
        platform::NetworkAdapter pc;
        pc.ipAddress = QStringLiteral("10.9.0.10");
        pc.subnetMask = QStringLiteral("255.255.255.0");
        auto job = std::make_unique<MassDeploymentJob>(
            BatchEngine::Environment{
                .cameras = m_cameras,
                .texts = m_texts,
                .startUpnpSearch = [](int) { return std::unique_ptr<discovery::CUPnPSearch>(); },
                .retireUpnpSearch = [](std::unique_ptr<discovery::CUPnPSearch>) {},
                .workers = workers},
            batch::PlanNetwork{.adapters = [pc] { return QList<platform::NetworkAdapter>{pc}; },
                               .probe =
                                   [answering = m_answering](const QString& address) {
                                       // m_answering is copied when the job is made, so changing
                                       // it afterwards does not change what this job's probe
                                       // answers.
                                       return address == answering;
                                   }});
        // Progress calls are collected for the phase checks. The finished count is what runToEnd
        // and pumpUntil wait on.
        job->setListener({
            .progress =
                [this](const QString& text, int current, int total) {
                    m_progress.append({text, current, total});
                },
            .finished = [this] { ++m_finished; },
        });
        return job;
    }

    bool runToEnd(MassDeploymentJob& job, BatchEngine::Mode mode)
    {
        // Does not pump when start refuses. Otherwise it pumps until finished fires, with a limit
        // of 20000.
        return job.start(mode) && batch_test::pumpUntil([this] { return m_finished > 0; }, 20000);
    }

    // The camera must be listed, since the lookup result is dereferenced without a check.
    const CameraRecord& stored(int number) { return *m_cameras.Lookup(macNumber(number)); }

    struct Progress
    {
        QString text;
        int current;
        int total;
    };

    int m_argc = 0;
    // m_argc is declared first, so it exists before the application is built with a reference to
    // it. The application lets the tests pump Qt events.
    QCoreApplication m_application{m_argc, nullptr};
    // The one address the probe answers. A row moved to it is planned as a conflict.
    QString m_answering = QStringLiteral("10.9.0.99");
    QTemporaryDir m_folder;
    base::TextLookup m_texts; // no language file: the built-in texts
    discovery::CameraList m_cameras;
    QList<Progress> m_progress;
    // Each test expects exactly one finished call per run.
    int m_finished = 0;
};

} // namespace

TEST_F(MassDeploymentJobTest, ConfiguresTheListedCamerasInWavesOfFive)
{
    listCameras({1, 2, 3, 4, 5, 6, 7}, CameraRecord::kByMulticast);
    const auto job = makeJob(kQuickWorkers);
    // Camera 9 is not listed: it is shown but not configured.
    ASSERT_EQ(job->importFile(settingsFile({1, 2, 3, 4, 5, 6, 7, 9})).code,
              batch::CameraSettingsReadCode::Ok);
    ASSERT_EQ(job->rows().size(), 8);
    EXPECT_FALSE(job->rows().at(7).active);

    ASSERT_TRUE(runToEnd(*job, BatchEngine::Mode::Configure));
    EXPECT_FALSE(job->isRunning());
    EXPECT_EQ(m_finished, 1);

    // Cameras 6 and 7 start only once the whole first wave has ended.
    EXPECT_EQ(WorkerProbe::instance().peak(), 5);
    const QStringList events = WorkerProbe::instance().events();
    // Starts at -1, so every found index is larger.
    qsizetype lastEndOfFirstWave = -1;
    for (int number = 1; number <= 5; ++number)
        lastEndOfFirstWave = std::max(lastEndOfFirstWave,
                                      events.indexOf(QStringLiteral("end ") + macNumber(number)));
    for (const int number : {6, 7})
        EXPECT_GT(events.indexOf(QStringLiteral("start ") + macNumber(number)), lastEndOfFirstWave)
            << number;

    // Each worker renamed its copy of the record; the copies were stored back.
    const QList<batch::BatchResultRow> rows = job->resultRows();
    ASSERT_EQ(rows.size(), 8);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(rows.at(i).succeeded) << i;
        EXPECT_EQ(rows.at(i).cameraName, QStringLiteral("Cam %1").arg(i + 1));
        EXPECT_FALSE(stored(i + 1).busy);
    }
    EXPECT_FALSE(rows.at(7).succeeded);
    // The state text for a row with no camera record behind it.
    EXPECT_EQ(rows.at(7).state, batch::batchStateText(nullptr, m_texts));
    EXPECT_TRUE(job->allSucceeded()) << "a row of an unlisted camera does not count";
    // handOver gives back every row, including the unlisted camera's, so it holds eight.
    EXPECT_EQ(job->handOver().size(), 8);

    // The phases reported in order, always against the seven cameras taken.
    ASSERT_FALSE(m_progress.isEmpty());
    EXPECT_TRUE(m_progress.first().text.startsWith(u"Set camera IP"));
    // The last report is the configure phase, with all seven listed cameras done.
    EXPECT_EQ(m_progress.last().text, QStringLiteral("Configurate camera - 7/7"));
    EXPECT_TRUE(std::any_of(m_progress.cbegin(), m_progress.cend(), [](const Progress& p) {
        return p.text.startsWith(u"Research camera");
    }));
    for (const Progress& p : m_progress) {
        // The total is 7, not the 8 rows, because the unlisted row is never taken.
        EXPECT_EQ(p.total, 7);
        EXPECT_LE(p.current, 7);
    }
}

TEST_F(MassDeploymentJobTest, SavesTheSitesOfTheCamerasThatSucceededOnly)
{
    listCameras({1, 2, 3}, CameraRecord::kByMulticast);
    const auto job = makeJob(kQuickWorkers);
    // Camera 2 gets the wrong password, so its set-IP step fails and its configuration never runs.
    job->importFile(settingsFile({1, 2, 3}, {2}));
    ASSERT_TRUE(runToEnd(*job, BatchEngine::Mode::Configure));
    EXPECT_EQ(stored(2).result, result::kWrongUserId);
    EXPECT_FALSE(job->allSucceeded());

    // Both site formats are checked: ".csv" for the list and ".xml" for the file.
    for (const char* suffix : {".csv", ".xml"}) {
        SCOPED_TRACE(suffix);
        const QString path = m_folder.filePath(QStringLiteral("sites") + QLatin1String(suffix));
        const base::FileWriteOutcome written = job->saveSites(path);
        ASSERT_TRUE(written.written) << written.errorText.toStdString();
        // Cameras 1 and 3 were renamed by their configuration; camera 2 kept its name.
        const QString text = fileText(path);
        EXPECT_TRUE(text.contains(u"Cam 1"));
        EXPECT_TRUE(text.contains(u"Cam 3"));
        // No entry written as "As found" appears in either format.
        EXPECT_FALSE(text.contains(u"As found"));
    }
}

// A chosen format decides the file whatever the name ends with; its extension is added
// when the name lacks it.
TEST_F(MassDeploymentJobTest, SavesTheSitesInTheChosenFormat)
{
    using Format = batch::MassDeploymentJob::SitesFormat;
    listCameras({1}, CameraRecord::kByMulticast);
    const auto job = makeJob(kQuickWorkers);
    job->importFile(settingsFile({1}, {}));
    ASSERT_TRUE(runToEnd(*job, BatchEngine::Mode::Configure));
    // chosen is the name passed in, format the format asked for, and written the file name
    // expected on disk.
    struct Case
    {
        const char* chosen;
        Format format;
        const char* written;
    };
    const Case cases[] = {
        {"list", Format::SiteList, "list.csv"},
        {"file", Format::SiteFile, "file.xml"},
        {"both.csv", Format::SiteFile, "both.csv.xml"},
        {"both.xml", Format::SiteList, "both.xml.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const base::FileWriteOutcome written =
            job->saveSites(m_folder.filePath(QString::fromLatin1(c.chosen)), c.format);
        ASSERT_TRUE(written.written) << written.errorText.toStdString();
        // No file is written under the chosen name itself when its extension is added.
        EXPECT_FALSE(QFile::exists(m_folder.filePath(QString::fromLatin1(c.chosen))));
        const QString text = fileText(m_folder.filePath(QString::fromLatin1(c.written)));
        EXPECT_TRUE(text.contains(u"Cam 1"));
        // A site file is XML and starts with "<". A site list does not.
        EXPECT_EQ(text.startsWith(u"<"), c.format == Format::SiteFile)
            << text.left(40).toStdString();
    }
}

TEST_F(MassDeploymentJobTest, CameraClearedFromTheListDuringAStepDropsOut)
{
    struct Case
    {
        const char* step;
        BatchEngine::Mode mode;
        quint32 foundBy;
        BatchEngine::Workers workers;
    };
    // Only the held worker reports to the probe.
    const BatchEngine::Workers quiet{.setIp = &succeed,
                                     .waitForCamera = &succeed,
                                     .configure = &succeed,
                                     .paramConfigure = &succeed,
                                     .firmware = batch_test::withoutProgress(&succeed)};
    BatchEngine::Workers setIpHeld = quiet, waitHeld = quiet, configureHeld = quiet,
                         firmwareHeld = quiet;
    setIpHeld.setIp = &heldSucceed;
    waitHeld.waitForCamera = &heldSucceed;
    configureHeld.configure = &heldSucceed;
    firmwareHeld.firmware = batch_test::withoutProgress(&heldSucceed);
    const Case cases[] = {
        {"set IP", BatchEngine::Mode::Configure, CameraRecord::kByMulticast, setIpHeld},
        {"wait for the camera", BatchEngine::Mode::Configure, CameraRecord::kByMulticast, waitHeld},
        {"configure", BatchEngine::Mode::Configure, CameraRecord::kByMulticast, configureHeld},
        {"firmware upload", BatchEngine::Mode::Upgrade, CameraRecord::kByUpnp, firmwareHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // These resets are needed per case: SetUp runs once for the whole test, not once per loop
        // pass.
        WorkerProbe::instance().reset();
        m_finished = 0;
        listCameras({1, 2}, c.foundBy);
        const auto job = makeJob(c.workers);
        job->importFile(settingsFile({1, 2}));
        ASSERT_TRUE(job->start(c.mode));
        // Both cameras must be held inside the chosen step before the list is cleared.
        ASSERT_TRUE(batch_test::pumpUntil([] { return WorkerProbe::instance().running() == 2; }));

        // The list is cleared while each worker still works on its own copy of its camera.
        m_cameras.clear();
        WorkerProbe::instance().open();
        ASSERT_TRUE(batch_test::pumpUntil([this] { return m_finished > 0; }));

        for (const batch::BatchResultRow& row : job->resultRows()) {
            // Every row fails and shows the no-camera state, since neither camera is listed any
            // more when its step ends.
            EXPECT_FALSE(row.succeeded);
            EXPECT_EQ(row.state, batch::batchStateText(nullptr, m_texts));
        }
        EXPECT_FALSE(job->allSucceeded());
        // The workers' copies went back: a camera found again is no longer held busy.
        listCameras({1, 2}, c.foundBy);
        EXPECT_FALSE(stored(1).busy);
        EXPECT_FALSE(stored(2).busy);
        // Cleared again so the next case starts with an empty list.
        m_cameras.clear();
    }
}

TEST_F(MassDeploymentJobTest, CancelEndsTheRunAtOnceAndKeepsFinishedResults)
{
    listCameras({1, 2, 3, 4, 5, 6, 7}, CameraRecord::kByMulticast);
    BatchEngine::Workers workers = kQuickWorkers;
    // Every camera except 2 holds in set-IP, so a wave stays running until the test opens the
    // probe.
    workers.setIp = &heldSetIp;
    const auto job = makeJob(workers);
    job->importFile(settingsFile({1, 2, 3, 4, 5, 6, 7}, {2}));
    ASSERT_TRUE(job->start(BatchEngine::Mode::Configure));
    // Camera 2 has failed; the engine has not looked at it yet (it looks once a second).
    ASSERT_TRUE(batch_test::pumpUntil([] {
        // Five calls with four still running means the first wave of five has started and camera 2
        // has already returned.
        return WorkerProbe::instance().calls() == 5 && WorkerProbe::instance().running() == 4;
    }));

    QElapsedTimer elapsed;
    elapsed.start();
    job->cancel();
    // cancel must return without waiting for the four held workers.
    EXPECT_LT(elapsed.elapsed(), 1000) << "cancel waited for a worker";
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(job->isRunning());
    // The held workers are left to the ThreadReaper rather than joined by cancel.
    EXPECT_GE(base::ThreadReaper::instance().pending(), 4);

    EXPECT_EQ(stored(2).result, result::kWrongUserId);
    for (const int number : {1, 3, 4, 5}) {
        // The cancelled cameras of the first wave are marked CONFIG_ERROR and released from busy.
        EXPECT_EQ(stored(number).result, result::CONFIG_ERROR) << number;
        EXPECT_FALSE(stored(number).busy) << number;
    }
    for (const int number : {6, 7})
        EXPECT_EQ(stored(number).result, result::kWaitingForSetIp) << number;

    // The abandoned workers end on their own copies; no further step starts.
    WorkerProbe::instance().open();
    EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
    // 1500 ms is longer than the engine's one-second look, so any step that would still start has
    // had time to do so.
    base::PumpMessages(1500);
    EXPECT_EQ(WorkerProbe::instance().calls(), 5);
    // Camera 1's worker ends with success on its own copy, but the stored result stays
    // CONFIG_ERROR: the copy is not stored back after a cancel.
    EXPECT_EQ(stored(1).result, result::CONFIG_ERROR);
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(job->allSucceeded());
}

// Rows in conflict are not run: their cameras end with their own state and the problems as
// cause, and the retry file holds them, as the file gave them, with the rows that failed
// and those of cameras that are not listed.
TEST_F(MassDeploymentJobTest, RowsInConflictAreNotRunAndAreRetriedWithTheFailedOnes)
{
    listCameras({1, 2, 3, 4, 5}, CameraRecord::kByMulticast);
    const auto job = makeJob(kQuickWorkers);
    // 1 and 2 would share an address, a device answers at 3's, 5 cannot log in and 9 is
    // not listed.
    const QString file = settingsFile({1, 2, 3, 4, 5, 9}, {5},
                                      {{1, QStringLiteral("10.9.0.150")},
                                       {2, QStringLiteral("10.9.0.150")},
                                       {3, m_answering},
                                       {4, QStringLiteral("10.9.0.154")}});
    ASSERT_EQ(job->importFile(file).code, batch::CameraSettingsReadCode::Ok);
    // Four problem rows: rows 1 and 2, which share a target; row 3, whose target answers; and row
    // 9, whose camera is not listed. Row 5's bad password is not a plan problem.
    EXPECT_EQ(job->makePlan(BatchEngine::Mode::Configure).problemRows(), 4);

    ASSERT_TRUE(runToEnd(*job, BatchEngine::Mode::Configure));

    // Only cameras 4 and 5 start. They are sorted because the order in which the two threads start
    // is not fixed.
    QStringList started = WorkerProbe::instance().events().filter(QStringLiteral("start "));
    started.sort();
    EXPECT_EQ(started, (QStringList{QStringLiteral("start ") + macNumber(4),
                                    QStringLiteral("start ") + macNumber(5)}));
    const std::pair<int, QString> causes[] = {
        {1, QStringLiteral("Same new address as row 2")},
        {2, QStringLiteral("Same new address as row 1")},
        {3, QStringLiteral("Another device answers at 10.9.0.99")}};
    const QList<batch::BatchResultRow> results = job->resultRows();
    ASSERT_EQ(results.size(), 6);
    for (const auto& [number, cause] : causes) {
        EXPECT_EQ(stored(number).result, result::kPlanConflict) << number;
        EXPECT_EQ(stored(number).errorDetail, cause) << number;
        // Result rows follow file order, so camera N is at index N - 1.
        EXPECT_EQ(results.at(number - 1).state, QStringLiteral("Not run: settings conflict"));
    }
    EXPECT_EQ(stored(4).result, result::CONNECTION_SUCCESS);
    EXPECT_EQ(stored(5).result, result::kWrongUserId);
    EXPECT_FALSE(job->allSucceeded());

    const QString retry = m_folder.filePath(QStringLiteral("retry.csv"));
    ASSERT_TRUE(job->saveRetryFile(retry).file.written);
    const batch::CameraSettingsReadResult given = batch::loadCameraSettingsFile(file);
    const batch::CameraSettingsReadResult retried = batch::loadCameraSettingsFile(retry);
    EXPECT_EQ(retried.headerColumns, given.headerColumns);
    // Indices 0–2 are the conflict rows, 4 is camera 5's failed login and 5 is the unlisted camera
    // 9. Only camera 4's row (index 3) is left out, and rows come back as loaded from the given
    // file.
    EXPECT_EQ(retried.rows,
              (QList<batch::CameraSettingsRow>{given.rows[0], given.rows[1], given.rows[2],
                                               given.rows[4], given.rows[5]}));
}

TEST_F(MassDeploymentJobTest, UploadsReportTheirProgressPerCameraUntilTheyEnd)
{
    listCameras({1, 2}, CameraRecord::kByUpnp);
    BatchEngine::Workers workers = kQuickWorkers;
    // steppedUpload replaces the firmware worker, so each upload stops at 30 percent until the
    // probe opens.
    workers.firmware = &steppedUpload;
    const auto job = makeJob(workers);
    QStringList events;
    // The upload events and the end; this test follows no progress text.
    job->setListener({
        .uploadProgress =
            [&events](const QString& mac, int percent) {
                events << QStringLiteral("%1 %2").arg(mac).arg(percent);
            },
        .uploadEnded = [&events](const QString& mac) { events << mac + QStringLiteral(" ended"); },
        .finished = [this] { ++m_finished; },
    });
    job->importFile(settingsFile({1, 2}));
    ASSERT_TRUE(job->start(BatchEngine::Mode::Upgrade));

    // Two events means both uploads have reported 30 percent and are now held.
    ASSERT_TRUE(batch_test::pumpUntil([&events] { return events.size() == 2; }));
    // Compared as a set, because the two uploads report in either order.
    EXPECT_EQ(QSet<QString>(events.begin(), events.end()),
              (QSet<QString>{macNumber(1) + QStringLiteral(" 30"),
                             macNumber(2) + QStringLiteral(" 30")}));
    EXPECT_EQ(job->progressText(), QStringLiteral("Upgrade firmware - 1/2 (30%)"));

    WorkerProbe::instance().open();
    ASSERT_TRUE(batch_test::pumpUntil([this] { return m_finished > 0; }));
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        QStringList ofCamera = events;
        // Keeps only this camera's events, in the order they arrived, so 30, 100 and "ended" must
        // come in that order.
        ofCamera.removeIf(
            [number](const QString& event) { return !event.startsWith(macNumber(number)); });
        const QString mac = macNumber(number);
        EXPECT_EQ(ofCamera, (QStringList{mac + QStringLiteral(" 30"), mac + QStringLiteral(" 100"),
                                         mac + QStringLiteral(" ended")}));
    }
    // Once the run has ended, the progress text carries no upload percentage.
    EXPECT_FALSE(job->progressText().contains(u'%')) << job->progressText().toStdString();
}
