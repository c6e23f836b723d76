// The Mass Deployment pages with the real skin and the English language file. Task
// selection: the task the flow shows is checked, Next imports the chosen file for the
// checked task. Import: the file's cameras Active or Inactive, for an upgrade an image per
// model before Next, and the run with its progress window. Result: every camera of the run
// with its state, Save as, the recorder button enabled once the recorder is installed.
// Export: Next once a camera is listed. While a flow runs everything but Exit is locked. The pages
// are saved under screenshots/pages/ for review.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "batch/CameraSettingsWriter.h"
#include "camera/CameraRecord.h"
#include "EnglishTexts.h"
#include "pages/batch/BatchResultPage.h"
#include "pages/batch/ExportCameraPage.h"
#include "pages/batch/ImportCameraPage.h"
#include "pages/batch/SelectBatchPage.h"
#include "platform/SettingsStore.h"
#include "support/CameraBuilder.h"
#include "support/LanguageFolder.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "ui/CTextProgressPage.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using app::BatchTask;
using app::PageId;
using page_test::englishFile;
using testing_support::LanguageFolder;

namespace {

// The MAC of the only camera put in the session's camera list; the settings file written below
// lists it first, so it is row 0 on the import and result pages.
const QString kMac = QStringLiteral("00:11:22:33:44:0A");
// In the file but not on the network.
const QString kMissingMac = QStringLiteral("00:11:22:33:44:0F");

// A batch worker that holds its camera until the program is asked to end.
int heldWorker(discovery::CameraRecord* camera)
{
    // The tests rely on this wait ending soon after requestExit, since shutdown is given only two
    // seconds; until then the camera stays held and the flow keeps running.
    base::sleepUnlessStopped(std::chrono::seconds(30));
    // The outcome goes on the camera itself whether the wait ran out or was cut short; the return
    // value is 0 either way.
    camera->result = base::result::CONNECTION_TIMEOUT;
    return 0;
}

// An upload that has sent 42 % of its image, then holds as heldWorker.
int heldUpload(discovery::CameraRecord* camera, const http::TransferProgressHandler& onProgress)
{
    // Reports 42 of 100 before holding, which the upload test waits for as "Uploading 42%" in the
    // row and "(42%)" in the progress window's status.
    onProgress({.sent = 42, .total = 100});
    return heldWorker(camera);
}

// Every step of a run is replaced by a held worker, and the firmware step by the held upload, so
// no run here reaches a camera and each lasts until the program is asked to end.
const batch::BatchEngine::Workers kHeldWorkers{.setIp = &heldWorker,
                                               .waitForCamera = &heldWorker,
                                               .configure = &heldWorker,
                                               .paramConfigure = &heldWorker,
                                               .firmware = &heldUpload};

// Each test gets its own application, session, language folder, temporary folder and page host.
// Members are built in declaration order, so m_session sees the fixture and the language folder,
// and m_host sees the session, before the constructor body runs.
class MassDeploymentPagesTest : public ::testing::Test
{
protected:
    MassDeploymentPagesTest()
    {
        testing_support::CameraBuilder builder;
        builder.model("TRV-9100")
            .name("Front Gate")
            .foundBy(discovery::CameraRecord::kByUpnp)
            .ip(QStringLiteral("127.0.0.1")); // nothing may leave the machine
        // Both records come from the builder set up above and take the model, name, discovery
        // method and address given there, with their own MACs.
        const discovery::CameraRecord camera = builder.mac(kMac);
        const discovery::CameraRecord missing = builder.mac(kMissingMac);
        // Only the first camera goes into the session's list, so the second is in the file but
        // never found: Inactive on the import page, "Does not exist" on the result page.
        m_session.controller().cameras().insertOrUpdate(camera);
        // The fixture answers file dialogs with this path, so the next page that asks for a file
        // gets the settings file; tests reassign it before each browse or save.
        m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("cameras.csv"));
        // Written before any page exists, so the import reads both rows when a test first gets
        // there.
        EXPECT_TRUE(
            batch::saveCameraSettingsFile(m_fixture.files.chosen, {camera, missing}).file.written);
        // The accessors below cast back from the host by id, so each id must stay paired with the
        // page type added here.
        m_host.addPage(PageId::SelectBatch,
                       std::make_unique<pages::SelectBatchPage>(m_skin, m_session));
        m_host.addPage(PageId::ImportCamera,
                       std::make_unique<pages::ImportCameraPage>(m_skin, m_session));
        m_host.addPage(PageId::BatchResult,
                       std::make_unique<pages::BatchResultPage>(m_skin, m_session));
        m_host.addPage(PageId::ExportCamera,
                       std::make_unique<pages::ExportCameraPage>(m_skin, m_session));
        // Keeps every page the session asks for, in order, so a test can check where a button
        // leads.
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_requested.append(page); });
        // grab().save does not create folders, so the folder must exist before saveScreenshot
        // runs.
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
    }
    // The stop request set by requestExit or requestStop would otherwise carry into the next test
    // and cut its held workers short at once.
    ~MassDeploymentPagesTest() override { base::clearStopRequest(); }

    pages::SelectBatchPage& page()
    {
        // The cast is unchecked; it holds only while SelectBatch is registered with a
        // SelectBatchPage.
        return *static_cast<pages::SelectBatchPage*>(m_host.page(PageId::SelectBatch));
    }

    pages::ImportCameraPage& importPage()
    {
        return *static_cast<pages::ImportCameraPage*>(m_host.page(PageId::ImportCamera));
    }

    // Next on the task selection page with that task checked, then the import page in front.
    void importFor(BatchTask task)
    {
        m_host.showPage(PageId::SelectBatch);
        // A mouse click, so the radio is checked the way a user would check it before Next reads
        // the choice.
        QTest::mouseClick(&page().radio(task), Qt::LeftButton);
        QTest::mouseClick(&page().nextButton(), Qt::LeftButton);
        // Delivers what the Next click queued, so the import has happened before the page is
        // brought up.
        QCoreApplication::processEvents();
        // The import page is shown by hand here rather than waiting for the host to act on the
        // page request.
        m_host.showPage(PageId::ImportCamera);
        // An ASSERT here ends only this helper; the calling test carries on afterwards.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&importPage()));
    }

    pages::ExportCameraPage& exportPage()
    {
        return *static_cast<pages::ExportCameraPage*>(m_host.page(PageId::ExportCamera));
    }

    pages::BatchResultPage& resultPage()
    {
        return *static_cast<pages::BatchResultPage*>(m_host.page(PageId::BatchResult));
    }

    // Returns the display text of one column for every row in model order; an empty list gives an
    // empty result.
    static QStringList listColumn(ui::CMyListCtrl& list, int column)
    {
        const QAbstractItemModel& rows = *list.model();
        QStringList texts;
        for (int row = 0; row < rows.rowCount(); ++row)
            texts.append(rows.index(row, column).data().toString());
        return texts;
    }

    // Grabs the widget as it is drawn now, so callers save only once the state they want is
    // visible.
    static void saveScreenshot(QWidget& shown, const char* name)
    {
        const QString path = QStringLiteral("%1/pages/%2.png")
                                 .arg(QStringLiteral(SCREENSHOT_DIR), QString::fromLatin1(name));
        EXPECT_TRUE(shown.grab().save(path)) << path.toStdString();
    }

    // QApplication keeps a reference to argc, so the count is a member declared before it and
    // lives as long as it.
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    // A program folder holding only the English language file, so the pages show the English texts
    // the expectations compare against.
    LanguageFolder m_folder{
        {{.code = "EN", .id = 9, .name = "English", .fileContent = englishFile()}}};
    QTemporaryDir m_csvFolder;
    // The session's program folder is m_folder's path, which already exists because m_folder is
    // declared earlier.
    app::WizardSession m_session{m_fixture.sessionSetup(
        {.batchWorkers = kHeldWorkers,
         // Nothing answers at a new address; no probe leaves the machine.
         .addressProbe = testing_support::nothingAnswers,
         .environment =
             app::ApplicationState::Environment{.programFolder = m_folder.path(),
                                                .systemLanguageId = LanguageFolder::kEnglishSystem,
                                                .productVersion = QStringLiteral("v9.8.7.6")}})};
    app::ResourceLibrary m_library;
    // Bound from m_library, declared just above, so the skin pictures come from the built skin
    // library.
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_library)};
    // The host takes the session, so it must come after it.
    ui::PageHost m_host{m_session};
    QList<PageId> m_requested;
};

} // namespace

