// The firmware upload of Mass Deployment against simulated cameras: the check request,
// the multipart upload over HTTP and HTTPS, the camera's reboot into the new firmware and
// the failures. Runs in the PC namespace of a lab with adapter pc0 10.9.0.10/24 on "lan";
// the fleet is firmware-fleet.json. The documents folder is a temporary one (HOME).
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "base/TextLookup.h"
#include "base/ThreadReaper.h"
#include "batch/BatchStateText.h"
#include "batch/CameraSettingsWriter.h"
#include "batch/FirmwareWorker.h"
#include "batch/MassDeploymentJob.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "discovery/CUPnPSearch.h"
#include "platform/DocumentsFolder.h"
#include "platform/NetworkAdapters.h"
#include "support/CameraBuilder.h"
#include "support/CamsimOutput.h"
#include "support/EnvironmentScope.h"
#include "support/LogCapture.h"
#include "support/TestSettingsScope.h"

#include <chrono>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <thread>

using discovery::CameraRecord;
namespace result = base::result;

namespace {

// The enabled flag and port of one web service, handed to CameraBuilder's http() and https().
struct Service
{
    bool enabled;
    int port;
};

// Every camera here is marked as found by UPnP and starts with result CONFIG_ERROR, so a test that
// expects another code shows that the worker wrote it. In the stopped upgrade run the code is
// expected to stay CONFIG_ERROR.
CameraRecord makeCamera(const char* ip, Service http, Service https, const char* password,
                        const QString& image)
{
    CameraRecord camera =
        testing_support::CameraBuilder()
            .currentIp(ip)
            .http(http.port, http.enabled)
            .https(https.port, https.enabled)
            .login("admin", QLatin1StringView(password))
            .model("TRV-8310")
            .foundBy(CameraRecord::kByUpnp)
            .result(result::CONFIG_ERROR); // as the batch engine leaves it before the worker
    // The image the worker uploads; MissingImageSendsNothing passes a file that does not exist, a
    // folder and an empty string here.
    camera.firmwareImagePath = image;
    return camera;
}

CameraRecord httpCamera(const char* ip, const QString& image, const char* password = "admin")
{
    // HTTP on 8080 with HTTPS off, user admin; only the refused-login test passes another
    // password.
    return makeCamera(ip, {true, 8080}, {false, 443}, password, image);
}

// Every HTTP(S) request-log line of one camera, unauthenticated first tries included.
QList<QJsonObject> requestsOf(const char* camera)
{
    QList<QJsonObject> lines = testing_support::camsimRequests(camera);
    // Drops every line whose protocol is neither http nor https, so the lists and checks below see
    // only web requests.
    lines.removeIf([](const QJsonObject& line) {
        const QString protocol = line.value(QStringLiteral("protocol")).toString();
        return protocol != u"http" && protocol != u"https";
    });
    return lines;
}

QString commandOf(const QJsonObject& line)
{
    return line.value(QStringLiteral("command")).toString();
}

// The authenticated requests' paths, in order.
QStringList answeredCommands(const char* camera)
{
    QStringList commands;
    for (const QJsonObject& line : requestsOf(camera)) {
        // Lines noted "not authenticated" are the first tries before the login; skipping them
        // leaves the plain camera with exactly system.cgi and then upgradeFirmware.cgi.
        if (line.value(QStringLiteral("note")).toString() != QLatin1String("not authenticated"))
            commands << commandOf(line);
    }
    return commands;
}

bool anyUploadTo(const char* camera)
{
    for (const QJsonObject& line : requestsOf(camera)) {
        // Any upload counts, whatever its status, so uploads the camera refused are still found.
        if (commandOf(line) == QLatin1String("/cgi-bin/upgradeFirmware.cgi"))
            return true;
    }
    return false;
}

// The last upload the camera accepted (status 200).
QJsonObject acceptedUpload(const char* camera)
{
    QJsonObject accepted;
    for (const QJsonObject& line : requestsOf(camera)) {
        // A later accepted line replaces an earlier one, so the last one wins. The result is an
        // empty object when none was accepted, which the stop tests use to show the camera never
        // took the whole image.
        if (commandOf(line) == QLatin1String("/cgi-bin/upgradeFirmware.cgi") &&
            line.value(QStringLiteral("status")).toInt() == 200)
            accepted = line;
    }
    return accepted;
}

// Waits until the camera has rebooted into the firmware.
bool backWithFirmware(const char* camera, const QString& firmware, int bootCount)
{
    // Polls the simulator every 200 ms for up to 20 s. All three must hold at once, and bootCount
    // must match exactly, so a camera that rebooted a different number of times fails the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const QJsonObject state = testing_support::camsimState(camera);
        const QJsonObject runtime = state.value(QStringLiteral("runtime")).toObject();
        if (state.value(QStringLiteral("firmware")).toString() == firmware &&
            runtime.value(QStringLiteral("online")).toBool() &&
            runtime.value(QStringLiteral("bootCount")).toInt() == bootCount)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

// Keeps events flowing until done holds or the time is up (also once a stop is requested,
// when the pumps of the core return at once).
bool processUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Processes events for up to 50 ms and then sleeps 20 ms, so a condition met by another
        // thread is seen within about 70 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // done() is asked once more, so a condition that became true just at the deadline still
    // counts.
    return done();
}

// A Mass Deployment upgrade of one listed camera with its real firmware worker, recording
// the upload events as "42" and "ended". No search follows the upload.
class UpgradeRun final
{
public:
    // The camera is given the fixed MAC so that camera() and stateText() find it, is written to a
    // settings file and reaches the job only by importing that file. Every model gets the same
    // image, since byModel is empty.
    UpgradeRun(CameraRecord camera, const QString& image, const QString& file)
    {
        camera.header.macAddress.assignTerminated(kMac);
        m_cameras.insertOrUpdate(camera);
        EXPECT_TRUE(batch::saveCameraSettingsFile(file, {camera}).file.written);
        EXPECT_EQ(m_job.importFile(file).code, batch::CameraSettingsReadCode::Ok);
        m_job.setFirmwareImages({.byModel = {}, .defaultImage = image});
        m_job.setListener({
            .uploadProgress = [this](const QString&, int percent) { m_events << percent; },
            .uploadEnded = [this](const QString&) { m_events << kEnded; },
            .finished = [this] { m_finished = true; },
        });
    }

