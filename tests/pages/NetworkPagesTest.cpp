// The network and static IP pages over a session whose camera list the tests fill: the
// choice the network flow checks, Next with each choice, and a static address the flow
// refuses. The cameras are loopback ports that refuse every connection, and the session's
// address probe answers for the network, so nothing leaves the machine. Each page shown
// is saved under screenshots/pages/ for review.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "pages/NetworkPage.h"
#include "pages/SearchPage.h"
#include "pages/StaticIpPage.h"
#include "support/AddressTyping.h"
#include "support/CameraBuilder.h"
#include "support/RefusingCamera.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/AddressField.h"
#include "ui/CfkPicture.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

using app::PageId;
using Choice = app::NetworkPageFlow::Choice;
using discovery::CameraRecord;

// A camera at 127.0.0.1 in a /24 with a gateway; foundBy and type as given.
CameraRecord camera(const QString& mac, quint32 foundBy, const QByteArray& type, quint16 port)
{
    return testing_support::CameraBuilder()
        .mac(mac)
        .model("TC-2000")
        .foundBy(foundBy)
        .status(type)
        .ip(QStringLiteral("127.0.0.1"))
        .subnet("255.255.255.0", "127.0.0.254")
        .http(port);
}

class NetworkPagesTest : public ::testing::Test
{
protected:
    NetworkPagesTest()
    {
        m_session.application().setWizardMode(app::WizardMode::Professional);
        m_host.addPage(PageId::Search, std::make_unique<pages::SearchPage>(m_skin, m_session));
        m_host.addPage(PageId::Network, std::make_unique<pages::NetworkPage>(m_skin, m_session));
        m_host.addPage(PageId::StaticIp, std::make_unique<pages::StaticIpPage>(m_skin, m_session));
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_requested.append(page); });
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
    }
    ~NetworkPagesTest() override { base::clearStopRequest(); }

    pages::NetworkPage& networkPage()
    {
        return *static_cast<pages::NetworkPage*>(m_host.page(PageId::Network));
    }
    pages::StaticIpPage& staticIpPage()
    {
        return *static_cast<pages::StaticIpPage*>(m_host.page(PageId::StaticIp));
    }

    // What the search page's Next does before it shows the network page.
    void handOver(const CameraRecord& record)
    {
        m_host.showPage(PageId::Search);
        m_session.controller().cameras().insertOrUpdate(record);
        ASSERT_EQ(m_session.selectCamera(record.macAddress()), base::result::CONNECTION_SUCCESS);
        m_session.networkPage().load();
        m_host.showPage(PageId::Network);
    }

    void saveScreenshot(ui::SkinnedWindow& page, const QString& step, const char* pageName)
    {
        const QString test =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString path =
            QStringLiteral("%1/pages/%2-%3-%4.png")
                .arg(QStringLiteral(SCREENSHOT_DIR), test, step, QString::fromLatin1(pageName));
        EXPECT_TRUE(page.grab().save(path)) << path.toStdString();
    }

    QString popupText(const char16_t* key) const
    {
        return m_session.texts().LookupText(u"UI_PopupMessage", key, QString());
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    testing_support::RefusingCamera m_cameraPort;
    QStringList m_probed;
    bool m_everyoneAnswers = false; // else nobody does
    app::WizardSession m_session{
        m_fixture.sessionSetup({.addressProbe = [this](const QString& address) {
            m_probed.append(address);
            return m_everyoneAnswers;
        }})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    ui::PageHost m_host{m_session};
    QList<PageId> m_requested;
};

} // namespace

// The page checks what the flow decided for the camera handed over: keep the current
// settings when the camera can be reached as it is, else the camera's own addressing type.
// Keep-current shows only when it is offered, PPPoE only for a camera that dials it.
TEST_F(NetworkPagesTest, NetworkPageChecksTheChoiceTheFlowDecided)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    const struct
    {
        const char* step;
        quint32 foundBy;
        QByteArray type;
        Choice checked;
    } cases[] = {
        {"reachable", CameraRecord::kByUpnp, "DHCP", Choice::KeepCurrent},
        {"static", CameraRecord::kByMulticast, "StaticIP", Choice::StaticIp},
        {"pppoe", CameraRecord::kByMulticast, "PPPoE", Choice::Pppoe},
        {"dhcp", CameraRecord::kByMulticast, "DHCP", Choice::Dhcp},
    };
    int number = 0;
    for (const auto& [step, foundBy, type, checked] : cases) {
        const QString mac = QStringLiteral("00:11:22:33:44:%1").arg(++number, 2, 10, QChar(u'0'));
        handOver(camera(mac, foundBy, type, m_cameraPort.port()));
        pages::NetworkPage& page = networkPage();
        ASSERT_TRUE(page.isVisible()) << step;
        EXPECT_TRUE(page.radio(checked).isChecked()) << step;
        EXPECT_EQ(page.radio(Choice::KeepCurrent).isVisible(), checked == Choice::KeepCurrent)
            << step;
        EXPECT_TRUE(page.radio(Choice::Dhcp).isVisible() &&
                    page.radio(Choice::StaticIp).isVisible())
            << step;
        EXPECT_EQ(page.radio(Choice::Pppoe).isVisible(), checked == Choice::Pppoe) << step;
        saveScreenshot(page, QString::fromLatin1(step), "network");
    }
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
}

