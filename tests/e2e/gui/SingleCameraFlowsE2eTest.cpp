// Whole single-camera flows through the window's pages, driven offscreen with mouse clicks
// and key presses from the welcome page to the page the flow ends on, against the cameras
// of single-camera-fleet.json. Runs in the PC namespace of a lab: pc0 10.9.0.10/24
// (static, gateway 10.9.0.1) on "lan" and pc1 10.20.0.10/24 (leased) on "far". What a flow
// did to a camera is read from the simulator's state and request log, not from the pages.
// Every page passed is saved under screenshots/pages/ as <test>-<step>-<page>.png.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "PageDriving.h"
#include "pages/CongratulationPage.h"
#include "pages/ConnectionFailurePage.h"
#include "pages/HardwareGuidePage.h"
#include "pages/NetworkPage.h"
#include "pages/SearchPage.h"
#include "pages/SelectModePage.h"
#include "pages/StaticIpPage.h"
#include "pages/WelcomePage.h"
#include "recorder/SiteDocument.h"
#include "recorder/SiteFile.h"
#include "recorder/SiteIpNumber.h"
#include "support/AddressTyping.h"
#include "support/CamsimOutput.h"
#include "support/EnvironmentScope.h"
#include "support/QStringPrinter.h"
#include "support/RecorderStandIn.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "ui/CTransparentCheckBox.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/DesktopPresenters.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"
#include "ui/SkinResources.h"
#include "wizard/WizardPages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonObject>
#include <QTest>

namespace {

using gui_e2e::click;
using gui_e2e::installRecorder;
using gui_e2e::recorderFolder;

using app::PageId;
using Choice = app::NetworkPageFlow::Choice;
using Field = pages::StaticIpPage::Field;
using namespace Qt::StringLiterals;

const QString kNeighbour = QStringLiteral("00:1A:2B:3C:7A:01"); // 10.9.0.11, HTTP on 8080
const QString kWanderer = QStringLiteral("00:1A:2B:3C:7A:02");  // 192.168.50.40 on "lan"
const QString kRoamer = QStringLiteral("00:1A:2B:3C:7A:03");    // 192.168.60.50 on "far"
const QString kPorch = QStringLiteral("00:1A:2B:3C:7A:04");     // 10.9.0.41
const QString kAttic = QStringLiteral("00:1A:2B:3C:7A:05");     // 10.9.0.42
const QString kCellar = QStringLiteral("00:1A:2B:3C:7A:06");    // refuses a new addressing
const QString kServer = QStringLiteral("00:1A:2B:3C:7A:07");    // KTR-500C video server
constexpr int kListedWithinMs = 15000;

// Takes the web addresses the desktop is asked to open, with the proxy bypass list that a
// browser started then would inherit.
class DesktopOpenings final : public QObject
{
    Q_OBJECT

public:
    DesktopOpenings()
    {
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopOpenings() override
    {
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;
    QStringList bypassLists;

public Q_SLOTS:
    void open(const QUrl& url)
    {
        urls.append(url);
        bypassLists.append(qEnvironmentVariable("no_proxy"));
    }

private:
    inline static const QStringList kSchemes{QStringLiteral("http"), QStringLiteral("https")};
};

const char* pageName(PageId page)
{
    switch (page) {
    case PageId::Welcome:
        return "welcome";
    case PageId::HardwareGuide1:
        return "guide1";
    case PageId::HardwareGuide2:
        return "guide2";
    case PageId::HardwareGuide3:
        return "guide3";
    case PageId::SelectMode:
        return "mode";
    case PageId::Search:
        return "search";
    case PageId::Network:
        return "network";
    case PageId::StaticIp:
        return "staticip";
    case PageId::Congratulation:
        return "congratulation";
    case PageId::ConnectionFailure:
        return "failure";
    default:
        return "other";
    }
}

struct StaticInput
{
    QString ip, mask, gateway;
};

class SingleCameraFlowsE2eTest : public ::testing::Test
{
protected:
    enum class Guide
    {
        Shown,
        Skipped,
    };

    SingleCameraFlowsE2eTest()
    {
        wizard::addWizardPages(m_host, m_skin, m_session);
        // After the pages: it sees each signal of a wait once the pages have followed it.
        m_waits.emplace(m_session, m_host, m_waitPictures);
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_requested.append(page); });
    }
    ~SingleCameraFlowsE2eTest() override { m_session.shutdown(std::chrono::seconds(5)); }

    void TearDown() override
    {
        EXPECT_EQ(m_fixture.login.asked, 0) << "a camera refused the factory login";
        // Every flow waits at least for its search.
        EXPECT_GT(m_waits->waits(), 0);
        EXPECT_TRUE(m_waits->problems().isEmpty()) << m_waits->problems().join(u'\n').toStdString();
    }

