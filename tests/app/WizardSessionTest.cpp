// The session's contract with a front end: one flow at a time, the camera of a flow fixed
// while it runs, and an exit during a long wait that ends promptly with every worker
// joined. The cameras here are loopback listeners that never answer, so every HTTP check
// waits for its 30 s time-out unless something ends it.
#include "app/session/WizardSession.h"

#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "base/ThreadReaper.h"
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "support/SessionFixture.h"
#include "support/SilentCamera.h"

#include <gtest/gtest.h>
#include <mutex>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>

namespace {

using discovery::CameraRecord;

CameraRecord upnpCamera(const QString& mac, quint16 httpPort)
{
    return testing_support::CameraBuilder()
        .mac(mac)
        .model("TC-2000")
        .foundBy(CameraRecord::kByUpnp)
        .ip(QStringLiteral("127.0.0.1"))
        .http(httpPort);
}

// A batch worker that takes as long as a camera that never answers, unless stopped.
int stalledWorker(CameraRecord* camera)
{
    base::sleepUnlessStopped(std::chrono::seconds(30));
    camera->result = base::result::CONNECTION_TIMEOUT;
    return 0;
}

const batch::BatchEngine::Workers kStalledWorkers{
    .setIp = &stalledWorker,
    .waitForCamera = &stalledWorker,
    .configure = &stalledWorker,
    .paramConfigure = &stalledWorker,
    .firmware = [](CameraRecord* camera, const http::TransferProgressHandler&) {
        return stalledWorker(camera);
    }};

const QString kMacA = QStringLiteral("00:11:22:33:44:0A");
const QString kMacB = QStringLiteral("00:11:22:33:44:0B");
const QString kAnswering = QStringLiteral("127.0.0.50"); // the one address the probe answers

class WizardSessionTest : public ::testing::Test
{
protected:
    WizardSessionTest()
    {
        m_session.application().setWizardMode(app::WizardMode::Professional);
        QObject::connect(&m_session, &app::WizardSession::busyChanged,
                         [this](bool busy) { m_busySignals.append(busy); });
        m_session.controller().cameras().insertOrUpdate(upnpCamera(kMacA, m_cameraA.port()));
        m_session.controller().cameras().insertOrUpdate(upnpCamera(kMacB, m_cameraB.port()));
    }
    ~WizardSessionTest() override { base::clearStopRequest(); }

    // Runs action on the event loop after delayMs, while a flow is waiting.
    void during(int delayMs, std::function<void()> action)
    {
        QTimer::singleShot(delayMs, &m_session, std::move(action));
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    QTemporaryDir m_documents;
    std::mutex m_probeLock;
    QStringList m_probed;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.batchWorkers = kStalledWorkers,
                                .recorderPlatform = recorder::RecorderPlatform{
                                    .documentsFolder = [this] { return m_documents.path(); },
                                    .isRunning = [](const QString&) { return false; },
                                    .open = [](const QString&, const QString&) { return true; }},
                                .addressProbe = [this](const QString& address) {
                                    const std::lock_guard guard(m_probeLock);
                                    m_probed.append(address);
                                    return address == kAnswering;
                                }})};
    testing_support::SilentCamera m_cameraA;
    testing_support::SilentCamera m_cameraB;
    QList<bool> m_busySignals;
};

} // namespace

// Each wait names its step in the user's language; it ends before a popup shows and when
// its flow ends, also when an exit cuts the flow short.
TEST_F(WizardSessionTest, AWaitNamesItsStepAndEndsBeforePopupsAndWithItsFlow)
{
    QStringList waits;
    QObject::connect(&m_session, &app::WizardSession::waitingChanged, [&](bool waiting) {
        waits.append(
            waiting ? QStringLiteral("waits: %1").arg(m_session.waitingStepText())
                    : QStringLiteral("ends after %1 popups").arg(m_fixture.popups.shown.size()));
    });
    m_session.controller().setWaiting(app::WaitingStep::ReadingSettings);
    m_session.controller().setWaitingStep(app::WaitingStep::WaitingForCamera);
    m_session.controller().showMessage(QStringLiteral("NoSuchKey"), QStringLiteral("It failed."));
    EXPECT_EQ(m_fixture.popups.shown, QStringList{QStringLiteral("It failed.")});
    EXPECT_FALSE(m_session.isWaiting());

    during(300, [this] { m_session.requestExit(); });
    m_session.searchNext(kMacA);
    EXPECT_FALSE(m_session.isWaiting());
    EXPECT_EQ(waits, (QStringList{QStringLiteral("waits: Reading the camera's settings..."),
                                  QStringLiteral("ends after 0 popups"),
                                  QStringLiteral("waits: Checking the login of 127.0.0.1..."),
                                  QStringLiteral("ends after 1 popups")}));
    EXPECT_EQ(m_session.waitingStepText(), QStringLiteral("Checking the login of 127.0.0.1..."));
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
}