// Next hands the checked choice to the flow: static IP leads to the static IP page filled
// with the proposed address; DHCP tries to configure the camera, which refuses, and leads
// to the connection-failure page; keeping the current settings goes on without
// configuring, and so does a camera that dials PPPoE when PPPoE stays checked. While the
// flow runs the choices, Back and Next are locked, Exit is not.
TEST_F(NetworkPagesTest, NetworkPageNextHandsTheCheckedChoiceToTheFlow)
{
    handOver(camera(QStringLiteral("00:11:22:33:44:01"), CameraRecord::kByMulticast, "DHCP",
                    m_cameraPort.port()));
    networkPage().radio(Choice::StaticIp).click();
    networkPage().nextButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_requested, QList<PageId>{PageId::StaticIp});
    ASSERT_EQ(m_host.currentPage(), PageId::StaticIp);
    pages::StaticIpPage& staticPage = staticIpPage();
    using Field = pages::StaticIpPage::Field;
    EXPECT_EQ(staticPage.field(Field::Ip).text(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(staticPage.field(Field::Mask).text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(staticPage.field(Field::Gateway).text(), QStringLiteral("127.0.0.254"));
    EXPECT_TRUE(staticPage.field(Field::Dns1).text().isEmpty());
    EXPECT_TRUE(staticPage.field(Field::Dns2).text().isEmpty());
    saveScreenshot(staticPage, QStringLiteral("proposed"), "staticip");

    // Back returns to the network page as it was left.
    staticPage.backButton().click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_host.currentPage(), PageId::Network);
    EXPECT_TRUE(networkPage().radio(Choice::StaticIp).isChecked()) << "the user's choice";

    const struct
    {
        const char* step;
        quint32 foundBy;
        QByteArray type;
        Choice choice;
        PageId next;
    } cases[] = {
        {"dhcp", CameraRecord::kByUpnp, "DHCP", Choice::Dhcp, PageId::ConnectionFailure},
        // The feature list cannot be read: no optional page, the wizard is done.
        {"keep-current", CameraRecord::kByUpnp, "DHCP", Choice::KeepCurrent,
         PageId::Congratulation},
        // Nothing is sent: the feature list cannot be read, the wizard is done.
        {"pppoe", CameraRecord::kByMulticast, "PPPoE", Choice::Pppoe, PageId::Congratulation},
    };
    int number = 1;
    for (const auto& [step, foundBy, type, choice, next] : cases) {
        const QString mac = QStringLiteral("00:11:22:33:44:%1").arg(++number, 2, 10, QChar(u'0'));
        handOver(camera(mac, foundBy, type, m_cameraPort.port()));
        pages::NetworkPage& page = networkPage();
        page.radio(choice).click();
        QList<bool> lockedDuringFlow;
        const QMetaObject::Connection watch =
            QObject::connect(&m_session, &app::WizardSession::busyChanged, [&](bool busy) {
                if (!busy)
                    return;
                lockedDuringFlow = {!page.radio(choice).isEnabled(), !page.backButton().isEnabled(),
                                    !page.nextButton().isEnabled(), page.exitButton().isEnabled()};
            });
        m_requested.clear();
        page.nextButton().click();
        QCoreApplication::processEvents();
        QObject::disconnect(watch);
        EXPECT_EQ(m_requested, QList<PageId>{next}) << step;
        EXPECT_EQ(lockedDuringFlow, (QList<bool>{true, true, true, true})) << step;
        EXPECT_TRUE(page.nextButton().isEnabled()) << step;
    }
}

// Without a free address to propose, the static IP page leaves the address empty and says
// why beside it; with one, the note is gone.
TEST_F(NetworkPagesTest, StaticIpPageSaysThatNoFreeAddressWasFound)
{
    CameraRecord small = camera(QStringLiteral("00:11:22:33:44:01"), CameraRecord::kByMulticast,
                                "StaticIP", m_cameraPort.port());
    small.network.subnetMask.assign("255.255.255.252"); // one host besides the camera
    const struct
    {
        bool everyoneAnswers;
        const char* step;
    } cases[] = {{true, "full"}, {false, "free"}};
    for (const auto& [everyoneAnswers, step] : cases) {
        m_everyoneAnswers = everyoneAnswers;
        handOver(small);
        networkPage().nextButton().click();
        QCoreApplication::processEvents();
        ASSERT_EQ(m_host.currentPage(), PageId::StaticIp) << step;
        pages::StaticIpPage& page = staticIpPage();
        const ui::CfkPicture& note = page.noFreeAddressNote();
        EXPECT_EQ(note.isVisible(), everyoneAnswers) << step;
        EXPECT_EQ(page.field(pages::StaticIpPage::Field::Ip).text().isEmpty(), everyoneAnswers)
            << step;
        if (everyoneAnswers) {
            EXPECT_EQ(note.shownText(),
                      u"No free address was found in the camera's subnet. Please enter one.");
            EXPECT_FALSE(
                note.geometry().intersects(page.field(pages::StaticIpPage::Field::Ip).geometry()));
        }
        saveScreenshot(page, QString::fromLatin1(step), "staticip-no-free-address");
    }
}

// Input the flow refuses: its message shows through the popup presenter, the page stays
// with what the user typed, and the proposed settings are not touched.
TEST_F(NetworkPagesTest, StaticIpPageShowsTheFlowsMessageForRefusedInputAndStays)
{
    handOver(camera(QStringLiteral("00:11:22:33:44:01"), CameraRecord::kByMulticast, "StaticIP",
                    m_cameraPort.port()));
    networkPage().nextButton().click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_host.currentPage(), PageId::StaticIp);
    pages::StaticIpPage& page = staticIpPage();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const discovery::NetworkBlock proposed = m_session.controller().newNetworkSettings();
    using Field = pages::StaticIpPage::Field;

    const struct
    {
        const char* step;
        Field field;
        QString typed;
        const char16_t* message;
    } cases[] = {
        {"mask-not-contiguous", Field::Mask, QStringLiteral("255.0.255.0"), u"str10"},
        {"ip-broadcast", Field::Ip, QStringLiteral("10.0.0.255"), u"str12"},
        {"dns-class-e", Field::Dns1, QStringLiteral("240.1.1.1"), u"str14"},
    };
    for (const auto& [step, field, typed, message] : cases) {
        const QString before[] = {page.field(Field::Ip).text(), page.field(Field::Mask).text()};
        testing_support::typeAddress(page.field(field), typed);
        m_fixture.popups.shown.clear();
        m_requested.clear();
        m_probed.clear();
        bool lockedDuringWait = false;
        QTimer::singleShot(200, &page, [&] {
            lockedDuringWait = !page.field(Field::Ip).isEnabled() &&
                               !page.nextButton().isEnabled() && page.exitButton().isEnabled();
        });
        page.nextButton().click();
        QCoreApplication::processEvents();

        EXPECT_EQ(m_fixture.popups.shown, QStringList{popupText(message)}) << step;
        EXPECT_FALSE(popupText(message).isEmpty()) << step;
        EXPECT_TRUE(m_requested.isEmpty()) << step;
        EXPECT_EQ(m_host.currentPage(), PageId::StaticIp) << step;
        EXPECT_EQ(page.field(field).text(), typed) << step;
        EXPECT_EQ(page.focusWidget(), &page.field(field).octet(3))
            << step << ": typing goes on there";
        EXPECT_TRUE(m_probed.isEmpty()) << step << ": refused before any probe";
        EXPECT_EQ(m_session.controller().newNetworkSettings(), proposed) << step;
        EXPECT_TRUE(lockedDuringWait) << step;
        EXPECT_TRUE(page.field(Field::Ip).isEnabled() && page.nextButton().isEnabled()) << step;
        saveScreenshot(page, QString::fromLatin1(step), "staticip");
        // The next case starts from the proposal again.
        page.field(Field::Ip).setText(before[0]);
        page.field(Field::Mask).setText(before[1]);
        page.field(Field::Dns1).clear();
    }
}
