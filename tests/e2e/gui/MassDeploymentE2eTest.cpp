// The Mass Deployment pages of the window, driven offscreen with mouse clicks from the mode
// page against the cameras of mass-deployment-fleet.json, in the PC namespace of a lab
// (pc0 10.9.0.10/24 on "lan", gateway 10.9.0.1). A run through the pages must end as
// lumeris-cli ends with the same file on the same fleet; what a run did to a camera is read
// from the simulator's state and request log. Every page passed (and a run in progress) is
// saved under screenshots/batch/ as <test>-<step>-<page>.png.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/AppIdentity.h"
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "PageDriving.h"
#include "pages/batch/BatchResultPage.h"
#include "pages/batch/ExportCameraPage.h"
#include "pages/batch/ImportCameraPage.h"
#include "pages/batch/SelectBatchPage.h"
#include "pages/SelectModePage.h"
#include "platform/SettingsStore.h"
#include "recorder/SiteFile.h"
#include "recorder/SiteIpNumber.h"
#include "support/CamsimOutput.h"
#include "support/CamsimRestart.h"
#include "support/QStringPrinter.h"
#include "support/RecorderStandIn.h"
#include "support/RunProgram.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "ui/CTextProgressPage.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"
#include "ui/SkinResources.h"
#include "wizard/WizardPages.h"

#include <gtest/gtest.h>
#include <optional>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using app::BatchTask;
using app::PageId;
using gui_e2e::click;
using Column = app::BatchListModel::Column;
using Rows = QMap<QString, QStringList>; // by MAC: the row's texts
namespace column = batch::column;
using namespace Qt::StringLiterals;

// The configure cameras c1..c7 (multicast, login admin/kelpo), then a row for a camera
// that is not on the network.
const QStringList kConfigureCameras{u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s, u"c5"_s, u"c6"_s, u"c7"_s};
const QString kMissingMac = u"00:1A:2B:3C:8E:99"_s;
const QString kUpgradeMac8310 = u"00:1A:2B:3C:8E:11"_s; // g1, UPnP
const QString kUpgradeMac4120 = u"00:1A:2B:3C:8E:12"_s; // g2, UPnP
const QString kDockMac = u"00:1A:2B:3C:8E:21"_s;        // x1, named "Dock"
constexpr int kFleetSize = 10;
constexpr int kListedWithinMs = 20000;
constexpr int kRunWithinMs = 180000;
constexpr int kProgressShownWithinMs = 10000;
// The result page looks for the recorder once a second; the slack covers a busy machine.
constexpr int kRecorderFoundWithinMs = pages::BatchResultPage::kRecorderPollMs + 500;

QString configureMac(int number)
{
    return u"00:1A:2B:3C:8E:%1"_s.arg(number, 2, 10, QLatin1Char('0'));
}

const char* pageName(PageId page)
{
    switch (page) {
    case PageId::SelectMode:
        return "mode";
    case PageId::SelectBatch:
        return "task";
    case PageId::ImportCamera:
        return "import";
    case PageId::ExportCamera:
        return "export";
    case PageId::BatchResult:
        return "result";
    default:
        return "other";
    }
}

batch::CameraSettingsRow settingsRow(const QString& mac, const QString& name)
{
    batch::CameraSettingsRow row;
    row[column::Mac] = mac;
    row[column::CameraName] = name;
    row[column::Username] = u"admin"_s;
    row[column::Password] = u"kelpo"_s;
    return row;
}

batch::CameraSettingsRow staticRow(const QString& mac, const QString& name, const QString& ip)
{
    batch::CameraSettingsRow row = settingsRow(mac, name);
    row[column::NetworkType] = u"0"_s;
    row[column::Ip] = ip;
    row[column::SubnetMask] = u"255.255.255.0"_s;
    row[column::Gateway] = u"10.9.0.1"_s;
    return row;
}

