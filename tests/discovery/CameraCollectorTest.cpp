#include "discovery/CameraCollector.h"

#include "base/ThreadReaper.h"
#include "CameraSamples.h"
#include "FakeSearch.h"
#include "HeldReads.h"
#include "support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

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

// Camera n of a site larger than mac() numbers: 00:11:22:33:HH:LL at 10.1.HH.LL.
CameraRecord siteCamera(int n)
{
    const int high = n >> 8;
    const int low = n & 0xFF;
    return sampleCamera(QStringLiteral("00:11:22:33:%1:%2")
                            .arg(high, 2, 16, QLatin1Char('0'))
                            .arg(low, 2, 16, QLatin1Char('0'))
                            .toUpper(),
                        QStringLiteral("10.1.%1.%2").arg(high).arg(low), QStringLiteral("TC-2000"));
}

QStringList macsOf(const CameraList& list)
{
    QStringList macs;
    for (int i = 0; i < list.count(); ++i)
        macs << list.keyAt(i).value();
    return macs;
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
    // Reads still held end now, and their threads are gone before the fixture is.
    ~CameraCollectorTest() override
    {
        m_reads.releaseAll();
        base::ThreadReaper::instance().joinAll(std::chrono::seconds(10));
    }

    // Runs ticks until one takes nothing; returns how many took a camera.
    int collectAll()
    {
        int taken = 0;
        while (m_collector.collectOne())
            ++taken;
        return taken;
    }

    // Ticks until every server read so far is listed; false when that takes longer than a
    // few seconds (a read that never comes back), so that a fault fails instead of hanging.
    bool listPendingReads()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_collector.pendingReads() > 0 && std::chrono::steady_clock::now() < deadline) {
            m_collector.collectOne();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_collector.pendingReads() == 0;
    }

    QStringList listedMacs() const { return macsOf(m_list); }

    testing_support::LogCapture m_log;
    discovery_test::HeldReads m_reads;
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

// A large site's replies all wait at one tick: while the budget lasts, that one call lists
// every camera, in priority order, and hands its video servers to their reads.
TEST_F(CameraCollectorTest, OneCallListsEveryWaitingCameraWhileTheBudgetLasts)
{
    m_collector.setParamReader(m_reads.reader());
    m_multicast.cameras = {camera(1), camera(2, QStringLiteral("KTR-500C"))};
    for (int n = 1; n <= 500; ++n)
        (n % 2 ? m_upnp : m_broadcast).cameras.push_back(siteCamera(n));
    QStringList expected = {mac(1)};
    for (const FakeSearch* search : {&m_upnp, &m_broadcast})
        for (const CameraRecord& record : search->cameras)
            expected << record.macAddress();

    int budgetAsks = 0;
    EXPECT_EQ(m_collector.collectWhile([&budgetAsks] { return ++budgetAsks > 0; }), 502);

    EXPECT_EQ(budgetAsks, 502);
    EXPECT_EQ(m_newCameras, expected);
    EXPECT_EQ(m_list.count(), 501);
    EXPECT_EQ(m_collector.pendingReads(), 1);
    ASSERT_TRUE(m_reads.waitForStarted(1));
    EXPECT_EQ(m_collector.collectWhile([] { return true; }), 0);
}

// The list's followers hear of the cameras one call lists when the call ends, all at once
// (a table then inserts them as one block of rows); a single collection step tells its
// camera at once.
TEST_F(CameraCollectorTest, OneCallTellsTheListsFollowerOfItsCamerasWhenItEnds)
{
    QList<std::pair<QString, int>> added; // MAC and the list's count when told
    m_list.setChangeHandler([&](CameraList::Change change, const QString& mac) {
        if (change == CameraList::Change::Added)
            added.append({mac, m_list.count()});
    });
    m_multicast.cameras = {camera(1), camera(2), camera(3)};

    EXPECT_EQ(m_collector.collectWhile([&added] { return added.isEmpty(); }), 3);
    EXPECT_EQ(added, (QList<std::pair<QString, int>>{{mac(1), 3}, {mac(2), 3}, {mac(3), 3}}));

    m_multicast.cameras.push_back(camera(4));
    m_multicast.cameras.push_back(camera(5));
    added.clear();
    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_EQ(added, (QList<std::pair<QString, int>>{{mac(4), 4}}));
}