TEST_F(MassDeploymentPagesTest, NextImportsTheFileForTheCheckedTask)
{
    m_host.showPage(PageId::SelectBatch);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page()));
    // Configure is the task checked when nothing has been chosen yet in this session.
    EXPECT_TRUE(page().radio(BatchTask::Configure).isChecked());
    EXPECT_EQ(page().radio(BatchTask::Upgrade).text(), QStringLiteral("Upgrade Firmware"));
    saveScreenshot(page(), "SelectBatchPage");

    QTest::mouseClick(&page().radio(BatchTask::Upgrade), Qt::LeftButton);
    ASSERT_TRUE(page().radio(BatchTask::Upgrade).isChecked());
    QTest::mouseClick(&page().nextButton(), Qt::LeftButton);
    // Lets the work queued by the Next click finish before the request, the task and the rows are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_requested, QList<PageId>{PageId::ImportCamera});
    EXPECT_EQ(m_session.selectBatchPage().importTask(), BatchTask::Upgrade);
    // Two rows: the file's camera that is on the network and the one that is not.
    ASSERT_EQ(m_session.massDeployment().rows().size(), 2);
    EXPECT_EQ(m_session.massDeployment().rows().constFirst().macAddress, kMac);

    // Coming back shows the task chosen last.
    page().hide();
    m_host.showPage(PageId::SelectBatch);
    // The page reads the last task back from the session when it is shown again.
    EXPECT_TRUE(page().radio(BatchTask::Upgrade).isChecked());
}