// Five cameras move and are renamed; the sixth row's password is refused, the seventh asks
// for DHCP where no server answers, the last camera is not on the network.
QList<batch::CameraSettingsRow> configureRows()
{
    QList<batch::CameraSettingsRow> rows;
    for (int number = 1; number <= 6; ++number)
        rows.append(
            staticRow(configureMac(number), u"Cam %1"_s.arg(number), u"10.9.0.13%1"_s.arg(number)));
    rows[5][column::Password] = u"not-the-password"_s;
    batch::CameraSettingsRow dhcp = settingsRow(configureMac(7), u"Cam 7"_s);
    dhcp[column::NetworkType] = u"1"_s;
    rows.append(dhcp);
    rows.append(settingsRow(kMissingMac, u"Not here"_s));
    return rows;
}

// The rows of a lumeris-cli --json run: name, MAC, IP address and state by MAC; those that
// succeeded also in succeeded.
Rows cliRows(const QByteArray& json, Rows* succeeded = nullptr)
{
    Rows rows;
    for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
        const QJsonObject row = value.toObject();
        const QString mac = row.value("mac"_L1).toString();
        rows.insert(mac, {row.value("name"_L1).toString(), mac, row.value("ip"_L1).toString(),
                          row.value("state"_L1).toString()});
        if (succeeded && row.value("result"_L1).toInt(-1) == 0)
            succeeded->insert(mac, rows.value(mac));
    }
    return rows;
}

// The same texts of a page's list.
Rows listRows(ui::CMyListCtrl& list)
{
    const QAbstractItemModel& model = *list.model();
    Rows rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (const Column cell :
             {Column::NameColumn, Column::MacColumn, Column::IpAddressColumn, Column::StateColumn})
            texts.append(model.index(row, cell).data().toString());
        rows.insert(texts.at(1), texts);
    }
    return rows;
}

// A site list as the recorder reads it: UTF-16LE with byte-order mark, TAB between
// values, CR LF after each line, the first line naming the columns. Each site's camera
// name and IP address.
QList<QStringList> siteListSites(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xff\xfe")) << "not UTF-16LE with a byte-order mark";
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QStringList lines = text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return {};
    const QStringList header = lines.takeFirst().split(u'\t');
    QList<QStringList> sites;
    for (const QString& line : lines) {
        const QStringList values = line.split(u'\t');
        sites.append({values.value(header.indexOf(u"Camera Name"_s)),
                      values.value(header.indexOf(u"IP"_s))});
    }
    return sites;
}

QList<QStringList> siteFileSites(const QString& path)
{
    const recorder::SiteDocument document = recorder::loadSiteDocument(path);
    QList<QStringList> sites;
    for (const recorder::SiteRecord& record : document.records())
        sites.append({record[recorder::SiteRecord::CameraName], record[recorder::SiteRecord::Ip],
                      record[recorder::SiteRecord::Mac]});
    return sites;
}