// The budget is asked after each camera: a call ends as soon as it is spent and the next
// call goes on where it stopped; a budget spent at once still takes one camera per call.
TEST_F(CameraCollectorTest, EachCallStopsWhenItsBudgetIsSpent)
{
    struct Case
    {
        int camerasPerBudget;
        std::vector<int> takenPerCall;
    };
    const Case cases[] = {{0, {1, 1, 1, 1, 1, 1, 1, 0}},
                          {1, {1, 1, 1, 1, 1, 1, 1, 0}},
                          {3, {3, 3, 1, 0}},
                          {7, {7, 0}},
                          {100, {7, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camerasPerBudget);
        CameraList list;
        CameraCollector collector(list);
        FakeSearch search;
        for (int n = 1; n <= 7; ++n)
            search.cameras.push_back(camera(n));
        collector.setBroadcastSearch(&search);

        std::vector<int> taken;
        for (std::size_t call = 0; call < c.takenPerCall.size(); ++call) {
            int asks = 0;
            taken.push_back(
                collector.collectWhile([&asks, &c] { return ++asks < c.camerasPerBudget; }));
        }

        EXPECT_EQ(taken, c.takenPerCall);
        EXPECT_EQ(macsOf(list),
                  QStringList({mac(1), mac(2), mac(3), mac(4), mac(5), mac(6), mac(7)}));
    }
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
    m_reads.releaseAll();
    m_collector.setParamReader(m_reads.reader());
    m_multicast.cameras = {camera(1, QStringLiteral("KTR-500C")),
                           camera(2, QStringLiteral("ktr-500c")),
                           camera(3, QStringLiteral("XKTR-500C/2"))};

    EXPECT_EQ(collectAll(), 3);
    ASSERT_TRUE(listPendingReads());

    // Only the exact-case model names are video servers.
    QStringList read = m_reads.started();
    read.sort();
    EXPECT_EQ(read, QStringList({mac(1), mac(3)}));
    for (const int n : {1, 3})
        EXPECT_EQ(m_list.Lookup(mac(n))->cameraName(), QStringLiteral("Read by admin"));
    EXPECT_TRUE(m_list.Lookup(mac(2))->cameraName().isEmpty());
    EXPECT_EQ(m_list.count(), 3);
}

// A video server that does not answer keeps its read waiting for a time-out; the cameras
// after it are listed one per call all the same, and the server joins the list (and is
// announced) on the first tick after its read has ended.
TEST_F(CameraCollectorTest, StalledServerReadHoldsUpNoOtherCamera)
{
    m_collector.setParamReader(m_reads.reader());
    m_multicast.cameras = {camera(1), camera(2, QStringLiteral("KTR-500C")), camera(3)};
    m_upnp.cameras = {camera(11)};

    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_TRUE(m_collector.collectOne());
    ASSERT_TRUE(m_reads.waitForStarted(1));
    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_EQ(listedMacs(), QStringList({mac(1), mac(3)}));
    EXPECT_TRUE(m_collector.collectOne());
    EXPECT_FALSE(m_collector.collectOne());
    EXPECT_EQ(listedMacs(), QStringList({mac(1), mac(3), mac(11)}));
    EXPECT_EQ(m_newCameras, QStringList({mac(1), mac(3), mac(11)}));
    EXPECT_EQ(m_collector.pendingReads(), 1);

    m_reads.permit(1);
    ASSERT_TRUE(listPendingReads());
    EXPECT_EQ(listedMacs(), QStringList({mac(1), mac(3), mac(11), mac(2)}));
    EXPECT_EQ(m_newCameras.last(), mac(2));
    EXPECT_EQ(m_list.Lookup(mac(2))->cameraName(), QStringLiteral("Read by admin"));
    EXPECT_EQ(m_log.linesStartingWith(QStringLiteral("Lumeris::Insert IPCam")).last(),
              QStringLiteral("Lumeris::Insert IPCam to list (00:11:22:33:44:02)\r\n"));
}

TEST_F(CameraCollectorTest, ReadsAtMostFiveServersAtOnce)
{
    m_collector.setParamReader(m_reads.reader());
    for (int n = 1; n <= 7; ++n)
        m_broadcast.cameras.push_back(camera(n, QStringLiteral("KTR-500C")));

    EXPECT_EQ(collectAll(), 7);
    ASSERT_TRUE(m_reads.waitForStarted(CameraCollector::kMaxParamReads));
    EXPECT_EQ(m_collector.pendingReads(), 7);
    EXPECT_EQ(m_list.count(), 0);

    // Each read that ends makes room for one more.
    m_reads.permit(1);
    ASSERT_TRUE(m_reads.waitForStarted(6));
    m_reads.permit(6);
    ASSERT_TRUE(listPendingReads());
    EXPECT_EQ(m_list.count(), 7);
    EXPECT_EQ(m_reads.mostInsideAtOnce(), CameraCollector::kMaxParamReads);
}

// A server found by UPnP and again by broadcast is read twice, one read after the other,
// and the later reply is the one that stays, as for any other camera.
TEST_F(CameraCollectorTest, ReadsOfOneServerRunInDeliveryOrder)
{
    m_collector.setParamReader(m_reads.reader());
    m_upnp.cameras = {sampleCamera(mac(5), QStringLiteral("10.0.0.5"), QStringLiteral("KTR-500C"),
                                   CameraRecord::kByUpnp)};
    m_broadcast.cameras = {sampleCamera(mac(5), QStringLiteral("10.0.0.5"),
                                        QStringLiteral("KTR-500C"), CameraRecord::kByBroadcast)};

    EXPECT_EQ(collectAll(), 2);
    ASSERT_TRUE(m_reads.waitForStarted(1));
    m_reads.permit(1);
    ASSERT_TRUE(m_reads.waitForStarted(2));
    m_reads.permit(1);
    ASSERT_TRUE(listPendingReads());

    EXPECT_EQ(m_reads.mostInsideAtOnce(), 1);
    EXPECT_EQ(m_list.count(), 1);
    EXPECT_EQ(m_list.Lookup(mac(5))->foundBy, CameraRecord::kByBroadcast);
    EXPECT_EQ(m_newCameras, QStringList({mac(5)}));
}

// The searches stopped (or a new search cleared the list): a read that ends afterwards
// must not bring its server back into the list.
TEST_F(CameraCollectorTest, AbandonedReadsAreNeverListed)
{
    m_collector.setParamReader(m_reads.reader());
    m_multicast.cameras = {camera(1, QStringLiteral("KTR-500C"))};
    EXPECT_TRUE(m_collector.collectOne());
    ASSERT_TRUE(m_reads.waitForStarted(1));

    m_collector.abandonReads();
    EXPECT_EQ(m_collector.pendingReads(), 0);
    m_reads.releaseAll();
    ASSERT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
    EXPECT_FALSE(m_collector.collectOne());
    EXPECT_EQ(m_list.count(), 0);
    EXPECT_TRUE(m_newCameras.isEmpty());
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