TEST_F(MassDeploymentPagesTest, ARunningFlowLocksEverythingButExit)
{
    m_host.showPage(PageId::SelectBatch);
    // Import and start go straight through the session, with no clicks, to show that the locking
    // follows the running flow and not the page's own buttons.
    ASSERT_EQ(m_session.importSettingsFile(m_fixture.files.chosen),
              base::result::CONNECTION_SUCCESS);
    ASSERT_EQ(m_session.startMassDeployment(batch::BatchEngine::Mode::Configure),
              base::result::CONNECTION_SUCCESS);
    const QList<QWidget*> locked = {
        &page().radio(BatchTask::Configure), &page().radio(BatchTask::Export),
        &page().radio(BatchTask::Upgrade), &page().backButton(), &page().nextButton()};
    for (const QWidget* control : locked)
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(page().exitButton().isEnabled());

    // The held workers end on the stop request; shutdown waits up to two seconds and returns true
    // once the flow is over.
    m_session.requestExit();
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    // Ending the flow enables the same controls again.
    for (const QWidget* control : locked)
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(MassDeploymentPagesTest, ImportListsTheFilesCamerasAndRunsOnTheActiveOnes)
{
    importFor(BatchTask::Configure);
    EXPECT_EQ(importPage().fileEdit().text(), m_fixture.files.chosen);
    EXPECT_EQ(listColumn(importPage().cameraList(), app::BatchListModel::MacColumn),
              (QStringList{kMac, kMissingMac}));
    EXPECT_EQ(listColumn(importPage().cameraList(), app::BatchListModel::StateColumn),
              (QStringList{QStringLiteral("Active"), QStringLiteral("Inactive")}));
    // Configure needs no firmware, so the model chooser stays hidden.
    EXPECT_FALSE(importPage().modelCombo().isVisible()) << "no images to configure";
    // Focus on Next lets Enter start the run straight after an import.
    EXPECT_TRUE(importPage().nextButton().hasFocus());
    saveScreenshot(importPage(), "ImportCameraPage-configure");

    QTest::mouseClick(&importPage().nextButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // processEvents above lets the click start the run before the window is checked.
    EXPECT_TRUE(importPage().progressWindow().isVisible());
    const QList<QWidget*> locked = {&importPage().browseButton(), &importPage().cameraList(),
                                    &importPage().backButton(), &importPage().nextButton()};
    for (const QWidget* control : locked)
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(importPage().exitButton().isEnabled());
    // The window sits on the page and leaves the list with its header in sight.
    const ui::CMyListCtrl& list = importPage().cameraList();
    const QRect progress = importPage().progressWindow().frameGeometry();
    // The list's rectangle is moved to global coordinates so it can be compared with the progress
    // window's frame.
    EXPECT_FALSE(progress.intersects(QRect(list.mapToGlobal(QPoint()), list.size())));
    EXPECT_TRUE(importPage().frameGeometry().contains(progress));
    // Pumps events so the running state is drawn before the pictures are taken.
    base::PumpMessages(600);
    saveScreenshot(importPage(), "ImportCameraPage-running");
    saveScreenshot(importPage().progressWindow(), "ImportCameraPage-running-progress");

    m_session.requestExit();
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    // The progress window closes once the flow has ended.
    EXPECT_FALSE(importPage().progressWindow().isVisible());
}

// A camera to be moved to an address that is none: the import page shows why it is left out
// and how many are, and Next runs the others only.
TEST_F(MassDeploymentPagesTest, ImportShowsThePlanAndNextSkipsTheRowsWithProblems)
{
    // A second camera that is on the network, copied from the first with its own MAC.
    const QString keptMac = QStringLiteral("00:11:22:33:44:0B");
    discovery::CameraRecord kept = *m_session.camera(kMac);
    kept.header.macAddress.assignTerminated(keptMac.toUtf8());
    m_session.controller().cameras().insertOrUpdate(kept);
    discovery::CameraRecord moved = *m_session.camera(kMac);
    moved.setIpAddress(QStringLiteral("10.1.2.0")); // the network's own address
    moved.network.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    moved.network.subnetMask.assign("255.255.255.0");
    // Rewrites the settings file with the refused camera first and the kept one second; the
    // missing camera is no longer in the file.
    ASSERT_TRUE(batch::saveCameraSettingsFile(m_fixture.files.chosen, {moved, kept}).file.written);

    importFor(BatchTask::Configure);
    const QString problem =
        QStringLiteral("10.1.2.0/255.255.255.0 is no usable address with its subnet mask");
    EXPECT_EQ(listColumn(importPage().cameraList(), app::BatchListModel::StateColumn),
              (QStringList{problem, QStringLiteral("Active")}));
    ui::CMyListCtrl& list = importPage().cameraList();
    // The details column is hidden on this page, so the reason reaches the user through the state
    // text and its tooltip.
    EXPECT_TRUE(list.isColumnHidden(app::BatchListModel::DetailsColumn));
    const QString tip = list.toolTipAt(
        list.visualRect(list.model()->index(0, app::BatchListModel::StateColumn)).center());
    // The tooltip lists what the plan would change first and ends with the problem.
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Will change: address\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(problem)) << tip.toStdString();
    EXPECT_EQ(importPage().skippedLabel().look().style.text,
              QStringLiteral("1 camera skipped: see its State"));
    EXPECT_TRUE(importPage().nextButton().isEnabled());
    saveScreenshot(importPage(), "ImportCameraPage-plan");

    QTest::mouseClick(&importPage().nextButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The refused camera gets its conflict result without being run.
    EXPECT_EQ(m_session.camera(kMac)->result, base::result::kPlanConflict);
    // The kept camera was handed to the held workers, so it has no final result yet.
    EXPECT_EQ(m_session.camera(keptMac)->result, base::result::CONFIG_ERROR) << "running";
    m_session.requestExit();
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
}

TEST_F(MassDeploymentPagesTest, AnUpgradeWaitsForAnImageOfEachModel)
{
    // Upgrade shows the model chooser: each model found in the file, then one entry for every
    // other model.
    importFor(BatchTask::Upgrade);
    QComboBox& models = importPage().modelCombo();
    ASSERT_TRUE(models.isVisible());
    ASSERT_EQ(models.count(), 2);
    EXPECT_EQ(models.itemText(0), QStringLiteral("TRV-9100"));
    EXPECT_EQ(models.itemText(1), QStringLiteral("All other models"));
    // Next waits until each model in the file has an image.
    EXPECT_FALSE(importPage().nextButton().isEnabled());
    EXPECT_EQ(importPage().firmwareHint().look().style.text,
              QStringLiteral("Choose a firmware image for TRV-9100."));
    saveScreenshot(importPage(), "ImportCameraPage-upgrade-without-image");

    const QString image = m_csvFolder.filePath(QStringLiteral("trv-9100.bin"));
    // The browse button's file dialog answers with this path.
    m_fixture.files.chosen = image;
    QTest::mouseClick(&importPage().imageBrowseButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(importPage().imageEdit().text(), image);
    // The hint clears once no model in the file is left without an image.
    EXPECT_TRUE(importPage().firmwareHint().look().style.text.isEmpty());
    // The row's plan now names the image it gets.
    ui::CMyListCtrl& list = importPage().cameraList();
    EXPECT_EQ(
        list.toolTipAt(
            list.visualRect(list.model()->index(0, app::BatchListModel::StateColumn)).center()),
        QStringLiteral("Will change: firmware"));
    // Both rows are TRV-9100, so one image covers every camera in the file and Next is enabled
    // though the other models' entry still has none.
    EXPECT_TRUE(importPage().nextButton().isEnabled());
    saveScreenshot(importPage(), "ImportCameraPage-upgrade");

    // The other models' entry has its own image, still none.
    models.setCurrentIndex(1);
    // The edit shows the image of the entry selected in the chooser.
    EXPECT_TRUE(importPage().imageEdit().text().isEmpty());
    // Switching entries keeps the image already given to TRV-9100.
    EXPECT_EQ(m_session.firmwareChoice().images().imageFor(QStringLiteral("TRV-9100")), image);
}

TEST_F(MassDeploymentPagesTest, AnUploadShowsHowFarItHasGotUntilItEnds)
{
    importFor(BatchTask::Upgrade);
    m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("trv-9100.bin"));
    QTest::mouseClick(&importPage().imageBrowseButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(&importPage().nextButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ui::CMyListCtrl& list = importPage().cameraList();
    // qWaitFor keeps polling while the run's worker reports its progress to the row.
    ASSERT_TRUE(QTest::qWaitFor([&list] {
        return listColumn(list, app::BatchListModel::StateColumn).first() ==
               QStringLiteral("Uploading 42%");
    }));
    // The missing camera is not run, so its row keeps its own state.
    EXPECT_EQ(listColumn(list, app::BatchListModel::StateColumn).last(),
              QStringLiteral("Inactive"));
    // 1/1: only the camera on the network takes part in the run.
    EXPECT_EQ(importPage().progressWindow().statusText(),
              QStringLiteral("Upgrade firmware - 1/1 (42%)"));
    saveScreenshot(importPage(), "ImportCameraPage-uploading");
    saveScreenshot(importPage().progressWindow(), "ImportCameraPage-uploading-progress");

    // Exit abandons the upload: the row has its own state again.
    m_session.requestExit();
    // The rows are back to their own states as soon as exit is asked for, before shutdown has
    // waited for the workers.
    EXPECT_EQ(listColumn(list, app::BatchListModel::StateColumn),
              (QStringList{QStringLiteral("Active"), QStringLiteral("Inactive")}));
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
}

// A camera found by multicast cannot be upgraded: the run ends at once on the result page.
TEST_F(MassDeploymentPagesTest, TheResultPageListsEveryCameraOfTheRun)
{
    importFor(BatchTask::Upgrade);
    // Changed after the import but before Next, so the run sees a camera that was not found by
    // UPnP and cannot upload to it.
    m_session.controller().cameras().Lookup(kMac)->foundBy = discovery::CameraRecord::kByMulticast;
    m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("trv-9100.bin"));
    QTest::mouseClick(&importPage().imageBrowseButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(&importPage().nextButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Here the host moves to the result page itself once the run ends.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_host.currentPage() == PageId::BatchResult; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&resultPage()));
    EXPECT_FALSE(importPage().progressWindow().isVisible());
    EXPECT_EQ(
        listColumn(resultPage().cameraList(), app::BatchListModel::StateColumn),
        (QStringList{QStringLiteral("Firmware update failed"), QStringLiteral("Does not exist")}));
    EXPECT_EQ(listColumn(resultPage().cameraList(), app::BatchListModel::DetailsColumn),
              (QStringList{QStringLiteral("No firmware image for its model, or not found by UPnP"),
                           QStringLiteral("No camera with this MAC address answered the search")}));
    const QModelIndex failedState =
        resultPage().cameraList().model()->index(0, app::BatchListModel::StateColumn);
    EXPECT_EQ(resultPage().cameraList().toolTipAt(
                  resultPage().cameraList().visualRect(failedState).center()),
              QStringLiteral("No firmware image for its model, or not found by UPnP"));
    // Nothing has been written to the settings store yet, so the recorder button starts disabled.
    EXPECT_FALSE(resultPage().recorderButton().isEnabled());
    saveScreenshot(resultPage(), "BatchResultPage");

    // Both rows failed: the retry file holds them as the file gave them.
    ASSERT_TRUE(resultPage().retryButton().isEnabled());
    // The retry button's save dialog answers with this path.
    m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("retry.csv"));
    QTest::mouseClick(&resultPage().retryButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QFile retry(m_fixture.files.chosen);
    ASSERT_TRUE(retry.open(QIODevice::ReadOnly));
    // Skips the first two bytes as a byte-order mark and reads the rest as UTF-16: a 202-byte file
    // gives (202 - 2) / 2 = 100 characters.
    const QString retried = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(retry.readAll().constData() + 2), (retry.size() - 2) / 2);
    EXPECT_TRUE(retried.contains(kMac));
    EXPECT_TRUE(retried.contains(kMissingMac));
    // No popup means the retry file was written without an error being shown.
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty());

    // A click on a row copies the camera's web address; the missing camera has none.
    ui::CMyListCtrl& list = resultPage().cameraList();
    // Cleared first, so an empty clipboard after the click on row 1 comes from that click.
    QGuiApplication::clipboard()->clear();
    const auto clickRow = [&list](int row) {
        // Clicks the centre of column 1 of the given row.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 1)).center());
    };
    clickRow(1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    clickRow(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_session.camera(kMac)->webAddress());

    // Save as writes only the cameras that succeeded: none here.
    m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("sites.csv"));
    QTest::mouseClick(&resultPage().saveAsButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QFile saved(m_fixture.files.chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Neither camera succeeded, so the saved file does not hold the found camera's MAC.
    EXPECT_FALSE(saved.readAll().contains(kMac.toLatin1()));
    // The filter string the dialog was last given, offering csv first, then xml.
    EXPECT_EQ(m_fixture.files.filters.last(),
              QStringLiteral("csv Document (*.csv);;xml Document (*.xml)"));

    // A name without extension becomes the file of the type picked in the dialog.
    const std::pair<const char*, const char*> typed[] = {{"csv Document (*.csv)", "list.csv"},
                                                         {"xml Document (*.xml)", "list.xml"}};
    // Each pass saves under the name "list" with one filter picked; the file that appears carries
    // that filter's extension.
    for (const auto& [filter, written] : typed) {
        m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("list"));
        m_fixture.files.chosenFilter = QString::fromLatin1(filter);
        QTest::mouseClick(&resultPage().saveAsButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QFile::exists(m_csvFolder.filePath(QString::fromLatin1(written)))) << written;
    }
    // No file is left under the name without an extension.
    EXPECT_FALSE(QFile::exists(m_csvFolder.filePath(QStringLiteral("list"))));
    // Cleared so later dialogs answer with no filter picked.
    m_fixture.files.chosenFilter.clear();

    // The settings alone do not enable it: the program file has to be there too.
    QTemporaryDir recorderFolder;
    platform::SettingsStore settings;
    const QString key = QStringLiteral("Software\\Talvenor\\Vidarium");
    // Writes the path and program name under LocalMachine that the result page polls for.
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"DefaultPath",
                                     recorderFolder.path()));
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"ExeFile",
                                     QStringLiteral("vidarium")));
    // Waits a whole poll period and more: with the settings in place but no program file, the
    // button stays disabled.
    QTest::qWait(pages::BatchResultPage::kRecorderPollMs + 200);
    EXPECT_FALSE(resultPage().recorderButton().isEnabled());
    // The program file now exists in the folder the settings name.
    testing_support::writeFile(recorderFolder.filePath(QStringLiteral("vidarium")), "program");
    QElapsedTimer sinceInstalled;
    sinceInstalled.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return resultPage().recorderButton().isEnabled(); },
                                pages::BatchResultPage::kRecorderPollMs + 500));
    // The button is enabled within one poll period plus 200 ms of the file appearing.
    EXPECT_LE(sinceInstalled.elapsed(), pages::BatchResultPage::kRecorderPollMs + 200);
}

