// The pages that end the single-camera flow, with the real skin and the English language
// file: live view and the recorder hand-over on the congratulation page, the cause and
// advice on the connection-failure page, and the way back to a new search. Nothing is
// searched and no camera is contacted: the camera list is filled directly, the URL opener
// and the recorder's platform record what they are asked. Each page shown is saved under
// screenshots/pages/ for review.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "pages/CongratulationPage.h"
#include "pages/ConnectionFailurePage.h"
#include "platform/SettingsStore.h"
#include "support/CameraBuilder.h"
#include "support/RecorderStandIn.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using app::PageId;
using discovery::CameraRecord;
using namespace Qt::StringLiterals;

namespace {

const QString kMac = QStringLiteral("00:11:22:33:44:0A");
const QString kRecorderKey = QStringLiteral("Software\\Talvenor\\Vidarium");

CameraRecord configuredCamera()
{
    return testing_support::CameraBuilder()
        .mac(kMac)
        .model("TRVXA-001")
        .name("Front door")
        .firmware("1.4.2")
        .foundBy(CameraRecord::kByUpnp)
        .ip(QStringLiteral("192.168.1.57"))
        .http(8080)
        .login("admin", "");
}

class FinishPagesTest : public ::testing::Test
{
protected:
    FinishPagesTest()
    {
        m_host.addPage(PageId::Congratulation,
                       std::make_unique<pages::CongratulationPage>(m_skin, m_session));
        m_host.addPage(PageId::ConnectionFailure,
                       std::make_unique<pages::ConnectionFailurePage>(m_skin, m_session));
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_requested.append(page); });
        QObject::connect(&m_session.finishPages(), &app::FinishPagesFlow::searchRequested,
                         [this] { ++m_searchRequests; });
        m_session.application().setWizardMode(app::WizardMode::Professional);
        m_session.controller().cameras().insertOrUpdate(configuredCamera());
        m_session.controller().selectCamera(kMac);
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
    }
    ~FinishPagesTest() override { base::clearStopRequest(); }

    pages::CongratulationPage& congratulation()
    {
        return *static_cast<pages::CongratulationPage*>(m_host.page(PageId::Congratulation));
    }
    pages::ConnectionFailurePage& failure()
    {
        return *static_cast<pages::ConnectionFailurePage*>(m_host.page(PageId::ConnectionFailure));
    }

    // The recorder's machine settings, and its program file unless the installation was
    // removed and left the settings behind.
    void installRecorder(bool withProgramFile = true)
    {
        ASSERT_TRUE(m_store.writeString(platform::SettingsRoot::LocalMachine, kRecorderKey,
                                        u"DefaultPath", m_recorderFolder.path()));
        if (withProgramFile)
            testing_support::writeFile(recorderProgram(), "program");
    }
    QString recorderProgram() const
    {
        return m_recorderFolder.filePath(QStringLiteral("Vidarium Pro.exe"));
    }

    void setChannel(int number, const char* enabled, const char* codec)
    {
        http::CChannelsSetting::Channel& channel =
            m_session.controller().channelSettings().channel(number);
        channel.enabled = enabled;
        channel.videoCodecType = codec;
        channel.multicastEnabled = "0";
        channel.audioCodecType = "G.711";
        channel.resolutionWidth = number == 1 ? "1920" : "640";
        channel.resolutionHeight = number == 1 ? "1080" : "480";
    }

    // The advice is shown whole, and the hint under it stays clear of it.
    void expectAdviceFitsAboveTheHint()
    {
        const ui::CfkPicture& advice = failure().adviceLabel();
        const QRect needed = advice.fontMetrics().boundingRect(
            QRect(0, 0, advice.width(), 10000), Qt::TextWordWrap, advice.shownText());
        EXPECT_LE(needed.height(), advice.height()) << advice.shownText().toStdString();
        EXPECT_GT(failure().tryHintLabel().y(), advice.geometry().bottom());
    }

    // The page in front is the expected one; its picture is saved as
    // <test>-<step>-<page>.png.
    void expectInFront(PageId expected, const char* pageName)
    {
        ASSERT_EQ(m_host.currentPage(), expected) << pageName;
        ui::SkinnedWindow* shown = m_host.page(expected);
        EXPECT_TRUE(shown->isVisible()) << pageName;
        const QString name =
            QStringLiteral("%1/pages/%2-%3-%4.png")
                .arg(QStringLiteral(SCREENSHOT_DIR),
                     QString::fromLatin1(
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .arg(++m_shot)
                .arg(QString::fromLatin1(pageName));
        EXPECT_TRUE(shown->grab().save(name)) << name.toStdString();
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    platform::SettingsStore m_store;
    testing_support::RecorderStandIn m_recorder;
    QTemporaryDir m_recorderFolder;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.recorderPlatform = m_recorder.platform()})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    ui::PageHost m_host{m_session};
    QList<PageId> m_requested;
    int m_searchRequests = 0;
    int m_shot = 0;
};

} // namespace