// A camera settings file's rows by MAC.
QMap<QString, batch::CameraSettingsRow> settingsFileRows(const QString& path)
{
    const batch::CameraSettingsReadResult read = batch::loadCameraSettingsFile(path);
    EXPECT_EQ(read.code, batch::CameraSettingsReadCode::Ok) << path.toStdString();
    QMap<QString, batch::CameraSettingsRow> rows;
    for (const batch::CameraSettingsRow& row : read.rows)
        rows.insert(row[column::Mac], row);
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The SHA-256 of the firmware images a camera received past its login.
QStringList uploadedImages(const char* camera)
{
    QStringList hashes;
    for (const QJsonObject& request : testing_support::authenticatedRequests(camera)) {
        const QJsonObject upload = request.value("upload"_L1).toObject();
        if (!upload.isEmpty())
            hashes.append(upload.value("sha256"_L1).toString());
    }
    return hashes;
}

class MassDeploymentE2eTest : public ::testing::Test
{
protected:
    MassDeploymentE2eTest()
    {
        wizard::addWizardPages(m_host, m_skin, m_session);
        // After the pages: it sees each signal of a wait once the pages have followed it.
        m_waits.emplace(m_session, m_host, m_waitPictures);
        // An installation that offers Mass Deployment on the mode page.
        EXPECT_TRUE(platform::SettingsStore().writeDword(platform::SettingsRoot::LocalMachine,
                                                         base::productKey(), u"Model", 1));
    }
    ~MassDeploymentE2eTest() override { m_session.shutdown(std::chrono::seconds(5)); }

    void TearDown() override
    {
        EXPECT_EQ(m_fixture.login.asked, 0) << "a camera refused the login";
        EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
            << m_fixture.popups.shown.join(u'\n').toStdString();
        EXPECT_TRUE(m_waits->problems().isEmpty()) << m_waits->problems().join(u'\n').toStdString();
    }

    template <typename Page> Page& page(PageId id) { return *static_cast<Page*>(m_host.page(id)); }
    pages::SelectBatchPage& taskPage() { return page<pages::SelectBatchPage>(PageId::SelectBatch); }
    pages::ImportCameraPage& importPage()
    {
        return page<pages::ImportCameraPage>(PageId::ImportCamera);
    }
    pages::BatchResultPage& resultPage()
    {
        return page<pages::BatchResultPage>(PageId::BatchResult);
    }
    pages::ExportCameraPage& exportPage()
    {
        return page<pages::ExportCameraPage>(PageId::ExportCamera);
    }

    // The expected page is in front; its picture is saved under the step's name.
    void expectInFront(PageId expected, const char* step)
    {
        gui_e2e::expectInFront(m_host, expected, pageName(expected), step, m_pictures);
    }

    // The import page with the progress window over it, as the user sees a run.
    void saveRunInProgress()
    {
        ui::CTextProgressPage& progress = importPage().progressWindow();
        ASSERT_TRUE(progress.isVisible()) << "no progress window while the run goes on";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.statusText().isEmpty(); },
                                    kProgressShownWithinMs))
            << "the progress window says nothing";
        QPixmap picture = importPage().grab();
        QPainter(&picture).drawPixmap(importPage().mapFromGlobal(progress.mapToGlobal(QPoint())),
                                      progress.grab());
        m_pictures.save(picture, "running", "import");
    }

    // From the mode page to the task selection page, which searches; returns once every
    // camera named is listed.
    void openTaskPage(const QStringList& macs)
    {
        m_host.showPage(PageId::SelectMode);
        expectInFront(PageId::SelectMode, "mode");
        auto& modePage = page<pages::SelectModePage>(PageId::SelectMode);
        click(modePage.radio(app::WizardMode::MassDeployment));
        click(modePage.nextButton());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::ranges::all_of(
                    macs, [&](const QString& mac) { return m_session.camera(mac).has_value(); });
            },
            kListedWithinMs))
            << "not every camera of " << macs.join(u' ').toStdString() << " was listed";
        ASSERT_TRUE(QTest::qWaitFor([&] { return taskPage().nextButton().isEnabled(); }));
        expectInFront(PageId::SelectBatch, "searched");
    }

    // The task's Next with the settings file chosen in the dialog: the import page.
    void importFile(BatchTask task, const QString& file)
    {
        click(taskPage().radio(task));
        m_fixture.files.chosen = file;
        click(taskPage().nextButton());
        expectInFront(PageId::ImportCamera, "imported");
    }

    // The import page's Next; returns when the result page is in front.
    void run()
    {
        click(importPage().nextButton());
        ASSERT_NO_FATAL_FAILURE(saveRunInProgress());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_host.currentPage() == PageId::BatchResult; },
                                    kRunWithinMs))
            << "the run did not end on the result page";
        expectInFront(PageId::BatchResult, "done");
    }

    QString writeSettings(const char* name, const QList<batch::CameraSettingsRow>& rows)
    {
        const QString path = m_folder.filePath(QString::fromLatin1(name));
        QList<int> all;
        for (int cell = 0; cell < batch::kCameraSettingsColumnCount; ++cell)
            all.append(cell);
        EXPECT_TRUE(batch::saveCameraSettingsRows(path, all, rows).file.written);
        return path;
    }

    // lumeris-cli with the arguments; its exit status, and its standard output in output.
    int runCli(const QStringList& arguments, QByteArray* output = nullptr)
    {
        const QString outputPath = m_folder.filePath(u"cli-output"_s);
        const int status =
            testing_support::runProgram(QStringLiteral(LUMERIS_CLI), arguments, outputPath);
        if (output)
            *output = readAll(outputPath);
        return status;
    }

    QString chooseImage(const QString& model, const QByteArray& bytes)
    {
        QComboBox& models = importPage().modelCombo();
        const int index = models.findText(model);
        EXPECT_GE(index, 0) << "no firmware choice for " << model.toStdString();
        models.setCurrentIndex(index);
        m_fixture.files.chosen = m_folder.filePath(model + u".bin"_s);
        testing_support::writeFile(m_fixture.files.chosen, bytes);
        click(importPage().imageBrowseButton());
        return QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    testing_support::RecorderStandIn m_recorder;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.pcAdapters = true, .recorderPlatform = m_recorder.platform()})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    ui::PageHost m_host{m_session};
    QTemporaryDir m_folder;
    gui_e2e::StepPictures m_pictures{"batch"};
    gui_e2e::StepPictures m_waitPictures{"waiting"};
    std::optional<gui_e2e::WaitingWindowWatch> m_waits;
};

} // namespace