    // The fixed MAC that the constructor gives the camera and that every lookup uses.
    static constexpr char kMac[] = "00:1A:2B:3C:6F:EE";
    // -1 cannot be mistaken for a percentage, so the tests can find the end event among the
    // progress values.
    static constexpr int kEnded = -1;

    batch::MassDeploymentJob& job() { return m_job; }
    // Dereferences the lookup without a check; the constructor inserted this MAC.
    const CameraRecord& camera() { return *m_cameras.Lookup(QString::fromLatin1(kMac)); }
    const QList<int>& events() const { return m_events; }
    bool finished() const { return m_finished; }
    QString stateText() const
    {
        return batch::batchStateText(m_cameras.Lookup(QString::fromLatin1(kMac)), m_texts);
    }

private:
    discovery::CameraList m_cameras;
    base::TextLookup m_texts;
    // m_cameras and m_texts are declared above m_job, so they are built before the job that is
    // made from them. The UPnP starter gives a null search, the adapter list is empty and the
    // probe always answers false, so nothing outside the upload reaches the network.
    batch::MassDeploymentJob m_job{
        {.cameras = m_cameras,
         .texts = m_texts,
         .startUpnpSearch = [](int) { return std::unique_ptr<discovery::CUPnPSearch>(); },
         .retireUpnpSearch = [](std::unique_ptr<discovery::CUPnPSearch>) {}},
        {.adapters = [] { return QList<platform::NetworkAdapter>(); },
         .probe = [](const QString&) { return false; }}};
    QList<int> m_events;
    bool m_finished = false;
};

class FirmwareE2eTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every image, settings file and home folder lives in this temporary folder.
        ASSERT_TRUE(m_folder.isValid());
        useHome(QStringLiteral("home"));
    }
    // requestStop() is called by two tests; clearing it here keeps a stop from reaching the tests
    // that follow.
    void TearDown() override { base::clearStopRequest(); }

    // Points the documents folder into the test's own folder.
    void useHome(const QString& name)
    {
        const QString home = m_folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(home));
        // The name goes through QFile::encodeName, so a home with non-ASCII characters reaches the
        // environment as the file system expects it.
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
        m_documents = home + QStringLiteral("/Documents");
        // Confirms that the documents folder follows HOME, so leftInDocuments() looks where the
        // worker puts its copy of the image.
        ASSERT_EQ(platform::documentsFolder(), m_documents);
    }

    QString writeImage(const QString& name, qsizetype size)
    {
        // Random bytes give each image its own SHA-256. m_imageHash is replaced on each call, so
        // expectUploadOf checks against the last image written.
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        const QString path = m_folder.filePath(name);
        testing_support::writeFile(path, bytes);
        m_imageHash = QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        return path;
    }

    QStringList leftInDocuments() const
    {
        // Hidden is included so that a dot-file left behind also counts. An empty list means the
        // worker removed its copy.
        return QDir(m_documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The accepted upload carried the image under a fresh UUID name in the documents folder.
    void expectUploadOf(const char* camera, qsizetype size)
    {
        const QJsonObject upload =
            acceptedUpload(camera).value(QStringLiteral("upload")).toObject();
        const QString fileName = upload.value(QStringLiteral("fileName")).toString();
        // The documents path, escaped, then a lowercase UUID in 8-4-4-4-12 hex groups and ".bin":
        // the copy must sit directly in the documents folder.
        const QRegularExpression uuidName(
            QStringLiteral("^") + QRegularExpression::escape(m_documents) +
            QStringLiteral("/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.bin$"));
        EXPECT_TRUE(uuidName.match(fileName).hasMatch()) << fileName.toStdString();
        // The exact byte count, e.g. 2,097,169 for the first test's image.
        EXPECT_EQ(upload.value(QStringLiteral("size")).toInteger(), size);
        EXPECT_EQ(upload.value(QStringLiteral("sha256")).toString(), m_imageHash);
    }

    testing_support::EnvironmentScope m_environment{{"HOME", "XDG_CONFIG_HOME"}};
    testing_support::LogCapture m_log;
    QTemporaryDir m_folder;
    QString m_documents;
    QString m_imageHash;
};

TEST_F(FirmwareE2eTest, UploadRebootsTheCameraIntoTheNewFirmware)
{
    // 17 bytes over 2 MiB, so the image does not end on a MiB boundary.
    const qsizetype size = 2 * 1024 * 1024 + 17;
    CameraRecord camera = httpCamera("10.9.0.61", writeImage(QStringLiteral("fw.bin"), size));
    // FirmwareWorker returns 0 in every test here; the outcome is read from camera.result.
    EXPECT_EQ(batch::FirmwareWorker(&camera), 0);
    EXPECT_EQ(camera.result, result::CONNECTION_SUCCESS);

    EXPECT_EQ(answeredCommands("fwplain"),
              QStringList({QStringLiteral("/cgi-bin/system.cgi"),
                           QStringLiteral("/cgi-bin/upgradeFirmware.cgi")}));
    expectUploadOf("fwplain", size);
    EXPECT_TRUE(leftInDocuments().isEmpty()) << leftInDocuments().join(u' ').toStdString();
    // The simulator reports the new firmware, online, with bootCount 2.
    EXPECT_TRUE(backWithFirmware("fwplain", QStringLiteral("4.0.0"), 2));
}

TEST_F(FirmwareE2eTest, UploadOverHttpsWithADigestLoginAndAForeignCertificate)
{
    const qsizetype size = 300 * 1024;
    // HTTP is off and HTTPS is on 9443, so the accepted upload must have come over https.
    CameraRecord camera = makeCamera("10.9.0.62", {false, 8080}, {true, 9443}, "admin",
                                     writeImage(QStringLiteral("fw.bin"), size));
    EXPECT_EQ(batch::FirmwareWorker(&camera), 0);
    EXPECT_EQ(camera.result, result::CONNECTION_SUCCESS);
    expectUploadOf("fwsecure", size);
    EXPECT_EQ(acceptedUpload("fwsecure").value(QStringLiteral("protocol")).toString(),
              QStringLiteral("https"));
    EXPECT_TRUE(leftInDocuments().isEmpty());
    EXPECT_TRUE(backWithFirmware("fwsecure", QStringLiteral("4.1.0"), 2));
}

TEST_F(FirmwareE2eTest, ImageAndDocumentsWithNonAsciiNamesUpload)
{
    // A second home, with a non-ASCII name, replaces the one SetUp made.
    useHome(QStringLiteral("Bénédicte 雪"));
    const qsizetype size = 64 * 1024;
    CameraRecord camera =
        httpCamera("10.9.0.63", writeImage(QStringLiteral("Fïrmware Ünïcode 雪.bin"), size));
    EXPECT_EQ(batch::FirmwareWorker(&camera), 0);
    EXPECT_EQ(camera.result, result::CONNECTION_SUCCESS);
    expectUploadOf("fwunicode", size);
    EXPECT_TRUE(leftInDocuments().isEmpty());
    EXPECT_TRUE(backWithFirmware("fwunicode", QStringLiteral("4.2.0"), 2));
}

TEST_F(FirmwareE2eTest, RefusedLoginOnTheCheckSendsNoImage)
{
    CameraRecord camera =
        httpCamera("10.9.0.64", writeImage(QStringLiteral("fw.bin"), 4096), "wrong");
    EXPECT_EQ(batch::FirmwareWorker(&camera), 0);
    EXPECT_EQ(camera.result, result::kWrongUserId);
    // A request reached the camera while no upload did: the check failed and the image stayed
    // home.
    EXPECT_FALSE(requestsOf("fwlocked").isEmpty());
    EXPECT_FALSE(anyUploadTo("fwlocked"));
    EXPECT_TRUE(leftInDocuments().isEmpty());
}

TEST_F(FirmwareE2eTest, RefusedUploadsGiveTheirCodesAndLeaveNoCopy)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10.9.0.65", "fwbroken"}, {"10.9.0.66", "fwgone"}, {"10.9.0.67", "fwdenied"}};
    // Matched by index to cases: fwbroken gives kPending, fwgone kCgiFileMissing and fwdenied
    // kWrongUserId.
    const int expected[] = {result::kPending, result::kCgiFileMissing, result::kWrongUserId};
    const QString image = writeImage(QStringLiteral("fw.bin"), 8192);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [ip, name] = cases[i];
        CameraRecord camera = httpCamera(ip, image);
        EXPECT_EQ(batch::FirmwareWorker(&camera), 0);
        EXPECT_EQ(camera.result, expected[i]) << name;
        // Each upload went out and was refused, and the firmware stays 3.2.1.
        EXPECT_TRUE(anyUploadTo(name)) << name;
        EXPECT_TRUE(leftInDocuments().isEmpty()) << name;
        EXPECT_EQ(testing_support::camsimState(name).value(QStringLiteral("firmware")).toString(),
                  QStringLiteral("3.2.1"))
            << name;
    }
}

