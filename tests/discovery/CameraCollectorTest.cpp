#include "discovery/CameraCollector.h"

#include "CameraSamples.h"
#include "FakeSearch.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using discovery::CameraCollector;
using discovery::CameraList;
using discovery::CameraRecord;
using discovery_test::FakeSearch;
using discovery_test::sampleCamera;

namespace {

QString mac(int n)
{
    return QStringLiteral("00:11:22:33:44:%1").arg(n, 2, 10, QLatin1Char('0'));
}

CameraRecord camera(int n, const QString& model = QStringLiteral("TC-2000"))
{
    return sampleCamera(mac(n), QStringLiteral("10.0.0.%1").arg(n), model);
}

class CameraCollectorTest : public testing::Test
{
protected:
    CameraCollectorTest()
    {
        m_collector.setMulticastSearch(&m_multicast);
        m_collector.setUpnpSearch(&m_upnp);
        m_collector.setBroadcastSearch(&m_broadcast);
        m_collector.setNewCameraHandler([this](const QString& mac) { m_newCameras << mac; });
    }

    // Runs ticks until one takes nothing; returns how many took a camera.
    int collectAll()
    {
        int taken = 0;
        while (m_collector.collectOne())
            ++taken;
        return taken;
    }

    QStringList listedMacs() const
    {
        QStringList macs;
        for (int i = 0; i < m_list.count(); ++i)
            macs << m_list.keyAt(i).value();
        return macs;
    }

    testing_support::LogCapture m_log;
    CameraList m_list;
    CameraCollector m_collector{m_list};
    FakeSearch m_multicast;
    FakeSearch m_upnp;
    FakeSearch m_broadcast;
    QStringList m_newCameras;
};

TEST_F(CameraCollectorTest, DeliversOneCameraPerTickMulticastThenUpnpThenBroadcast)
{
    m_multicast.cameras = {camera(1)};
    m_upnp.cameras = {camera(11), camera(12)};
    m_broadcast.cameras = {camera(21)};

    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_EQ(listedMacs(), QStringList({mac(1)}));
    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_EQ(listedMacs(), QStringList({mac(1), mac(11)}));

    // A multicast reply arriving meanwhile goes ahead of the remaining UPnP camera.
    m_multicast.cameras.push_back(camera(2));
    EXPECT_EQ(collectAll(), 3);
    EXPECT_EQ(listedMacs(), QStringList({mac(1), mac(11), mac(2), mac(12), mac(21)}));
    EXPECT_FALSE(m_collector.collectOne());

    // Cursors remember what was delivered; a later camera of any search still comes.
    m_broadcast.cameras.push_back(camera(22));
    EXPECT_EQ(collectAll(), 1);
    EXPECT_EQ(m_list.count(), 6);

    EXPECT_EQ(m_log.linesStartingWith(QStringLiteral("Lumeris::Find IPCam")).first(),
              QStringLiteral("Lumeris::Find IPCam (00:11:22:33:44:01)\r\n"));
    EXPECT_EQ(m_log.linesStartingWith(QStringLiteral("Lumeris::Insert IPCam")).first(),
              QStringLiteral("Lumeris::Insert IPCam to list (00:11:22:33:44:01)\r\n"));
}

TEST_F(CameraCollectorTest, AnnouncesEachCameraOnlyWhenItIsNewToTheList)
{
    m_multicast.cameras = {camera(1), camera(2)};
    m_upnp.cameras = {sampleCamera(mac(1), QStringLiteral("10.0.0.1"),
                                   QStringLiteral("TC-2000 UPnP"), CameraRecord::kByUpnp)};

    EXPECT_EQ(collectAll(), 3);

    EXPECT_EQ(m_newCameras, QStringList({mac(1), mac(2)}));
    EXPECT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.Lookup(mac(1))->foundBy, CameraRecord::kByUpnp);
    EXPECT_EQ(m_log.linesStartingWith(QStringLiteral("Lumeris::Find IPCam")).size(), 3);
    EXPECT_EQ(m_log.linesStartingWith(QStringLiteral("Lumeris::Insert IPCam")).size(), 2);