// The same settings file through the pages gives the rows and states that lumeris-cli
// gives on the fleet as it was; Save as then writes the cameras that succeeded as the
// recorder's site list and site file.
TEST_F(MassDeploymentE2eTest, ConfigureRunEndsAsTheCliRunAndSavesTheSitesThatSucceeded)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    const QString file = writeSettings("configure.csv", configureRows());
    QByteArray cliOutput;
    EXPECT_EQ(runCli({u"batch"_s, u"configure"_s, file, u"--json"_s}, &cliOutput), 1)
        << "the CLI run did not report failed cameras";
    Rows succeeded;
    const Rows expected = cliRows(cliOutput, &succeeded);
    ASSERT_EQ(expected.size(), 8) << cliOutput.toStdString();
    ASSERT_EQ(succeeded.size(), 5) << cliOutput.toStdString();
    ASSERT_TRUE(testing_support::restartCameras(kConfigureCameras));

    QStringList onNetwork;
    for (int number = 1; number <= 7; ++number)
        onNetwork.append(configureMac(number));
    ASSERT_NO_FATAL_FAILURE(openTaskPage(onNetwork));
    ASSERT_NO_FATAL_FAILURE(importFile(BatchTask::Configure, file));
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(listRows(resultPage().cameraList()), expected);
    for (int number = 1; number <= 5; ++number) {
        const QByteArray camera = QByteArray("c") + QByteArray::number(number);
        const QJsonObject state = testing_support::camsimState(camera.constData());
        EXPECT_EQ(state.value("address"_L1).toObject().value("ip"_L1).toString(),
                  u"10.9.0.13%1"_s.arg(number));
        EXPECT_EQ(state.value("cameraName"_L1).toString(), u"Cam %1"_s.arg(number));
    }

    QList<QStringList> expectedList, expectedFile;
    for (const QStringList& row : succeeded) {
        expectedList.append({row.at(0), row.at(2)});
        expectedFile.append(
            {row.at(0), QString::number(*recorder::SiteIpNumber(row.at(2))), row.at(1)});
    }
    const auto sorted = [](QList<QStringList> sites) {
        std::ranges::sort(sites);
        return sites;
    };
    m_fixture.files.chosen = m_folder.filePath(u"sites.csv"_s);
    click(resultPage().saveAsButton());
    EXPECT_EQ(sorted(siteListSites(m_fixture.files.chosen)), sorted(expectedList));
    // The file type is the one picked in the dialog.
    m_fixture.files.chosen = m_folder.filePath(u"sites.xml"_s);
    m_fixture.files.chosenFilter = u"xml Document (*.xml)"_s;
    click(resultPage().saveAsButton());
    EXPECT_EQ(sorted(siteFileSites(m_fixture.files.chosen)), sorted(expectedFile));
}