    template <typename Page> Page& page(PageId id) { return *static_cast<Page*>(m_host.page(id)); }
    pages::SearchPage& searchPage() { return page<pages::SearchPage>(PageId::Search); }
    pages::NetworkPage& networkPage() { return page<pages::NetworkPage>(PageId::Network); }
    pages::StaticIpPage& staticIpPage() { return page<pages::StaticIpPage>(PageId::StaticIp); }
    pages::CongratulationPage& congratulationPage()
    {
        return page<pages::CongratulationPage>(PageId::Congratulation);
    }
    pages::ConnectionFailurePage& failurePage()
    {
        return page<pages::ConnectionFailurePage>(PageId::ConnectionFailure);
    }

    // The expected page is in front; its picture is saved under the step's name.
    void expectInFront(PageId expected, const char* step)
    {
        gui_e2e::expectInFront(m_host, expected, pageName(expected), step, m_pictures);
    }

    // From the welcome page, through the hardware guide or past it, to the mode page.
    void startWizard(Guide guide)
    {
        ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
        m_host.showPage(PageId::Welcome);
        expectInFront(PageId::Welcome, "start");
        auto& welcome = page<pages::WelcomePage>(PageId::Welcome);
        if (guide == Guide::Skipped)
            click(welcome.skipCheckBox());
        click(welcome.startButton());
        if (guide == Guide::Shown) {
            for (int step = 1; step <= app::HardwareGuideFlow::kStepCount; ++step) {
                const PageId shown = app::HardwareGuideFlow::pageOfStep(step);
                expectInFront(shown, "guide");
                click(page<pages::HardwareGuidePage>(shown).nextButton());
            }
        }
        expectInFront(PageId::SelectMode, "mode");
    }

    // The mode page's choice and Next; the search page then searches.
    void chooseMode(app::WizardMode mode)
    {
        auto& modePage = page<pages::SelectModePage>(PageId::SelectMode);
        click(modePage.radio(mode));
        click(modePage.nextButton());
        expectInFront(PageId::Search, "searched");
    }

    // Waits until the camera is listed, then clicks its row.
    void selectListed(const QString& mac)
    {
        ui::CMyListCtrl& list = searchPage().cameraList();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.findRow(mac) >= 0; }, kListedWithinMs))
            << mac.toStdString() << " was not listed";
        const QRect row = list.visualRect(list.model()->index(list.findRow(mac), 1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_EQ(searchPage().selectedMac(), mac);
        expectInFront(PageId::Search, "selected");
    }

    // The search page's Next with the camera, ending on the network page (Professional).
    void configureInProfessionalMode(const QString& mac)
    {
        selectListed(mac);
        click(searchPage().nextButton());
        expectInFront(PageId::Network, "network");
    }

    void enterStaticInput(const StaticInput& input)
    {
        testing_support::typeAddress(staticIpPage().field(Field::Ip), input.ip);
        testing_support::typeAddress(staticIpPage().field(Field::Mask), input.mask);
        testing_support::typeAddress(staticIpPage().field(Field::Gateway), input.gateway);
    }

    QString popupText(const char16_t* key) const
    {
        return m_session.texts().LookupText(u"UI_PopupMessage", key, QString());
    }

    // The camera's addressing in the simulator: type, address, mask and gateway.
    static QStringList addressOf(const char* camera)
    {
        const QJsonObject address =
            testing_support::camsimState(camera).value(QStringLiteral("address")).toObject();
        QStringList fields;
        for (const char* key : {"type", "ip", "mask", "gateway"})
            fields.append(address.value(QLatin1String(key)).toString());
        return fields;
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    testing_support::RecorderStandIn m_recorder;
    ui::DesktopUrlOpener m_urls;
    DesktopOpenings m_desktop;
    app::WizardSession m_session{m_fixture.sessionSetup(
        {.pcAdapters = true, .recorderPlatform = m_recorder.platform(), .urls = &m_urls})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    ui::PageHost m_host{m_session};
    QList<PageId> m_requested;
    gui_e2e::StepPictures m_pictures{"pages"};
    gui_e2e::StepPictures m_waitPictures{"waiting"};
    std::optional<gui_e2e::WaitingWindowWatch> m_waits;
};

} // namespace

// Simple mode decides by the PC adapter the camera answers through: behind the static
// adapter the camera gets the first address after the PC's that nobody answers (10.9.0.11
// is the neighbour's), behind the leased adapter it gets DHCP. The second camera is set up
// after Back on the congratulation page, which searches again.
TEST_F(SingleCameraFlowsE2eTest, SimpleModeGivesStaticNeighboursAFreeAddressAndLeasedOnesDhcp)
{
    startWizard(Guide::Shown);
    chooseMode(app::WizardMode::Simple);
    selectListed(kWanderer);
    click(searchPage().nextButton());
    expectInFront(PageId::Congratulation, "static");
    EXPECT_EQ(addressOf("wanderer"),
              (QStringList{u"static"_s, u"10.9.0.12"_s, u"255.255.255.0"_s, u"10.9.0.1"_s}));

    click(congratulationPage().backButton());
    expectInFront(PageId::Search, "back");
    selectListed(kRoamer);
    click(searchPage().nextButton());
    expectInFront(PageId::Congratulation, "dhcp");
    EXPECT_EQ(addressOf("roamer").mid(0, 3),
              (QStringList{u"dhcp"_s, u"10.20.0.77"_s, u"255.255.255.0"_s}));

    EXPECT_EQ(m_requested,
              (QList<PageId>{PageId::HardwareGuide1, PageId::HardwareGuide2, PageId::HardwareGuide3,
                             PageId::SelectMode, PageId::Search, PageId::Congratulation,
                             PageId::Search, PageId::Congratulation}));
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
    // The waiting window named each step as it came (the login step names the camera).
    const QStringList& steps = m_waits->steps();
    for (const QString& step :
         {u"Searching for cameras..."_s, u"Giving the camera 10.9.0.12..."_s,
          u"Waiting for the camera to come back..."_s, u"Reading the camera's settings..."_s,
          u"Switching the camera to DHCP..."_s})
        EXPECT_TRUE(steps.contains(step))
            << step.toStdString() << " not in " << steps.join(u" | ").toStdString();
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const QString& step) {
        return step.startsWith(u"Checking the login of "_s) && step.size() > 25;
    })) << steps.join(u" | ").toStdString();
}