// While Next waits on camera A, a click on camera B, a second Next and a new search are
// all refused; the list stays as it was and only camera A is ever contacted. An exit
// then ends the wait within two seconds, asks the user nothing, and leaves no worker.
TEST_F(WizardSessionTest, FlowRefusesSecondFlowsKeepsItsCameraAndEndsOnExit)
{
    QList<int> refusals;
    bool busyDuringWait = false;
    during(300, [&] {
        busyDuringWait = m_session.isBusy();
        refusals = {m_session.selectCamera(kMacB), m_session.searchNext(kMacB),
                    m_session.search(1000), m_session.chooseMode(app::WizardMode::Simple),
                    m_session.networkNext(app::NetworkPageFlow::Choice::Dhcp)};
    });
    QElapsedTimer sinceExit;
    during(600, [&] {
        sinceExit.start();
        m_session.requestExit();
    });

    m_session.searchNext(kMacA);
    const qint64 unwoundMs = sinceExit.elapsed();
    ASSERT_TRUE(sinceExit.isValid()) << "the flow ended before the exit";
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    const qint64 endedMs = sinceExit.elapsed();

    EXPECT_TRUE(busyDuringWait);
    const int busy = base::result::kBusy;
    EXPECT_EQ(refusals, (QList<int>{busy, busy, busy, busy, busy}));
    EXPECT_EQ(m_session.controller().selectedMac(), kMacA);
    EXPECT_EQ(m_session.controller().cameras().count(), 2) << "the refused search cleared nothing";
    EXPECT_TRUE(m_cameraA.wasContacted());
    EXPECT_FALSE(m_cameraB.wasContacted());

    EXPECT_LT(unwoundMs, 2000);
    EXPECT_LT(endedMs, 2000);
    EXPECT_EQ(base::ThreadReaper::instance().pending(), 0);
    EXPECT_EQ(m_busySignals, (QList<bool>{true, false}));
    EXPECT_FALSE(m_session.isBusy());
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
    EXPECT_EQ(m_fixture.login.asked, 0);
    EXPECT_EQ(m_session.selectCamera(kMacB), busy) << "no flow starts after an exit";
}