// The page names the camera, its address and the web address that Live View opens through
// the session's URL opener; Back shows the search page and asks it to search again.
TEST_F(FinishPagesTest, LiveViewOpensTheCamerasPageAndBackSearchesAgain)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    m_session.controller().ShowPage(PageId::Congratulation);
    expectInFront(PageId::Congratulation, "congratulation");
    EXPECT_TRUE(congratulation().liveViewButton().isVisible());
    EXPECT_EQ(congratulation().focusWidget(), &congratulation().liveViewButton());
    const ui::CfkPicture& named = congratulation().cameraLabel();
    EXPECT_TRUE(named.isVisible());
    EXPECT_EQ(named.shownText(), u"Front door (TRVXA-001) is at 192.168.1.57.\n"
                                 u"Live View opens http://192.168.1.57:8080");

    congratulation().liveViewButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_fixture.urls.opened, QList<QUrl>{QUrl(QStringLiteral("http://192.168.1.57:8080"))});

    congratulation().backButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_requested.last(), PageId::Search);
    EXPECT_EQ(m_searchRequests, 1);
}

// Without a recorder only the inactive button shows, with the reason as its tooltip. Once
// a recorder is installed the next showing offers it, and a click hands this camera over
// with the stream the recorder can use; a camera without HTTP gets the HTTPS reason.
TEST_F(FinishPagesTest, RecorderButtonFollowsTheInstallationAndHandsTheCameraOver)
{
    setChannel(1, "1", "MIMIC");
    setChannel(2, "1", "H.264");
    m_session.controller().ShowPage(PageId::Congratulation);
    expectInFront(PageId::Congratulation, "congratulation-no-recorder");
    EXPECT_FALSE(congratulation().recorderButton().isVisible());
    ASSERT_TRUE(congratulation().inactiveRecorderButton().isVisible());
    EXPECT_EQ(congratulation().inactiveRecorderButton().toolTipText(),
              u"Please install Vidarium in advance.");
    EXPECT_EQ(congratulation().inactiveRecorderButton().focusPolicy(), Qt::NoFocus);

    // Settings left behind without the program offer nothing to start.
    installRecorder(false);
    m_session.controller().ShowPage(PageId::ConnectionFailure);
    m_session.controller().ShowPage(PageId::Congratulation);
    EXPECT_FALSE(congratulation().recorderButton().isVisible());
    ASSERT_TRUE(congratulation().inactiveRecorderButton().isVisible());
    EXPECT_EQ(congratulation().inactiveRecorderButton().toolTipText(),
              u"Please install Vidarium in advance.");

    installRecorder();
    m_session.controller().ShowPage(PageId::ConnectionFailure);
    m_session.controller().ShowPage(PageId::Congratulation);
    expectInFront(PageId::Congratulation, "congratulation-recorder");
    ASSERT_TRUE(congratulation().recorderButton().isVisible());
    EXPECT_FALSE(congratulation().inactiveRecorderButton().isVisible());

    congratulation().recorderButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_recorder.started, QStringList{recorderProgram()});
    QFile siteFile(
        m_recorder.documents.filePath(QStringLiteral("Talvenor/Setting/CMSNewMember.xml")));
    ASSERT_TRUE(siteFile.open(QIODevice::ReadOnly));
    const QByteArray site = siteFile.readAll();
    EXPECT_TRUE(site.contains("Front door")) << site.constData();
    EXPECT_TRUE(site.contains("Stream2")) << "channel 1 is the MSN stream";
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty());

    CameraRecord httpsOnly = configuredCamera();
    httpsOnly.http.enabled = 0;
    m_session.controller().cameras().insertOrUpdate(httpsOnly);
    m_session.controller().ShowPage(PageId::ConnectionFailure);
    m_session.controller().ShowPage(PageId::Congratulation);
    expectInFront(PageId::Congratulation, "congratulation-https-only");
    EXPECT_FALSE(congratulation().recorderButton().isVisible());
    ASSERT_TRUE(congratulation().inactiveRecorderButton().isVisible());
    EXPECT_TRUE(congratulation().inactiveRecorderButton().toolTipText().contains(u"HTTPS"));

    // Simple mode never offers the recorder.
    m_session.application().setWizardMode(app::WizardMode::Simple);
    m_session.controller().cameras().insertOrUpdate(configuredCamera());
    m_session.controller().ShowPage(PageId::ConnectionFailure);
    m_session.controller().ShowPage(PageId::Congratulation);
    EXPECT_FALSE(congratulation().recorderButton().isVisible());
    EXPECT_FALSE(congratulation().inactiveRecorderButton().isVisible());
}