// The camera reads the body at 1 MB/s: the image takes seconds to go out.
TEST_F(FirmwareE2eTest, ASlowUploadReportsRisingProgressUpToTheWholeBody)
{
    const qsizetype size = 4 * 1024 * 1024;
    CameraRecord camera = httpCamera("10.9.0.69", writeImage(QStringLiteral("fw.bin"), size));
    QList<http::TransferProgress> seen; // the worker runs on this thread here
    EXPECT_EQ(
        batch::FirmwareWorker(
            &camera, [&seen](const http::TransferProgress& progress) { seen.append(progress); }),
        0);
    EXPECT_EQ(camera.result, result::CONNECTION_SUCCESS);
    expectUploadOf("fwslow", size);

    // At least three reports are needed, so at least two steps of strictly rising percentage can
    // be checked against one unchanging total.
    ASSERT_GE(seen.size(), 3);
    for (qsizetype i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i].percent(), seen[i - 1].percent()) << i;
        EXPECT_EQ(seen[i].total, seen.first().total) << i;
    }
    EXPECT_GT(seen.first().total, size) << "the whole body: image, part head and trailer";
    EXPECT_TRUE(seen.last().complete());
    EXPECT_TRUE(backWithFirmware("fwslow", QStringLiteral("4.3.0"), 2));
}