    // Delivered again after a cursor reset: already listed, so no new announcement.
    m_collector.resetCursors();
    EXPECT_EQ(collectAll(), 3);
    EXPECT_EQ(m_newCameras.size(), 2);
}

TEST_F(CameraCollectorTest, NeverListsTheVideoRecorderWhateverItsCase)
{
    m_multicast.cameras = {camera(1, QStringLiteral("Vidarium")),
                           camera(2, QStringLiteral("my vidarium NVR")),
                           camera(3, QStringLiteral("VIDARIUM")), camera(4)};

    EXPECT_EQ(collectAll(), 4);

    EXPECT_EQ(listedMacs(), QStringList({mac(4)}));
    EXPECT_EQ(m_newCameras, QStringList({mac(4)}));
}

TEST_F(CameraCollectorTest, ReadsParamCgiServersWithTheFactoryLoginBeforeListing)
{
    struct Call
    {
        QString mac, user, password;
    };
    std::vector<Call> calls;
    m_collector.setParamReader(
        [&calls](CameraRecord& record, const QString& user, const QString& password) {
            calls.push_back({record.macAddress(), user, password});
            record.nameBlock.cameraName.assignTerminated("Server 1");
            record.http = {.enabled = 1, .port = 8080};
        });
    m_multicast.cameras = {camera(1, QStringLiteral("KTR-500C")),
                           camera(2, QStringLiteral("ktr-500c")),
                           camera(3, QStringLiteral("XKTR-500C/2"))};

    EXPECT_EQ(collectAll(), 3);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mac, mac(1));
    EXPECT_EQ(calls[1].mac, mac(3));
    for (const Call& call : calls) {
        EXPECT_EQ(call.user, QStringLiteral("admin"));
        EXPECT_EQ(call.password, QStringLiteral("kelpo"));
    }
    EXPECT_EQ(m_list.Lookup(mac(1))->cameraName(), QStringLiteral("Server 1"));
    EXPECT_EQ(m_list.Lookup(mac(1))->cgiPort(), 8080);
    EXPECT_TRUE(m_list.Lookup(mac(2))->cameraName().isEmpty());
    EXPECT_EQ(m_list.count(), 3);
}

TEST_F(CameraCollectorTest, ListsParamCgiServersAsTheyAreWithoutAReader)
{
    m_multicast.cameras = {camera(1, QStringLiteral("KTR-500C"))};

    EXPECT_TRUE(m_collector.collectOne());

    const CameraRecord* stored = m_list.Lookup(mac(1));
    ASSERT_NE(stored, nullptr);
    CameraRecord expected = m_multicast.cameras.front();
    expected.lastSeen = stored->lastSeen;
    EXPECT_EQ(*stored, expected);
}

TEST_F(CameraCollectorTest, ToleratesMissingSearches)
{
    m_collector.setMulticastSearch(nullptr);
    m_collector.setUpnpSearch(nullptr);
    m_collector.setBroadcastSearch(nullptr);
    EXPECT_FALSE(m_collector.collectOne());

    m_broadcast.cameras = {camera(21)};
    m_collector.setBroadcastSearch(&m_broadcast);
    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_EQ(listedMacs(), QStringList({mac(21)}));
}

// The search chosen by its count decides the tick; a failed copy is not made up for by
// a lower-priority search and is retried next time.
TEST_F(CameraCollectorTest, FailedCopyTakesNothingAndIsRetried)
{
    m_multicast.cameras = {camera(1)};
    m_multicast.failCopies = true;
    m_upnp.cameras = {camera(11)};

    EXPECT_FALSE(m_collector.collectOne());
    EXPECT_EQ(m_list.count(), 0);

    m_multicast.failCopies = false;
    EXPECT_EQ(collectAll(), 2);
    EXPECT_EQ(listedMacs(), QStringList({mac(1), mac(11)}));
}

} // namespace