// Under the result list the selected camera's state and why read in full, on as many lines
// as they need, from the first failure on as the page shows; the MAC column shows a whole MAC.
TEST_F(MassDeploymentPagesTest, TheResultPageShowsTheSelectedCamerasCauseInFull)
{
    importFor(BatchTask::Upgrade);
    // Found by multicast only: the upgrade cannot reach it and fails at once.
    m_session.controller().cameras().Lookup(kMac)->foundBy = discovery::CameraRecord::kByMulticast;
    m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("trv-9100.bin"));
    QTest::mouseClick(&importPage().imageBrowseButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(&importPage().nextButton(), Qt::LeftButton);
    // No processEvents after Next here: qWaitFor processes events while it waits.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_host.currentPage() == PageId::BatchResult; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&resultPage()));
    ui::CMyListCtrl& list = resultPage().cameraList();
    const ui::CfkPicture& details = resultPage().detailsLabel();
    // The first failure is selected as the page shows.
    EXPECT_EQ(details.look().style.text,
              QStringLiteral("Firmware update failed: No firmware image for its model, or not "
                             "found by UPnP"));

    // Row 1 is clicked before row 0, so the second click has to bring the first failure's text
    // back rather than find it unchanged.
    const struct
    {
        int row;
        QString cause;
    } cases[] = {
        {1, QStringLiteral("Does not exist: No camera with this MAC address answered the search")},
        {0, QStringLiteral("Firmware update failed: No firmware image for its model, or not found "
                           "by UPnP")},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(c.row, 1)).center());
        EXPECT_EQ(details.look().style.text, c.cause);
        // Wraps the cause at the label's width with room for 1000 pixels of height; the height the
        // text needs must fit the label's.
        const QRect needed =
            QFontMetrics(details.font())
                .boundingRect(QRect(0, 0, details.width(), 1000), Qt::TextWordWrap, c.cause);
        EXPECT_LE(needed.height(), details.height()) << c.cause.toStdString();
        EXPECT_TRUE(details.isVisible());
        // The details sit apart from the list and do not cover any of its rows.
        EXPECT_FALSE(details.geometry().intersects(list.geometry()));
    }
    saveScreenshot(resultPage(), "BatchResultPage-details");

    // The widest texts of the address columns, with the room a cell leaves on either side.
    const QFontMetrics cells(list.font());
    const struct
    {
        int column;
        QString text;
    } widest[] = {{app::BatchListModel::MacColumn, kMac},
                  {app::BatchListModel::MacColumn, QStringLiteral("DC:BA:FE:DC:BA:EB")},
                  {app::BatchListModel::IpAddressColumn, QStringLiteral("192.168.150.209")}};
    for (const auto& cell : widest)
        EXPECT_LE(cells.horizontalAdvance(cell.text) + 2 * 5, list.columnWidth(cell.column))
            << cell.text.toStdString();
    // With the widest texts fitting, the list needs no horizontal scroll bar.
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

