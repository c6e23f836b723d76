// The task selection page's decisions through the session: Configure and Upgrade ask for
// the camera settings file and import it (with the models whose images the upgrade needs)
// before the import page shows, a cancelled dialog leaves the import page empty, Export
// goes straight to the export page, and the page asks for its search whenever it comes to
// the front. A run ends on the result page.
#include "app/session/WizardSession.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "batch/CameraSettingsWriter.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using app::BatchTask;
using app::PageId;

const QString kMac = QStringLiteral("00:11:22:33:44:0A");

class SelectBatchPageFlowTest : public ::testing::Test
{
protected:
    SelectBatchPageFlowTest()
    {
        const discovery::CameraRecord camera =
            testing_support::CameraBuilder()
                .mac(kMac)
                .model("TRV-9100")
                .foundBy(discovery::CameraRecord::kByUpnp)
                .ip(QStringLiteral("127.0.0.1")); // nothing may leave the machine
        m_session.controller().cameras().insertOrUpdate(camera);
        m_fixture.files.chosen = m_folder.filePath(QStringLiteral("cameras.csv"));
        EXPECT_TRUE(batch::saveCameraSettingsFile(m_fixture.files.chosen, {camera}).file.written);
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_pages.append(page); });
        QObject::connect(&m_session.selectBatchPage(), &app::SelectBatchPageFlow::searchRequested,
                         [this] { ++m_searchRequests; });
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    QTemporaryDir m_folder;
    app::WizardSession m_session{m_fixture.sessionSetup()};
    QList<PageId> m_pages;
    int m_searchRequests = 0;
};

TEST_F(SelectBatchPageFlowTest, ConfigureAndUpgradeImportTheChosenFileFirst)
{
    for (const BatchTask task : {BatchTask::Configure, BatchTask::Upgrade}) {
        m_session.controller().searches().StartSearch(0, 0); // collects, sends nothing
        m_pages.clear();
        ASSERT_EQ(m_session.selectBatchNext(task), base::result::CONNECTION_SUCCESS);
        EXPECT_EQ(m_pages, QList<PageId>{PageId::ImportCamera});
        EXPECT_EQ(m_session.selectBatchPage().importTask(), task);
        EXPECT_EQ(m_session.selectBatchPage().shownTask(), task);
        ASSERT_EQ(m_session.massDeployment().rows().size(), 1);
        EXPECT_TRUE(m_session.massDeployment().rows().constFirst().active);
        ASSERT_TRUE(m_session.lastImport().has_value());
        EXPECT_EQ(m_session.lastImport()->code, batch::CameraSettingsReadCode::Ok);
        EXPECT_EQ(m_session.importedFile(), m_fixture.files.chosen);
        EXPECT_FALSE(m_session.controller().searches().isCollecting());
    }
    EXPECT_EQ(m_fixture.files.filters,
              QStringList(2, QStringLiteral("CSV (comma-separated) (*.csv)")));
}