// The program ending while an image goes out (the stop is requested once a tenth is sent):
// the upload ends at its next progress check, not when the image is through.
TEST_F(FirmwareE2eTest, AStopEndsAnUploadOnTheWay)
{
    const qsizetype size = 4 * 1024 * 1024;
    CameraRecord camera = httpCamera("10.9.0.70", writeImage(QStringLiteral("fw.bin"), size));
    int lastPercent = -1;
    // Asks for the stop from inside the progress callback once 10 percent is reached. The worker
    // still returns 0 and leaves kPending, and the last percentage seen lies from 10 to 99.
    EXPECT_EQ(batch::FirmwareWorker(&camera,
                                    [&lastPercent](const http::TransferProgress& progress) {
                                        lastPercent = progress.percent();
                                        if (lastPercent >= 10)
                                            base::requestStop();
                                    }),
              0);
    EXPECT_EQ(camera.result, result::kPending);
    EXPECT_GE(lastPercent, 10);
    EXPECT_LT(lastPercent, 100);
    EXPECT_TRUE(acceptedUpload("fwhalt").isEmpty()) << "the camera never got the whole image";
    EXPECT_TRUE(leftInDocuments().isEmpty());
    EXPECT_EQ(testing_support::camsimState("fwhalt").value(QStringLiteral("firmware")).toString(),
              QStringLiteral("3.2.1"));
}