// Mass Deployment leads to the batch page without a search: the listed cameras stay.
TEST_F(WizardSessionTest, ChoosingMassDeploymentShowsTheBatchPageWithoutSearching)
{
    QList<app::PageId> pages;
    QObject::connect(&m_session, &app::WizardSession::pageRequested,
                     [&pages](app::PageId page) { pages.append(page); });
    EXPECT_EQ(m_session.chooseMode(app::WizardMode::MassDeployment),
              base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(pages, QList<app::PageId>{app::PageId::SelectBatch});
    EXPECT_EQ(m_session.controller().mode(), app::WizardMode::MassDeployment);
    EXPECT_TRUE(m_busySignals.isEmpty());
    EXPECT_EQ(m_session.controller().cameras().count(), 2);
}

// Back on a page of either front end leads to the page before it.
TEST_F(WizardSessionTest, BackShowsThePageBeforeThePageLeft)
{
    QList<app::PageId> pages;
    QObject::connect(&m_session, &app::WizardSession::pageRequested,
                     [&pages](app::PageId page) { pages.append(page); });
    const std::pair<app::PageId, app::PageId> cases[] = {
        {app::PageId::Search, app::PageId::SelectMode},
        {app::PageId::Network, app::PageId::Search},
        {app::PageId::StaticIp, app::PageId::Network},
        {app::PageId::ExportCamera, app::PageId::SelectBatch},
        {app::PageId::ImportCamera, app::PageId::SelectBatch},
    };
    for (const auto& [left, expected] : cases) {
        pages.clear();
        m_session.back(left);
        EXPECT_EQ(pages, QList<app::PageId>{expected}) << static_cast<int>(left);
    }
}

TEST_F(WizardSessionTest, StoppingTheSearchKeepsTheCamerasFound)
{
    m_session.controller().searches().StartSearch(0, 0); // collects, sends nothing
    ASSERT_TRUE(m_session.controller().searches().isCollecting());
    m_session.stopSearch();
    EXPECT_FALSE(m_session.controller().searches().isCollecting());
    EXPECT_EQ(m_session.cameras().count(), 2);
}

// Between flows a click selects, and the stored record is whole again after a worker ran
// on its copy (not left busy, so that replies update it).
TEST_F(WizardSessionTest, BetweenFlowsAClickSelectsAndRecordsAreFreeAgain)
{
    EXPECT_EQ(m_session.selectCamera(kMacB), base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(m_session.controller().selectedMac(), kMacB);

    during(200, [&] { m_session.requestExit(); });
    m_session.searchNext(kMacA);
    const std::optional<CameraRecord> a = m_session.camera(kMacA);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->busy);
    EXPECT_EQ(a->credentials.userName.text(), QStringLiteral("admin"));
}

// A Mass Deployment run is one flow from its start to its end: meanwhile nothing else
// starts, and an exit ends it (and its workers) promptly.
TEST_F(WizardSessionTest, MassDeploymentRunIsOneFlowThatAnExitEnds)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cameras.csv"));
    ASSERT_TRUE(
        batch::saveCameraSettingsFile(file, {*m_session.camera(kMacA), *m_session.camera(kMacB)})
            .file.written);
    ASSERT_EQ(m_session.importSettingsFile(file), base::result::CONNECTION_SUCCESS);
    ASSERT_EQ(m_session.massDeployment().rows().size(), 2);

    QList<app::WizardSession::Job> finished;
    QObject::connect(&m_session, &app::WizardSession::jobFinished,
                     [&finished](app::WizardSession::Job job) { finished.append(job); });
    ASSERT_EQ(m_session.startMassDeployment(batch::BatchEngine::Mode::Configure),
              base::result::CONNECTION_SUCCESS);
    EXPECT_TRUE(m_session.isBusy());
    EXPECT_EQ(m_session.startExportSettings(), base::result::kBusy);
    EXPECT_EQ(m_session.importSettingsFile(file), base::result::kBusy);
    EXPECT_EQ(m_session.selectCamera(kMacB), base::result::kBusy);

    base::PumpMessages(300);
    EXPECT_TRUE(m_session.isBusy()) << "the workers still run";
    QElapsedTimer sinceExit;
    sinceExit.start();
    m_session.requestExit();
    EXPECT_EQ(finished, (QList<app::WizardSession::Job>{app::WizardSession::Job::MassDeployment}));
    EXPECT_FALSE(m_session.isBusy());
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    EXPECT_LT(sinceExit.elapsed(), 2000);
    EXPECT_EQ(base::ThreadReaper::instance().pending(), 0);
}

// A search started after the import (the task selection page searches on every showing)
// is stopped when the run starts, so that no reply rewrites a camera being configured.
TEST_F(WizardSessionTest, ARunStopsTheSearches)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cameras.csv"));
    ASSERT_TRUE(batch::saveCameraSettingsFile(file, {*m_session.camera(kMacA)}).file.written);
    ASSERT_EQ(m_session.importSettingsFile(file), base::result::CONNECTION_SUCCESS);
    m_session.controller().searches().StartSearch(0, 0); // collects, sends nothing
    ASSERT_TRUE(m_session.controller().searches().isCollecting());

    ASSERT_EQ(m_session.startMassDeployment(batch::BatchEngine::Mode::Configure),
              base::result::CONNECTION_SUCCESS);
    EXPECT_FALSE(m_session.controller().searches().isCollecting());
    m_session.requestExit();
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
}

