// The Mass Deployment jobs with their real workers against simulated cameras: the export
// job reads a fleet larger than its reader pool, the deployment job moves and renames
// cameras and saves their sites. Runs in the PC namespace of a lab with adapter pc0
// 10.9.0.10/24 on "lan"; the fleet is batch-jobs-fleet.json (login admin/kelpo).
#include "base/PumpMessages.h"
#include "base/TextLookup.h"
#include "base/ThreadReaper.h"
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "batch/ExportSettingsJob.h"
#include "batch/MassDeploymentJob.h"
#include "camera/CameraList.h"
#include "discovery/CMulticastSearch.h"
#include "discovery/CUPnPSearch.h"
#include "platform/NetworkAdapters.h"
#include "platform/ReachabilityProbe.h"
#include "support/CamsimOutput.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

using discovery::CameraRecord;
namespace column = batch::column;

namespace {

// SetUp waits for exactly this many cameras, and the export test expects this many rows, so it has
// to match the simulated fleet.
constexpr int kFleetSize = 7;

// Zero-padded to two digits, so camera 6 is "00:1A:2B:3C:7A:06". The export test reverses this by
// reading the last two characters.
QString cameraMac(int number)
{
    return QStringLiteral("00:1A:2B:3C:7A:%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The simulator's own name for camera n, used to read that camera's state.
QByteArray simulatorName(int number)
{
    return QByteArray("j") + QByteArray::number(number);
}

// Pumps messages in 50 ms steps until done() holds or the time runs out. done() is checked once
// more on return so a condition met during the last pump still counts.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs)
        base::PumpMessages(50);
    return done();
}

class BatchJobsE2eTest : public ::testing::Test
{
protected:
    // The fleet as the multicast search lists it.
    void SetUp() override
    {
        // Uses the real adapter list. The wait accepts exactly kFleetSize cameras, so a missing or
        // extra camera fails SetUp after 8 s.
        discovery::CMulticastSearch search(&platform::enumerateNetworkAdapters);
        search.setBrands({QStringLiteral("talvenor")});
        search.start();
        ASSERT_TRUE(pumpUntil([&search] { return search.count() == kFleetSize; }, 8000));
        // Every found record is copied into m_cameras, which both jobs take as their camera list.
        for (int i = 0; i < search.count(); ++i) {
            CameraRecord camera;
            search.getCamera(i, camera);
            m_cameras.insertOrUpdate(camera);
        }
    }
    void TearDown() override
    {
        // Every worker thread the jobs started must be joined within 30 s, so none outlives its
        // test.
        EXPECT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(30)));
    }

    // Declared before m_application because members are built in declaration order and
    // QCoreApplication keeps a reference to argc.
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    QTemporaryDir m_folder;
    discovery::CameraList m_cameras;
};

} // namespace

TEST_F(BatchJobsE2eTest, ExportJobReadsTheWholeFleetIntoTheFile)
{
    batch::ExportSettingsJob job(m_cameras);
    bool finished = false;
    job.setListener({.finished = [&finished] { finished = true; }});
    // start() returns the number of cameras it queued, which is the whole list here.
    ASSERT_EQ(job.start(), kFleetSize);
    ASSERT_TRUE(pumpUntil([&finished] { return finished; }, 60000));
    EXPECT_EQ(job.done(), kFleetSize);

    const QString path = m_folder.filePath(QStringLiteral("export.csv"));
    // The check goes through the written file, so the CSV writer and loader are tested along with
    // the job.
    ASSERT_TRUE(job.save(path).file.written);
    const QList<batch::CameraSettingsRow> rows = batch::loadCameraSettingsFile(path).rows;
    ASSERT_EQ(rows.size(), kFleetSize);
    for (const batch::CameraSettingsRow& row : rows) {
        // The camera number comes from the last two MAC characters and is checked against
        // cameraMac() before its simulator state is read.
        const int number = row[column::Mac].right(2).toInt();
        SCOPED_TRACE(number);
        ASSERT_EQ(row[column::Mac], cameraMac(number));
        const QJsonObject state = testing_support::camsimState(simulatorName(number).constData());
        const QJsonObject stream1 = state.value(QStringLiteral("channels")).toArray()[0].toObject();
        EXPECT_EQ(row[column::Username], QStringLiteral("admin"));
        EXPECT_EQ(row[column::Ip], state.value(QStringLiteral("address"))
                                       .toObject()
                                       .value(QStringLiteral("ip"))
                                       .toString());
        // Every camera is expected with network type "0".
        EXPECT_EQ(row[column::NetworkType], QStringLiteral("0"));
        EXPECT_EQ(row[column::Stream1 + column::VideoCodec],
                  stream1.value(QStringLiteral("video.format.codecType")).toString());
        EXPECT_EQ(row[column::Stream1 + column::Resolution], QStringLiteral("1920x1080"));
        // Camera 6 streams at a fixed quality (50, written as 5), the others at a bit rate.
        EXPECT_EQ(row[column::Stream1 + column::Quality],
                  number == 6 ? QStringLiteral("5") : QString());
        EXPECT_EQ(row[column::Stream1 + column::Bitrate],
                  number == 6 ? QString() : QStringLiteral("4096"));
    }
}