TEST_F(FirmwareE2eTest, AnUpgradeRunReportsTheUploadRisingToTheWholeImageThenItsEnd)
{
    int argc = 0;
    // The fixture has no application object, and processUntil runs Qt's event loop for the job.
    const QCoreApplication application(argc, nullptr);
    UpgradeRun run(httpCamera("10.9.0.71", {}),
                   writeImage(QStringLiteral("fw.bin"), 4 * 1024 * 1024),
                   m_folder.filePath(QStringLiteral("upgrade.csv")));
    // Up to 60 s for the whole run, upload and reboot included.
    ASSERT_TRUE(run.job().start(batch::BatchEngine::Mode::Upgrade));
    ASSERT_TRUE(processUntil([&run] { return run.finished(); }, std::chrono::seconds(60)));

    const QList<int>& events = run.events();
    ASSERT_GE(events.size(), 3);
    // i + 1 < size leaves out the final end event, so only the percentages must rise strictly. The
    // last of them must be 100, and exactly one end event may appear.
    for (qsizetype i = 1; i + 1 < events.size(); ++i)
        EXPECT_GT(events[i], events[i - 1]) << i;
    EXPECT_EQ(events[events.size() - 2], 100);
    EXPECT_EQ(events.last(), UpgradeRun::kEnded);
    EXPECT_EQ(events.count(UpgradeRun::kEnded), 1);
    EXPECT_FALSE(acceptedUpload("fwrun").isEmpty());
}

// Exit while an image goes out, as the window and lumeris-cli end: the stop request, then
// the run cancelled. The abandoned worker's upload ends at its next progress check: the
// camera never gets the whole image, which it would if the worker ran on to the end.
TEST_F(FirmwareE2eTest, AStopDuringAnUpgradeRunEndsTheUploadAndFailsTheCamera)
{
    int argc = 0;
    const QCoreApplication application(argc, nullptr);
    UpgradeRun run(httpCamera("10.9.0.72", {}),
                   writeImage(QStringLiteral("fw.bin"), 4 * 1024 * 1024),
                   m_folder.filePath(QStringLiteral("upgrade.csv")));
    ASSERT_TRUE(run.job().start(batch::BatchEngine::Mode::Upgrade));
    // Waits until the upload has reported at least 10 percent, so the stop falls in the middle of
    // the image.
    ASSERT_TRUE(
        processUntil([&run] { return !run.events().isEmpty() && run.events().last() >= 10; },
                     std::chrono::seconds(30)));
    // The stop comes first, then the cancel, as the window and lumeris-cli do. finished() is
    // checked at once after cancel() returns, with no events processed in between.
    base::requestStop();
    run.job().cancel();

    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.events().last(), UpgradeRun::kEnded);
    // The camera keeps the CONFIG_ERROR that makeCamera set, shown as "Failed".
    EXPECT_EQ(run.camera().result, result::CONFIG_ERROR);
    EXPECT_EQ(run.stateText(), QStringLiteral("Failed"));
    // Waits up to 30 s for the abandoned worker's thread, so its upload has ended and its copy is
    // gone before the simulator and the documents folder are checked.
    ASSERT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(30)));
    EXPECT_TRUE(acceptedUpload("fwrunhalt").isEmpty());
    EXPECT_TRUE(leftInDocuments().isEmpty());
}

TEST_F(FirmwareE2eTest, MissingImageSendsNothing)
{
    // A file that does not exist, a folder and an empty path: each gives kUpgradeNotPossible.
    for (const QString& image :
         {m_folder.filePath(QStringLiteral("none.bin")), m_folder.path(), QString()}) {
        CameraRecord camera = httpCamera("10.9.0.68", image);
        EXPECT_EQ(batch::FirmwareWorker(&camera), 0);
        EXPECT_EQ(camera.result, result::kUpgradeNotPossible) << image.toStdString();
    }
    // Not even the check request went out for any of the three.
    EXPECT_TRUE(requestsOf("fwidle").isEmpty());
}

} // namespace
