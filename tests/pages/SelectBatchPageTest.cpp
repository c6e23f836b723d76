// The Mass Deployment task selection page with the real skin and the English language file:
// the task the flow shows is checked, Next imports the chosen file for the checked task,
// and while a flow runs the choices and buttons are locked but Exit is not. The page is
// saved under screenshots/pages/ for review.
#include "pages/batch/SelectBatchPage.h"

#include "app/ResourceLibrary.h"
#include "app/WizardSession.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "batch/CameraSettingsWriter.h"
#include "discovery/CameraRecord.h"
#include "support/FakePresenters.h"
#include "support/LanguageFolder.h"
#include "support/TestSettingsScope.h"
#include "ui/CfkPicture.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using app::BatchTask;
using app::PageId;
using testing_support::LanguageFolder;

namespace {

// The one camera's MAC, listed in the session and saved to the settings file, so the import in the
// first test can be checked by this same value coming back in the imported row.
const QString kMac = QStringLiteral("00:11:22:33:44:0A");

// Reads the English language file from the data folder; a failed open is only recorded as a
// failure, so the language folder is still built and later checks on texts fail instead.
QByteArray englishFile()
{
    QFile file(QStringLiteral(DATA_DIR "/Setup_EN.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Binding must report exactly 1; the library is handed back so it can initialise the skin member
// directly, which needs m_library declared before m_skin.
const app::ResourceLibrary& boundSkinLibrary(app::ResourceLibrary& library)
{
    EXPECT_EQ(library.bind(QStringLiteral(SKIN_LIBRARY_DIR)), 1);
    return library;
}

// A batch worker that holds its camera until the program is asked to end.
int heldWorker(discovery::CameraRecord* camera)
{
    // The sleep is cut short only by a stop request; the exit in
    // ARunningFlowLocksEverythingButExit relies on this, since shutdown there gets just two
    // seconds against the thirty of the sleep.
    base::sleepUnlessStopped(std::chrono::seconds(30));
    // Each held camera ends as timed out, whichever stage it was held in.
    camera->result = base::result::CONNECTION_TIMEOUT;
    return 0;
}

// Every stage uses the same holding worker, so any mode the engine is started in keeps running
// until the exit request.
const batch::BatchEngine::Workers kHeldWorkers{.setIp = &heldWorker,
                                               .waitForCamera = &heldWorker,
                                               .configure = &heldWorker,
                                               .paramConfigure = &heldWorker,
                                               .firmware = &heldWorker};

class SelectBatchPageTest : public ::testing::Test
{
protected:
    SelectBatchPageTest()
    {
        // One camera is listed and then written to the CSV file, so an import of that file yields
        // exactly one row.
        discovery::CameraRecord camera;
        camera.header.macAddress.assignTerminated(kMac.toUtf8());
        camera.setIpAddress(QStringLiteral("192.168.1.20"));
        m_session.controller().cameras().insertOrUpdate(camera);
        // The fake chooser hands this path to the page when Next asks for a file.
        m_files.chosen = m_csvFolder.filePath(QStringLiteral("cameras.csv"));
        // The file must be written here, or Next and the direct import in the second test would
        // have nothing to read.
        EXPECT_TRUE(batch::saveCameraSettingsFile(m_files.chosen, {camera}).file.written);
        m_host.addPage(PageId::SelectBatch,
                       std::make_unique<pages::SelectBatchPage>(m_skin, m_session));
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_requested.append(page); });
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
    }
    // Clears any stop request left set, so the next test does not start with its waits already
    // ended.
    ~SelectBatchPageTest() override { base::clearStopRequest(); }

    pages::SelectBatchPage& page()
    {
        // The cast holds only because the constructor registered a SelectBatchPage under this id.
        return *static_cast<pages::SelectBatchPage*>(m_host.page(PageId::SelectBatch));
    }

    void saveScreenshot(const char* name)
    {
        const QString path = QStringLiteral("%1/pages/%2.png")
                                 .arg(QStringLiteral(SCREENSHOT_DIR), QString::fromLatin1(name));
        EXPECT_TRUE(page().grab().save(path)) << path.toStdString();
    }

    // QApplication keeps a reference to its argument count, so m_argc is declared first and
    // outlives it.
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    // Members are built in declaration order: the settings scope, language folder and fakes exist
    // before m_session takes references to them.
    testing_support::TestSettingsScope m_scope;
    LanguageFolder m_folder{
        {{.code = "EN", .id = 9, .name = "English", .fileContent = englishFile()}}};
    QTemporaryDir m_csvFolder;
    testing_support::RecordingPopups m_popups;
    testing_support::CancellingLogin m_login;
    testing_support::FixedFileChooser m_files;
    testing_support::RecordingUrlOpener m_urls;
    // No network adapters, the held workers, and a program folder holding English alone.
    app::WizardSession m_session{
        {.presenters = {.popups = m_popups, .login = m_login, .files = m_files, .urls = m_urls},
         .adapters = [] { return QList<platform::NetworkAdapter>(); },
         .batchWorkers = kHeldWorkers,
         .environment =
             app::ApplicationState::Environment{.programFolder = m_folder.path(),
                                                .systemLanguageId = LanguageFolder::kEnglishSystem,
                                                .productVersion = QStringLiteral("v9.8.7.6")}}};
    app::ResourceLibrary m_library;
    ui::SkinResources m_skin{boundSkinLibrary(m_library)};
    ui::PageHost m_host{m_session};
    QList<PageId> m_requested;
};

} // namespace

TEST_F(SelectBatchPageTest, NextImportsTheFileForTheCheckedTask)
{
    m_host.showPage(PageId::SelectBatch);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page()));
    // Configure is the checked task on the first showing.
    EXPECT_TRUE(page().radio(BatchTask::Configure).isChecked());
    EXPECT_EQ(page().radio(BatchTask::Upgrade).text(), QStringLiteral("Upgrade Firmware"));
    saveScreenshot("SelectBatchPage");

    // A mouse click rather than setChecked, so the radio's own click handling runs.
    QTest::mouseClick(&page().radio(BatchTask::Upgrade), Qt::LeftButton);
    ASSERT_TRUE(page().radio(BatchTask::Upgrade).isChecked());
    QTest::mouseClick(&page().nextButton(), Qt::LeftButton);
    EXPECT_EQ(m_requested, QList<PageId>{PageId::ImportCamera});
    EXPECT_EQ(m_session.selectBatchPage().importTask(), BatchTask::Upgrade);
    ASSERT_EQ(m_session.massDeployment().rows().size(), 1);
    EXPECT_EQ(m_session.massDeployment().rows().constFirst().macAddress, kMac);

    // Coming back shows the task chosen last.
    page().hide();
    // Showing the page again reads the task from the session's flow, not from the radio left
    // checked.
    m_host.showPage(PageId::SelectBatch);
    EXPECT_TRUE(page().radio(BatchTask::Upgrade).isChecked());
}

TEST_F(SelectBatchPageTest, ARunningFlowLocksEverythingButExit)
{
    m_host.showPage(PageId::SelectBatch);
    // Import and start go straight through the session, not through Next, so the held run is in
    // progress when the controls are checked.
    ASSERT_EQ(m_session.importSettingsFile(m_files.chosen), base::result::CONNECTION_SUCCESS);
    ASSERT_EQ(m_session.startMassDeployment(batch::BatchEngine::Mode::Configure),
              base::result::CONNECTION_SUCCESS);
    const QList<QWidget*> locked = {
        &page().radio(BatchTask::Configure), &page().radio(BatchTask::Export),
        &page().radio(BatchTask::Upgrade), &page().backButton(), &page().nextButton()};
    for (const QWidget* control : locked)
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(page().exitButton().isEnabled());

    // The exit request ends the held workers; after shutdown every locked control is enabled
    // again.
    m_session.requestExit();
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    for (const QWidget* control : locked)
        EXPECT_TRUE(control->isEnabled());
}