// The page is shown directly, without its search (which would reach the real network):
// Next follows the list, checked every second.
TEST_F(MassDeploymentPagesTest, ExportNextWaitsForACameraAndWritesTheFile)
{
    // A copy of the camera is kept so it can be put back once the page is showing with an empty
    // list.
    const discovery::CameraRecord camera = *m_session.camera(kMac);
    m_session.controller().cameras().clear();
    m_host.showPage(PageId::ExportCamera);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&exportPage()));
    // With no camera listed, Next starts disabled.
    EXPECT_FALSE(exportPage().nextButton().isEnabled());

    m_session.controller().cameras().insertOrUpdate(camera);
    // Waits up to one poll period plus 500 ms for the page to notice the camera put back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return exportPage().nextButton().isEnabled(); },
                                pages::ExportCameraPage::kListPollMs + 500));
    // Column 3 of the export list's model holds the MAC.
    EXPECT_EQ(exportPage().cameraList().model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("MAC Address"));
    saveScreenshot(exportPage(), "ExportCameraPage");

    m_fixture.files.chosen = m_csvFolder.filePath(QStringLiteral("exported.csv"));
    // Next writes the file, opens it, and asks for the task selection page.
    QTest::mouseClick(&exportPage().nextButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(m_fixture.files.chosen));
    EXPECT_EQ(m_fixture.urls.opened, QList<QUrl>{QUrl::fromLocalFile(m_fixture.files.chosen)});
    EXPECT_EQ(m_requested.last(), PageId::SelectBatch);
}