// The failure page says why the configuration failed, from the result code the flow
// ended with, and what to check for DHCP; Try again searches again, Finish ends the
// program.
TEST_F(FinishPagesTest, FailurePageShowsTheCauseOfEachFailure)
{
    m_session.controller().showConnectionFailure(app::PageId::Network,
                                                 base::result::CONNECTION_TIMEOUT);
    expectInFront(PageId::ConnectionFailure, "failure-silent");
    const QString silent = failure().causeLabel().shownText();
    EXPECT_EQ(silent, u"Failed to configure the network. Please verify your IP settings.");
    ASSERT_TRUE(failure().adviceLabel().isVisible());
    EXPECT_TRUE(failure().adviceLabel().shownText().startsWith(
        u"IP Camera(TRVXA-001) has no response, please check"));
    const int dhcpHintTop = failure().tryHintLabel().y();
    expectAdviceFitsAboveTheHint();

    m_session.controller().ShowPage(PageId::Congratulation);
    m_session.application().setWizardMode(app::WizardMode::Simple);
    m_session.controller().showConnectionFailure(app::PageId::Network, base::result::CONFIG_ERROR);
    expectInFront(PageId::ConnectionFailure, "failure-refused");
    EXPECT_EQ(failure().causeLabel().shownText(), u"IP configuration error!");
    EXPECT_FALSE(failure().adviceLabel().isVisible()) << "Simple mode gives no advice";
    EXPECT_EQ(failure().tryHintLabel().y(), dhcpHintTop + 35 - 132);

    failure().tryAgainButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_requested.last(), PageId::Search);
    EXPECT_EQ(m_searchRequests, 1);

    m_session.controller().showConnectionFailure(app::PageId::Network, base::result::CONFIG_ERROR);
    EXPECT_FALSE(m_session.isExiting());
    failure().finishButton().click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_session.isExiting());
}

// After the static address was asked for, the page recommends the settings the wizard
// proposed, and the line under them stays where the language file puts it.
TEST_F(FinishPagesTest, FailureAfterStaticAddressRecommendsTheProposedSettings)
{
    m_session.networkPage().next(app::NetworkPageFlow::Choice::StaticIp);
    discovery::NetworkBlock& proposed = m_session.controller().newNetworkSettings();
    proposed.ipAddress.assign("192.168.1.60");
    proposed.subnetMask.assign("255.255.255.0");
    proposed.gateway.assign("192.168.1.1");
    proposed.dns1.assign("192.168.1.1");
    proposed.dns2.assign("8.8.8.8");
    m_session.controller().showConnectionFailure(app::PageId::Network, base::result::CONFIG_ERROR);
    expectInFront(PageId::ConnectionFailure, "failure-static");
    EXPECT_EQ(failure().causeLabel().shownText(), u"IP configuration error!");
    const QStringList advice = failure().adviceLabel().shownText().split(u'\n');
    EXPECT_EQ(advice.value(0),
              u"IP Camera(TRVXA-001) refused the new settings, the following settings are "
              u"recommended")
        << "the camera answered";
    EXPECT_EQ(advice.mid(2),
              (QStringList{u"IP Address: 192.168.1.60"_s, u"Subnet Mask: 255.255.255.0"_s,
                           u"Gateway: 192.168.1.1"_s, u"DNS1: 192.168.1.1"_s, u"DNS2: 8.8.8.8"_s}));
    expectAdviceFitsAboveTheHint();

    // A silent camera, and a subnet without a free address to recommend.
    m_session.controller().ShowPage(PageId::Congratulation);
    proposed.ipAddress.assign("");
    m_session.controller().showConnectionFailure(app::PageId::Network,
                                                 base::result::CONNECTION_TIMEOUT);
    expectInFront(PageId::ConnectionFailure, "failure-static-full-subnet");
    const QStringList silent = failure().adviceLabel().shownText().split(u'\n');
    EXPECT_EQ(silent.value(0),
              u"IP Camera(TRVXA-001) has no response, the following settings are recommended");
    EXPECT_EQ(silent.value(2), u"IP Address: no free address found in this subnet");
    expectAdviceFitsAboveTheHint();
}

// A hand-over that wrote nothing, or whose recorder did not start, is told to the user.
TEST_F(FinishPagesTest, RecorderHandOverThatFailsIsReported)
{
    installRecorder();
    setChannel(1, "1", "H.264");
    const QString blocker = m_recorder.documents.filePath(QStringLiteral("not-a-folder"));
    testing_support::writeFile(blocker, "a file where the folders should go");
    struct Case
    {
        QString documentsFolder;
        bool startFails;
        int started;
        QString message;
    };
    const Case cases[] = {
        {blocker, false, 0,
         u"The camera could not be added to Vidarium: its site file could not be written."_s},
        {m_recorder.documents.path(), true, 1,
         u"The site file for Vidarium was written, but Vidarium could not be started."_s},
    };
    for (const Case& c : cases) {
        m_recorder.documentsFolder = c.documentsFolder;
        m_recorder.startFails = c.startFails;
        m_recorder.started.clear();
        m_fixture.popups.shown.clear();
        m_session.controller().ShowPage(PageId::ConnectionFailure);
        m_session.controller().ShowPage(PageId::Congratulation);
        ASSERT_TRUE(congratulation().recorderButton().isVisible());

        congratulation().recorderButton().click();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_recorder.started.size(), c.started) << c.message.toStdString();
        EXPECT_EQ(m_fixture.popups.shown, QStringList{c.message});
    }
}