// A refused static address shows the check's message, keeps the page and sends nothing to
// the camera; the corrected address is then applied.
TEST_F(SingleCameraFlowsE2eTest, ProfessionalStaticRefusesBadInputUntouchedThenAppliesGoodInput)
{
    startWizard(Guide::Skipped);
    chooseMode(app::WizardMode::Professional);
    configureInProfessionalMode(kPorch);
    click(networkPage().radio(Choice::StaticIp));
    click(networkPage().nextButton());
    expectInFront(PageId::StaticIp, "proposed");

    const qsizetype requestsBefore = testing_support::camsimRequests("porch").size();
    const struct
    {
        const char* step;
        StaticInput input;
        const char16_t* message;
    } refused[] = {
        {"bad-mask", {u"10.9.0.60"_s, u"255.0.255.0"_s, u"10.9.0.1"_s}, u"str10"},
        {"foreign-gateway", {u"10.9.0.60"_s, u"255.255.255.0"_s, u"10.8.0.1"_s}, u"str15"},
    };
    for (const auto& [step, input, message] : refused) {
        m_fixture.popups.shown.clear();
        enterStaticInput(input);
        click(staticIpPage().nextButton());
        EXPECT_EQ(m_fixture.popups.shown, QStringList{popupText(message)}) << step;
        expectInFront(PageId::StaticIp, step);
    }
    EXPECT_EQ(testing_support::camsimRequests("porch").size(), requestsBefore)
        << "a refused input reached the camera";
    EXPECT_EQ(addressOf("porch").value(1), u"10.9.0.41");

    m_fixture.popups.shown.clear();
    enterStaticInput({u"10.9.0.60"_s, u"255.255.255.0"_s, u"10.9.0.1"_s});
    click(staticIpPage().nextButton());
    expectInFront(PageId::Congratulation, "applied");
    EXPECT_EQ(addressOf("porch"),
              (QStringList{u"static"_s, u"10.9.0.60"_s, u"255.255.255.0"_s, u"10.9.0.1"_s}));
    EXPECT_GT(testing_support::camsimRequests("porch").size(), requestsBefore)
        << "the request log did not follow the camera";
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
}