// Planning a run is a flow of its own that asks the session's address probe (the one the
// static IP page uses) about every new address; the row whose address answers will not run.
TEST_F(WizardSessionTest, MassDeploymentPlanAsksTheSessionsAddressProbe)
{
    QList<CameraRecord> rows;
    for (const auto& [mac, target] :
         {std::pair(kMacA, kAnswering), std::pair(kMacB, QStringLiteral("127.0.0.51"))}) {
        CameraRecord row = *m_session.camera(mac);
        row.setIpAddress(target);
        row.network.addressType = discovery::NetworkBlock::kAddressTypeStatic;
        row.network.subnetMask.assign("255.0.0.0");
        row.network.gateway.assign("127.0.0.1");
        rows.append(row);
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cameras.csv"));
    ASSERT_TRUE(batch::saveCameraSettingsFile(file, rows).file.written);
    QList<bool> waiting;
    QObject::connect(&m_session, &app::WizardSession::waitingChanged,
                     [&waiting](bool shown) { waiting.append(shown); });
    const auto expectPlanned = [this] {
        m_probed.sort();
        EXPECT_EQ(m_probed, (QStringList{kAnswering, QStringLiteral("127.0.0.51")}));
        const std::optional<batch::DeploymentPlan>& plan = m_session.massDeployment().plan();
        ASSERT_TRUE(plan);
        ASSERT_EQ(plan->rows.size(), 2);
        EXPECT_EQ(plan->rows[0].problems,
                  (QList<batch::PlanFinding>{{batch::PlanProblem::TargetAnswers, kAnswering}}));
        EXPECT_TRUE(plan->rows[1].runs());
    };

    // The import plans the run at once, the page in front showing that it waits.
    ASSERT_EQ(m_session.importSettingsFile(file), base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(waiting, (QList<bool>{true, false}));
    expectPlanned();

    m_probed.clear();
    EXPECT_EQ(m_session.planMassDeployment(batch::BatchEngine::Mode::Configure),
              base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(m_busySignals, (QList<bool>{true, false, true, false}));
    expectPlanned();
}

// A camera settings file that cannot be imported is named in a popup with the reason; the
// list stays empty and nothing is planned.
TEST_F(WizardSessionTest, AnUnreadableImportFileIsReported)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("empty.csv"));
    const QString large = folder.filePath(QStringLiteral("large.csv"));
    const QString missing = folder.filePath(QStringLiteral("missing.csv"));
    testing_support::writeFile(empty, QByteArray());
    QFile largeFile(large);
    ASSERT_TRUE(largeFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(largeFile.resize(batch::kMaxCameraSettingsFileBytes + 1));
    largeFile.close();

    const std::pair<QString, QString> cases[] = {
        {empty, QStringLiteral("It holds no line: a camera settings file starts with the line of "
                               "column names.")},
        {large, QStringLiteral("It is larger than 16 MB, more than any camera settings file.")},
        {missing, QStringLiteral("No such file or directory")},
    };
    for (const auto& [path, reason] : cases) {
        m_fixture.popups.shown.clear();
        EXPECT_EQ(m_session.importSettingsFile(path), base::result::kPending) << path.toStdString();
        EXPECT_EQ(
            m_fixture.popups.shown,
            QStringList{QStringLiteral("The file %1 could not be read.\n%2").arg(path, reason)});
        EXPECT_TRUE(m_session.massDeployment().rows().isEmpty());
        EXPECT_FALSE(m_session.massDeployment().plan());
    }
    EXPECT_TRUE(m_probed.isEmpty());
}

// The hand-over pages reach the browser and the recorder through the session's
// presenters and platform: the web address goes to the URL opener, the camera into the
// recorder's site file in the documents folder.
TEST_F(WizardSessionTest, WebPageAndRecorderHandOverGoThroughTheSession)
{
    EXPECT_TRUE(m_session.openWebPage(kMacA));
    EXPECT_EQ(m_fixture.urls.opened,
              (QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_cameraA.port()))}));
    EXPECT_FALSE(m_session.openWebPage(QStringLiteral("00:00:00:00:00:00")));

    const std::optional<recorder::RecorderExportResult> handed =
        m_session.handOverCamera(kMacA, {});
    ASSERT_TRUE(handed);
    // No recorder is installed here: the site file is written, the start is reported failed.
    EXPECT_EQ(handed->code, recorder::RecorderExportCode::NotStarted);
    EXPECT_TRUE(handed->siteFilePath.startsWith(m_documents.path()));
    EXPECT_TRUE(QFile::exists(handed->siteFilePath));
    EXPECT_FALSE(m_session.isBusy());
}
