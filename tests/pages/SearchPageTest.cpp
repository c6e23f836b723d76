// The search page over a session whose camera list the tests fill: rows as the cameras
// are listed, sorting, a row click selecting the camera, Next only with a selection, and
// a running flow that locks the list and the buttons but not Exit.
#include "pages/SearchPage.h"

#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "support/SessionFixture.h"
#include "support/SilentCamera.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"
#include "ui/CProgressBarPage.h"
#include "ui/ScrollBarLook.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using discovery::CameraRecord;

const QString kMacA = QStringLiteral("00:11:22:33:44:0A");
const QString kMacB = QStringLiteral("00:11:22:33:44:0B");
const QString kMacC = QStringLiteral("00:11:22:33:44:0C");
// The room a list cell leaves on either side of its text.
constexpr int kCellPadding = 5;

CameraRecord camera(const QString& mac, const QString& ip, const QByteArray& name,
                    quint16 httpPort = 80)
{
    return testing_support::CameraBuilder::listed(mac, name)
        .foundBy(CameraRecord::kByUpnp)
        .ip(ip)
        .http(httpPort);
}

class SearchPageTest : public ::testing::Test
{
protected:
    SearchPageTest()
    {
        m_page.show();
        QObject::connect(&m_page, &ui::SkinnedWindow::closeRequested, &m_session,
                         &app::WizardSession::requestExit);
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](app::PageId page) { m_pages.append(page); });
        QObject::connect(&m_session, &app::WizardSession::busyChanged,
                         [this](bool busy) { m_busySignals.append(busy); });
    }
    ~SearchPageTest() override { base::clearStopRequest(); }

    void list(const CameraRecord& record)
    {
        m_session.controller().cameras().insertOrUpdate(record);
    }

    // The cells of a column from the top row down, as shown.
    QStringList shownColumn(int column)
    {
        QStringList cells;
        const QAbstractItemModel& rows = *m_page.cameraList().model();
        for (int row = 0; row < rows.rowCount(); ++row)
            cells.append(rows.index(row, column).data().toString());
        return cells;
    }

    QPoint rowCentre(const QString& mac)
    {
        ui::CMyListCtrl& list = m_page.cameraList();
        return list.visualRect(list.model()->index(list.findRow(mac), 1)).center();
    }

    void clickRow(const QString& mac)
    {
        QTest::mouseClick(m_page.cameraList().viewport(), Qt::LeftButton, {}, rowCentre(mac));
    }

    // A click followed by a double click, as the mouse sends them.
    void doubleClickRow(const QString& mac)
    {
        QWidget* viewport = m_page.cameraList().viewport();
        const QPoint centre = rowCentre(mac);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
    }

    void clickHeader(int column)
    {
        ui::CHeaderCtrlEx& header = m_page.cameraList().header();
        const QPoint centre(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                            header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, centre);
    }

    void saveScreenshot(const QString& test, const QString& step)
    {
        const QString folder = QStringLiteral(SCREENSHOT_DIR "/pages");
        QDir().mkpath(folder);
        EXPECT_TRUE(
            m_page.grab().save(QStringLiteral("%1/%2-%3-search.png").arg(folder, test, step)));
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    app::WizardSession m_session{m_fixture.sessionSetup()};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    pages::SearchPage m_page{m_skin, m_session};
    QList<app::PageId> m_pages;
    QList<bool> m_busySignals;
};

} // namespace