// A configuration that fails ends on the failure page with the text of the result code it
// failed with, and the advice for the addressing asked for: a camera moved where the PC
// cannot reach it stops answering its CGI (no response), a camera that refuses the new
// addressing says so and the advice says it refused. Try again searches again.
TEST_F(SingleCameraFlowsE2eTest, FailedConfigurationEndsOnTheFailurePageWithItsCause)
{
    const struct
    {
        const char* camera;
        QString mac;
        Choice choice;
        StaticInput input; // for the static choice
        const char16_t* cause;
        QString advice;
        QString addressAfter;
    } cases[] = {
        {"attic",
         kAttic,
         Choice::StaticIp,
         {u"10.8.0.60"_s, u"255.255.255.0"_s, u"10.8.0.1"_s},
         u"str8",
         u"IP Camera(TRV-8310) has no response, the following settings are recommended"_s,
         u"10.8.0.60"_s},
        {"cellar",
         kCellar,
         Choice::Dhcp,
         {},
         u"str30",
         u"IP Camera(TRV-8310) refused the new settings, please check"_s,
         u"10.9.0.43"_s},
    };
    startWizard(Guide::Skipped);
    chooseMode(app::WizardMode::Professional);
    for (const auto& [camera, mac, choice, input, cause, advice, addressAfter] : cases) {
        configureInProfessionalMode(mac);
        click(networkPage().radio(choice));
        click(networkPage().nextButton());
        if (choice == Choice::StaticIp) {
            expectInFront(PageId::StaticIp, camera);
            enterStaticInput(input);
            click(staticIpPage().nextButton());
        }
        expectInFront(PageId::ConnectionFailure, camera);
        EXPECT_EQ(failurePage().causeLabel().shownText(), popupText(cause)) << camera;
        EXPECT_TRUE(failurePage().adviceLabel().isVisible()) << camera;
        EXPECT_EQ(failurePage().adviceLabel().shownText().section(u'\n', 0, 0), advice) << camera;
        EXPECT_EQ(addressOf(camera).value(1), addressAfter) << camera;

        click(failurePage().tryAgainButton());
        expectInFront(PageId::Search, "try-again");
    }
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
}

// A video server keeps its addressing: Next on the search page ends the flow.
TEST_F(SingleCameraFlowsE2eTest, VideoServerGoesStraightToTheCongratulationPage)
{
    const QStringList before = addressOf("server");
    startWizard(Guide::Skipped);
    chooseMode(app::WizardMode::Professional);
    selectListed(kServer);
    click(searchPage().nextButton());
    expectInFront(PageId::Congratulation, "server");
    EXPECT_EQ(m_requested,
              (QList<PageId>{PageId::SelectMode, PageId::Search, PageId::Congratulation}));
    EXPECT_EQ(addressOf("server"), before);
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
}

// After a camera kept its settings: Live View asks the desktop to open the camera's web
// address, with the camera's subnet already on the proxy bypass list; the recorder button
// writes the camera with the stream it reported into the recorder's site file and starts
// the recorder.
TEST_F(SingleCameraFlowsE2eTest, CongratulationPageOpensLiveViewAndHandsTheCameraToTheRecorder)
{
    testing_support::EnvironmentScope proxy({"http_proxy", "no_proxy", "NO_PROXY"});
    proxy.clear();
    qputenv("http_proxy", "http://proxy.invalid:3128");
    installRecorder();
    startWizard(Guide::Skipped);
    chooseMode(app::WizardMode::Professional);
    configureInProfessionalMode(kNeighbour);
    EXPECT_TRUE(networkPage().radio(Choice::KeepCurrent).isChecked());
    click(networkPage().nextButton());
    expectInFront(PageId::Congratulation, "kept");

    click(congratulationPage().liveViewButton());
    EXPECT_EQ(m_desktop.urls, QList<QUrl>{QUrl(QStringLiteral("http://10.9.0.11:8080"))});
    EXPECT_TRUE(m_desktop.bypassLists.value(0).split(u',').contains(u"http://10.9.0.*"))
        << m_desktop.bypassLists.value(0).toStdString();

    click(congratulationPage().recorderButton());
    const recorder::SiteDocument site = recorder::loadSiteDocument(
        m_recorder.documents.filePath(QStringLiteral("Talvenor/Setting/CMSNewMember.xml")));
    ASSERT_EQ(site.records().size(), 1);
    const recorder::SiteRecord& record = site.records().first();
    EXPECT_EQ(record[recorder::SiteRecord::Mac], kNeighbour);
    EXPECT_EQ(record[recorder::SiteRecord::CameraName], u"Neighbour");
    EXPECT_EQ(record[recorder::SiteRecord::Ip],
              QString::number(*recorder::SiteIpNumber(u"10.9.0.11")));
    EXPECT_EQ(record[recorder::SiteRecord::Port], u"8080");
    EXPECT_EQ(record[recorder::SiteRecord::StreamType], u"Stream1");
    EXPECT_EQ(record[recorder::SiteRecord::VideoWidth], u"1920");
    EXPECT_EQ(m_recorder.started,
              QStringList{QDir(recorderFolder()).filePath(gui_e2e::kRecorderProgram)});
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
}

#include "SingleCameraFlowsE2eTest.moc"