// The camera's model gets a chooser; with no image chosen the upgrade refuses the camera
// before anything is sent to it (-406), and the run ends on the result page.
TEST_F(SelectBatchPageFlowTest, AnUpgradeWithoutImageEndsOnTheResultPage)
{
    ASSERT_EQ(m_session.selectBatchNext(BatchTask::Upgrade), base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(m_session.firmwareChoice().models(), QStringList{QStringLiteral("TRV-9100")});
    EXPECT_FALSE(m_session.firmwareChoice().isReady());

    bool finished = false;
    QObject::connect(&m_session, &app::WizardSession::jobFinished,
                     [&finished] { finished = true; });
    m_pages.clear();
    ASSERT_EQ(m_session.startMassDeployment(batch::BatchEngine::Mode::Upgrade,
                                            m_session.firmwareChoice().images()),
              base::result::CONNECTION_SUCCESS);
    for (int waited = 0; !finished && waited < 5000; waited += 50)
        base::PumpMessages(50);
    ASSERT_TRUE(finished);
    EXPECT_EQ(m_pages, QList<PageId>{PageId::BatchResult});
    EXPECT_EQ(m_session.camera(kMac)->result, base::result::kUpgradeNotPossible);
}

TEST_F(SelectBatchPageFlowTest, ACancelledDialogLeadsToAnEmptyImportPage)
{
    ASSERT_EQ(m_session.selectBatchNext(BatchTask::Configure), base::result::CONNECTION_SUCCESS);
    m_session.controller().searches().StartSearch(0, 0);
    m_fixture.files.chosen.clear();
    m_pages.clear();
    ASSERT_EQ(m_session.selectBatchNext(BatchTask::Upgrade), base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(m_pages, QList<PageId>{PageId::ImportCamera});
    EXPECT_EQ(m_session.selectBatchPage().importTask(), BatchTask::Upgrade);
    EXPECT_TRUE(m_session.massDeployment().rows().isEmpty());
    EXPECT_TRUE(m_session.firmwareChoice().models().isEmpty());
    EXPECT_FALSE(m_session.lastImport().has_value());
    EXPECT_TRUE(m_session.importedFile().isEmpty());
    EXPECT_TRUE(m_session.controller().searches().isCollecting()) << "nothing was imported";
}

TEST_F(SelectBatchPageFlowTest, ExportAsksForNoFileAndBackLeadsToTheModePage)
{
    ASSERT_EQ(m_session.selectBatchNext(BatchTask::Export), base::result::CONNECTION_SUCCESS);
    EXPECT_TRUE(m_fixture.files.filters.isEmpty());
    EXPECT_EQ(m_session.selectBatchPage().shownTask(), BatchTask::Export);
    EXPECT_EQ(m_session.selectBatchPage().back(), PageId::SelectMode);
    EXPECT_EQ(m_pages, (QList<PageId>{PageId::ExportCamera, PageId::SelectMode}));
}

// The readers' file is written where the user says, opened, and the task selection page
// comes back with Configure checked.
TEST_F(SelectBatchPageFlowTest, ExportWritesTheFileAndReturnsToConfigure)
{
    ASSERT_EQ(m_session.selectBatchNext(BatchTask::Export), base::result::CONNECTION_SUCCESS);
    bool read = false;
    QObject::connect(&m_session, &app::WizardSession::jobFinished, [&read] { read = true; });
    ASSERT_EQ(m_session.startExportSettings(), base::result::CONNECTION_SUCCESS);
    for (int waited = 0; !read && waited < 10000; waited += 50)
        base::PumpMessages(50);
    ASSERT_TRUE(read);

    m_fixture.files.chosen = m_folder.filePath(QStringLiteral("exported.csv"));
    m_pages.clear();
    ASSERT_EQ(m_session.exportNext(), base::result::CONNECTION_SUCCESS);
    QFile written(m_fixture.files.chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The camera settings file is UTF-16LE text.
    const QByteArray content = written.readAll();
    EXPECT_TRUE(
        content.contains(QByteArray(reinterpret_cast<const char*>(kMac.utf16()), kMac.size() * 2)));
    EXPECT_EQ(m_fixture.urls.opened, QList<QUrl>{QUrl::fromLocalFile(m_fixture.files.chosen)});
    EXPECT_EQ(m_pages, QList<PageId>{PageId::SelectBatch});
    EXPECT_EQ(m_session.selectBatchPage().shownTask(), BatchTask::Configure);

    m_fixture.files.chosen.clear(); // cancelled: nothing happens
    m_pages.clear();
    EXPECT_EQ(m_session.exportNext(), base::result::kPending);
    EXPECT_TRUE(m_pages.isEmpty());
}

TEST_F(SelectBatchPageFlowTest, ThePageSearchesWheneverItComesToTheFront)
{
    EXPECT_EQ(m_session.chooseMode(app::WizardMode::MassDeployment),
              base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(m_searchRequests, 1);
    m_session.controller().ShowPage(PageId::ImportCamera);
    m_session.controller().ShowPage(PageId::SelectBatch); // Back from the import page
    EXPECT_EQ(m_searchRequests, 2);
}

} // namespace