// Cameras appear as they are listed, also while the page shows; the IP column sorts the
// addresses as numbers, a second click reverses it, and the first column keeps numbering
// the rows from the top.
TEST_F(SearchPageTest, ListsCamerasAsFoundAndSortsAddressesAsNumbers)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    EXPECT_EQ(m_page.cameraList().model()->rowCount(), 0);
    EXPECT_FALSE(m_page.nextButton().isEnabled()) << "nothing found, nothing to go on with";
    list(camera(kMacA, QStringLiteral("192.168.1.10"), "Lobby"));
    list(camera(kMacB, QStringLiteral("192.168.1.9"), "Gate"));
    list(camera(kMacC, QStringLiteral("192.168.1.100"), "Car park"));
    EXPECT_EQ(shownColumn(3), (QStringList{kMacA, kMacB, kMacC}));

    clickHeader(2);
    EXPECT_EQ(shownColumn(2),
              (QStringList{QStringLiteral("192.168.1.9"), QStringLiteral("192.168.1.10"),
                           QStringLiteral("192.168.1.100")}));
    EXPECT_EQ(shownColumn(0),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    saveScreenshot(QStringLiteral("sorting"), QStringLiteral("ascending"));

    clickHeader(2);
    EXPECT_EQ(shownColumn(3), (QStringList{kMacC, kMacA, kMacB}));
    EXPECT_EQ(shownColumn(0),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // A camera found later takes its place in the sorted list.
    list(camera(QStringLiteral("00:11:22:33:44:0D"), QStringLiteral("192.168.1.20"), "Hall"));
    EXPECT_EQ(shownColumn(2),
              (QStringList{QStringLiteral("192.168.1.100"), QStringLiteral("192.168.1.20"),
                           QStringLiteral("192.168.1.10"), QStringLiteral("192.168.1.9")}));
}

// A dozen cameras with long names, wide addresses and firmware versions: the list scrolls
// down in the skin's thin bar, never sideways, and every cell shows its text whole.
TEST_F(SearchPageTest, ADozenCamerasFitTheListsWidthBesideTheScrollBar)
{
    const char* const names[] = {"Lobby North", "Entrance West",  "Parking Deck 2",
                                 "Stairs East", "Warehouse Dock", "Office Reception",
                                 "Garden",      "Gate",           "Video Server",
                                 "New camera",  "Locked",         "Far corridor"};
    for (int index = 0; index < 12; ++index) {
        CameraRecord record =
            camera(QStringLiteral("DC:BA:FE:DC:BA:%1").arg(index + 0xE0, 2, 16).toUpper(),
                   QStringLiteral("192.168.150.%1").arg(200 + index), QByteArray(names[index]));
        record.header.modelName.assignTerminated(index % 2 ? "KTR-500C" : "TRV-8310");
        record.deviceInfo.firmwareVersion.assign(index % 2 ? "V1.0.7" : "3.12.10");
        list(record);
    }
    ui::CMyListCtrl& cameras = m_page.cameraList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    QApplication::processEvents();
    EXPECT_TRUE(cameras.verticalScrollBar()->isVisible());
    EXPECT_EQ(cameras.verticalScrollBar()->width(), ui::kScrollBarWidth);
    EXPECT_FALSE(cameras.horizontalScrollBar()->isVisible());
    EXPECT_LE(cameras.header().length(), cameras.viewport()->width());
    const QFontMetrics metrics(cameras.font());
    for (int row = 0; row < cameras.model()->rowCount(); ++row)
        for (int column = 0; column < cameras.model()->columnCount(); ++column) {
            const QString text = cameras.model()->index(row, column).data().toString();
            EXPECT_LE(metrics.horizontalAdvance(text) + 2 * kCellPadding,
                      cameras.header().sectionSize(column))
                << text.toStdString();
        }

    // The bar: a dark track with a lighter handle at the top, no arrow buttons.
    const QImage bar = cameras.verticalScrollBar()->grab().toImage();
    EXPECT_EQ(bar.pixelColor(bar.width() / 2, bar.height() - 2), QColor(0x1A, 0x22, 0x2D));
    EXPECT_EQ(bar.pixelColor(bar.width() / 2, 12), QColor(0x3A, 0x46, 0x56));
    saveScreenshot(QStringLiteral("dozen"), QStringLiteral("cameras"));
}

// A row click makes that camera the selected one and puts its web address on the
// clipboard; Next follows the selection; Back asks for the mode page.
TEST_F(SearchPageTest, RowClickSelectsTheCameraAndEnablesNext)
{
    list(camera(kMacA, QStringLiteral("192.168.1.10"), "Lobby"));
    list(camera(kMacB, QStringLiteral("192.168.1.9"), "Gate", 8080));
    EXPECT_FALSE(m_page.nextButton().isEnabled());

    clickRow(kMacB);
    EXPECT_EQ(m_session.controller().selectedMac(), kMacB);
    EXPECT_EQ(m_page.selectedMac(), kMacB);
    EXPECT_TRUE(m_page.nextButton().isEnabled());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://192.168.1.9:8080"));
    saveScreenshot(QStringLiteral("selection"), QStringLiteral("row-clicked"));

    clickRow(kMacA);
    EXPECT_EQ(m_session.controller().selectedMac(), kMacA);

    // A new search empties the list: no row, no Next.
    m_session.controller().cameras().clear();
    EXPECT_TRUE(m_page.selectedMac().isEmpty());
    EXPECT_FALSE(m_page.nextButton().isEnabled());

    m_page.backButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pages, QList<app::PageId>{app::PageId::SelectMode});
}