TEST_F(BatchJobsE2eTest, DeploymentJobMovesAndRenamesCamerasAndSavesTheirSites)
{
    // Cameras 1 to 3 get a static address at 10.9.0.16x and the name "Bay x".
    QList<CameraRecord> settings;
    for (int number = 1; number <= 3; ++number) {
        // Dereferenced without a check; cameras 1 to 3 must be among those SetUp found.
        CameraRecord row = *m_cameras.Lookup(cameraMac(number));
        row.setCameraName(QStringLiteral("Bay %1").arg(number));
        row.credentials.setUserName(QStringLiteral("admin"));
        row.credentials.setPassword(QStringLiteral("kelpo"));
        row.setIpAddress(QStringLiteral("10.9.0.16%1").arg(number));
        row.network.addressType = discovery::NetworkBlock::kAddressTypeStatic;
        row.network.subnetMask.assign("255.255.255.0");
        row.network.gateway.assign("10.9.0.1");
        settings.append(row);
    }
    const QString file = m_folder.filePath(QStringLiteral("deploy.csv"));
    ASSERT_TRUE(batch::saveCameraSettingsFile(file, settings).file.written);

    const base::TextLookup texts;
    // The UPnP search factory returns no search and the retire hook discards it, so this run works
    // without UPnP. Reachability uses probeReachable on the given address.
    batch::MassDeploymentJob job(
        {.cameras = m_cameras,
         .texts = texts,
         .startUpnpSearch = [](int) { return std::unique_ptr<discovery::CUPnPSearch>(); },
         .retireUpnpSearch = [](std::unique_ptr<discovery::CUPnPSearch>) {}},
        {.adapters = &platform::enumerateNetworkAdapters,
         .probe = [](const QString& address) { return platform::probeReachable(address, 1); }});
    bool finished = false;
    job.setListener({.finished = [&finished] { finished = true; }});
    // The job takes its rows from the file just written, not from the list above.
    ASSERT_EQ(job.importFile(file).code, batch::CameraSettingsReadCode::Ok);
    ASSERT_TRUE(job.start(batch::BatchEngine::Mode::Configure));
    ASSERT_TRUE(pumpUntil([&finished] { return finished; }, 120000));

    // Result rows follow the order of the file, so row n - 1 belongs to camera n.
    EXPECT_TRUE(job.allSucceeded());
    const QList<batch::BatchResultRow> rows = job.resultRows();
    ASSERT_EQ(rows.size(), 3);
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        const batch::BatchResultRow& row = rows.at(number - 1);
        EXPECT_TRUE(row.succeeded);
        EXPECT_EQ(row.ipAddress, QStringLiteral("10.9.0.16%1").arg(number));
        EXPECT_EQ(row.cameraName, QStringLiteral("Bay %1").arg(number));
        const QJsonObject state = testing_support::camsimState(simulatorName(number).constData());
        // The simulator state shows the device itself changed, not just the job's result row.
        EXPECT_EQ(state.value(QStringLiteral("address"))
                      .toObject()
                      .value(QStringLiteral("ip"))
                      .toString(),
                  QStringLiteral("10.9.0.16%1").arg(number));
        EXPECT_EQ(state.value(QStringLiteral("cameraName")).toString(),
                  QStringLiteral("Bay %1").arg(number));
    }

    const QString sites = m_folder.filePath(QStringLiteral("sites.xml"));
    // The sites file has to mention each moved camera's MAC.
    ASSERT_TRUE(job.saveSites(sites).written);
    QFile written(sites);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    for (int number = 1; number <= 3; ++number)
        EXPECT_TRUE(xml.contains(cameraMac(number).toLatin1())) << number;
}
