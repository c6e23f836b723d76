// The network and static IP flows ask the session's address probe, never the network,
// whether an address is taken: the proposed address is the first one the probe reports
// free, and an entered address that another host answers is refused and not stored. The
// camera is a loopback port that refuses every connection.
#include "app/session/WizardSession.h"
#include "base/ResultCodes.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "support/RefusingCamera.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace {

using discovery::CameraRecord;
using Choice = app::NetworkPageFlow::Choice;

const QString kMac = QStringLiteral("00:11:22:33:44:0A");

// A camera the multicast search found, set to a static address, whose web server is off.
CameraRecord staticCamera(quint16 httpPort)
{
    return testing_support::CameraBuilder()
        .mac(kMac)
        .model("TC-2000")
        .foundBy(CameraRecord::kByMulticast)
        .status("StaticIP")
        .ip(QStringLiteral("127.0.0.1"))
        .subnet("255.255.255.0", "127.0.0.254")
        .dns("127.0.0.53")
        .http(httpPort);
}

class AddressingPageFlowsTest : public ::testing::Test
{
protected:
    AddressingPageFlowsTest()
    {
        m_session.application().setWizardMode(app::WizardMode::Professional);
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](app::PageId page) { m_pages.append(page); });
        m_session.controller().cameras().insertOrUpdate(staticCamera(m_camera.port()));
        EXPECT_EQ(m_session.selectCamera(kMac), base::result::CONNECTION_SUCCESS);
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    testing_support::RefusingCamera m_camera;
    QStringList m_answering; // the hosts the probe reports as taken
    QStringList m_probed;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.addressProbe = [this](const QString& address) {
            m_probed.append(address);
            return m_answering.contains(address);
        }})};
    QList<app::PageId> m_pages;
};

} // namespace

// A camera that cannot be kept as it is starts on its own addressing type and is offered
// the first host after it that the probe reports free, with its mask and gateway.
TEST_F(AddressingPageFlowsTest, NetworkPageProposesTheFirstAddressTheProbeReportsFree)
{
    m_answering = {QStringLiteral("127.0.0.2")};
    m_session.networkPage().load();
    EXPECT_FALSE(m_session.networkPage().canKeepCurrent());
    EXPECT_EQ(m_session.networkPage().checkedChoice(), Choice::StaticIp);
    EXPECT_EQ(m_probed, (QStringList{QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}));

    EXPECT_EQ(m_session.networkNext(Choice::StaticIp), base::result::CONNECTION_SUCCESS);
    EXPECT_EQ(m_pages, QList<app::PageId>{app::PageId::StaticIp});
    const app::StaticIpInput& fields = m_session.staticIpPage().fields();
    EXPECT_EQ(fields.ip, QStringLiteral("127.0.0.3"));
    EXPECT_EQ(fields.mask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(fields.gateway, QStringLiteral("127.0.0.254"));
    EXPECT_TRUE(fields.dns1.isEmpty() && fields.dns2.isEmpty());
}

// A subnet in which every host answers leaves the proposal empty, and the flow says that
// the search found none; the next load with a free host clears that.
TEST_F(AddressingPageFlowsTest, NetworkPageTellsWhenNoFreeAddressWasFound)
{
    CameraRecord small = staticCamera(m_camera.port());
    small.network.subnetMask.assign("255.255.255.252"); // hosts .1 (the camera) and .2
    m_session.controller().cameras().insertOrUpdate(small);
    const struct
    {
        QStringList answering;
        bool noFreeAddress;
        const char* proposed;
    } cases[] = {
        {{QStringLiteral("127.0.0.2")}, true, ""},
        {{}, false, "127.0.0.2"},
    };
    for (const auto& c : cases) {
        m_answering = c.answering;
        m_session.networkPage().load();
        EXPECT_EQ(m_session.networkPage().noFreeAddress(), c.noFreeAddress);
        EXPECT_EQ(m_session.controller().newNetworkSettings().ipAddress.text(),
                  QString::fromLatin1(c.proposed));
    }
}

// Another host answering the entered address: refused with its message, the proposed
// settings stay, and no configuration starts.
TEST_F(AddressingPageFlowsTest, StaticIpPageRefusesAnAddressAnotherHostAnswers)
{
    m_session.networkPage().load();
    m_session.networkNext(Choice::StaticIp);
    const discovery::NetworkBlock proposed = m_session.controller().newNetworkSettings();
    m_pages.clear();
    m_probed.clear();
    m_answering = {QStringLiteral("127.0.0.9")};

    const int result = m_session.staticIpNext({.ip = QStringLiteral("127.0.0.9"),
                                               .mask = QStringLiteral("255.255.255.0"),
                                               .gateway = QString(),
                                               .dns1 = QString(),
                                               .dns2 = QString()});
    EXPECT_EQ(result, base::result::kInputRefused);
    EXPECT_EQ(m_probed, QStringList{QStringLiteral("127.0.0.9")});
    const app::PopupText inUse = app::addressInUseText();
    EXPECT_EQ(m_fixture.popups.shown, QStringList{m_session.texts().LookupText(
                                          u"UI_PopupMessage", inUse.key, inUse.defaultText)});
    EXPECT_EQ(m_session.controller().newNetworkSettings(), proposed);
    EXPECT_TRUE(m_pages.isEmpty());
}