// Each model's cameras receive the image chosen for that model; until every model of the
// file has one, Next stays disabled and the page says which model lacks it.
TEST_F(MassDeploymentE2eTest, UpgradeSendsEachModelItsOwnImage)
{
    const QString file = writeSettings(
        "upgrade.csv", {settingsRow(kUpgradeMac8310, {}), settingsRow(kUpgradeMac4120, {})});
    ASSERT_NO_FATAL_FAILURE(openTaskPage({kUpgradeMac8310, kUpgradeMac4120}));
    ASSERT_NO_FATAL_FAILURE(importFile(BatchTask::Upgrade, file));

    QByteArray image8310(150000, Qt::Uninitialized), image4120(120000, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image8310.data()),
                                          image8310.size() / 4);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(image4120.data()),
                                          image4120.size() / 4);
    const QString hash8310 = chooseImage(u"TRV-8310"_s, image8310);
    EXPECT_FALSE(importPage().nextButton().isEnabled());
    const QString reason = importPage().firmwareHint().shownText();
    EXPECT_TRUE(reason.contains(u"TRV-4120"_s)) << reason.toStdString();
    EXPECT_FALSE(reason.contains(u"TRV-8310"_s)) << reason.toStdString();
    expectInFront(PageId::ImportCamera, "image-missing");

    const QString hash4120 = chooseImage(u"TRV-4120"_s, image4120);
    EXPECT_TRUE(importPage().nextButton().isEnabled());
    EXPECT_TRUE(importPage().firmwareHint().shownText().isEmpty());
    expectInFront(PageId::ImportCamera, "images-chosen");
    ASSERT_NO_FATAL_FAILURE(run());

    EXPECT_EQ(uploadedImages("g1"), QStringList{hash8310});
    EXPECT_EQ(uploadedImages("g2"), QStringList{hash4120});
    EXPECT_EQ(testing_support::camsimState("g1").value("firmware"_L1).toString(), u"3.3.0");
    EXPECT_EQ(testing_support::camsimState("g2").value("firmware"_L1).toString(), u"2.2.0");
}

// The export page's Next writes the settings file that lumeris-cli export-settings writes
// for the same cameras.
TEST_F(MassDeploymentE2eTest, ExportWritesTheFileTheCliWrites)
{
    ASSERT_NO_FATAL_FAILURE(openTaskPage({kDockMac}));
    click(taskPage().radio(BatchTask::Export));
    const QSignalSpy read(&m_session, &app::WizardSession::jobFinished);
    click(taskPage().nextButton());
    // The user waits until the page has searched, lists the whole fleet and has read it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !read.isEmpty() && exportPage().cameraList().model()->rowCount() == kFleetSize &&
                   exportPage().nextButton().isEnabled();
        },
        kListedWithinMs))
        << "the export page did not list and read the fleet";
    expectInFront(PageId::ExportCamera, "read");

    const QString windowFile = m_folder.filePath(u"window-export.csv"_s);
    m_fixture.files.chosen = windowFile;
    click(exportPage().nextButton());
    expectInFront(PageId::SelectBatch, "written");
    EXPECT_EQ(m_fixture.urls.opened, QList<QUrl>{QUrl::fromLocalFile(windowFile)});

    const QString cliFile = m_folder.filePath(u"cli-export.csv"_s);
    ASSERT_EQ(runCli({u"export-settings"_s, cliFile}), 0);
    const QMap<QString, batch::CameraSettingsRow> cliRows = settingsFileRows(cliFile);
    EXPECT_TRUE(cliRows.contains(kDockMac));
    EXPECT_EQ(settingsFileRows(windowFile), cliRows);
}

// The recorder button stays disabled while the recorder is not installed and is enabled
// once its settings appear; it then hands the configured camera to the recorder.
TEST_F(MassDeploymentE2eTest, RecorderButtonFollowsTheRecorderInstallation)
{
    const QString file = writeSettings("dock.csv", {settingsRow(kDockMac, u"Dock"_s)});
    ASSERT_NO_FATAL_FAILURE(openTaskPage({kDockMac}));
    ASSERT_NO_FATAL_FAILURE(importFile(BatchTask::Configure, file));
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_FALSE(resultPage().recorderButton().isEnabled());

    gui_e2e::installRecorder();
    EXPECT_TRUE(QTest::qWaitFor([&] { return resultPage().recorderButton().isEnabled(); },
                                kRecorderFoundWithinMs))
        << "the recorder button was not enabled";
    expectInFront(PageId::BatchResult, "recorder-found");
    click(resultPage().recorderButton());
    const QList<QStringList> sites =
        siteFileSites(m_recorder.documents.filePath(u"Talvenor/Setting/CMSNewMember.xml"_s));
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(sites.first().value(2), kDockMac);
    EXPECT_EQ(sites.first().value(0), u"Dock");
    EXPECT_EQ(m_recorder.started,
              QStringList{QDir(gui_e2e::recorderFolder()).filePath(gui_e2e::kRecorderProgram)});
}