// A double click runs Next once. While its check waits on a camera that never answers,
// the list, Search, Back and Next are disabled and the waiting window shows; a click or
// double click on another row and Next change nothing, Exit stays usable and ends the wait.
TEST_F(SearchPageTest, DuringAFlowTheListAndButtonsAreLockedButExitIsNot)
{
    m_session.application().setWizardMode(app::WizardMode::Professional);
    testing_support::SilentCamera silent;
    list(camera(kMacA, QStringLiteral("127.0.0.1"), "Lobby", silent.port()));
    list(camera(kMacB, QStringLiteral("192.168.1.9"), "Gate"));

    struct Seen
    {
        bool busy = false;
        bool listEnabled = true;
        bool searchEnabled = true;
        bool backEnabled = true;
        bool nextEnabled = true;
        bool exitEnabled = false;
        bool waitingShown = false;
    } seen;
    QTimer::singleShot(300, &m_page, [&] {
        seen = {.busy = m_session.isBusy(),
                .listEnabled = m_page.cameraList().isEnabled(),
                .searchEnabled = m_page.searchButton().isEnabled(),
                .backEnabled = m_page.backButton().isEnabled(),
                .nextEnabled = m_page.nextButton().isEnabled(),
                .exitEnabled = m_page.exitButton().isEnabled(),
                .waitingShown = m_page.progressWindow().isVisible()};
        saveScreenshot(QStringLiteral("flow"), QStringLiteral("waiting"));
        clickRow(kMacB);
        doubleClickRow(kMacB);
        m_page.nextButton().click();
        m_page.searchButton().click();
        m_page.exitButton().click();
    });

    doubleClickRow(kMacA);

    EXPECT_TRUE(seen.busy);
    EXPECT_FALSE(seen.listEnabled);
    EXPECT_FALSE(seen.searchEnabled);
    EXPECT_FALSE(seen.backEnabled);
    EXPECT_FALSE(seen.nextEnabled);
    EXPECT_TRUE(seen.exitEnabled);
    EXPECT_TRUE(seen.waitingShown);
    EXPECT_TRUE(silent.wasContacted());
    EXPECT_TRUE(m_session.isExiting());
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    EXPECT_EQ(m_busySignals, (QList<bool>{true, false})) << "one Next, nothing after it";
    EXPECT_EQ(m_session.controller().selectedMac(), kMacA);
    EXPECT_EQ(m_page.selectedMac(), kMacA);
    EXPECT_EQ(m_session.controller().cameras().count(), 2) << "no search ran";
    EXPECT_FALSE(m_page.progressWindow().isVisible());
}

// A press through assistive technology returns at once: the flow Next starts runs from the
// event loop afterwards, and a second press while it waits starts nothing.
TEST_F(SearchPageTest, AccessiblePressOfNextReturnsBeforeItsFlowEnds)
{
    m_session.application().setWizardMode(app::WizardMode::Professional);
    testing_support::SilentCamera silent;
    list(camera(kMacA, QStringLiteral("127.0.0.1"), "Lobby", silent.port()));
    clickRow(kMacA);
    QAccessibleInterface* next = QAccessible::queryAccessibleInterface(&m_page.nextButton());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->actionInterface(), nullptr);

    QElapsedTimer press;
    press.start();
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_LT(press.elapsed(), 50) << "the press held its caller";
    EXPECT_FALSE(m_session.isBusy()) << "the flow ran inside the press";

    bool busyWhileWaiting = false;
    qint64 secondPressMs = -1;
    QTimer::singleShot(300, &m_page, [&] {
        busyWhileWaiting = m_session.isBusy();
        QElapsedTimer second;
        second.start();
        next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        secondPressMs = second.elapsed();
        m_page.exitButton().click();
    });
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_busySignals.size() == 2; }, 10000));
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_GE(secondPressMs, 0);
    EXPECT_LT(secondPressMs, 50);
    EXPECT_TRUE(silent.wasContacted());
    EXPECT_TRUE(m_session.isExiting());
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(2)));
    QTest::qWait(50);
    EXPECT_EQ(m_busySignals, (QList<bool>{true, false})) << "one flow, none for the second press";
    EXPECT_FALSE(m_page.progressWindow().isVisible());
}
