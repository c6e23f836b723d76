// The UPnP search against simulated cameras that are GUPnP root devices. Runs in the PC
// namespace of a lab with adapters pc0 10.9.0.10/24 ("lan") and pc1 10.20.0.10/24
// ("far"); the fleet is upnp-fleet.json: cameras of both device types, two of another
// maker (one for the test that cannot read its description), one without a manufacturer,
// one on "far", one whose address the test moves and one of a third maker whose
// description comes late.
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "camera/CameraList.h"
#include "discovery/CMulticastSearch.h"
#include "discovery/CUPnPSearch.h"
#include "platform/NetworkAdapters.h"
#include "protocol/MulticastRequester.h"
#include "support/RunProgram.h"
#include "support/StandardErrorCapture.h"
#include "support/TestSettingsScope.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <QCoreApplication>
#include <QElapsedTimer>

using namespace discovery;

namespace {

const QStringList kBrands{QStringLiteral("talvenor")};
const QString kLobby = QStringLiteral("00:1A:2B:3C:4D:11");
const QString kBasic = QStringLiteral("00:1a:2b:3c:4d:12"); // UDN in the MAC's case
const QString kOtherMaker = QStringLiteral("00:1A:2B:3C:4D:13");
const QString kNoMaker = QStringLiteral("00:1A:2B:3C:4D:14");
const QString kFar = QStringLiteral("00:1A:2B:3C:4D:15");
const QString kMover = QStringLiteral("00:1A:2B:3C:4D:18");
const QString kSlowDescription = QStringLiteral("00:1A:2B:3C:4D:1A"); // of "Slowmaker"
constexpr int kTalvenorDevices = 5; // all but othermaker and unreadable
const QString kUnreadableHost = QStringLiteral("10.9.0.29/32");

// Collects diagnostic messages from every thread (the UPnP thread logs what it finds).
class SharedLogCapture final
{
public:
    SharedLogCapture()
    {
        base::DiagnosticLog::instance().setLevel(2);
        base::DiagnosticLog::instance().setSink([this](const QString& line) {
            std::lock_guard lock(m_mutex);
            m_lines << line;
        });
    }
    ~SharedLogCapture()
    {
        base::DiagnosticLog::instance().setLevel(0);
        base::DiagnosticLog::instance().setSink([](const QString&) {});
    }
    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    int count(const QString& line) const { return int(lines().count(line)); }

private:
    testing_support::TestSettingsScope m_settings;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// While it lives, the PC cannot open connections to the host: its SSDP messages still
// arrive, but its description cannot be read. Only inside the lab's PC namespace (adapter
// pc0 10.9.0.10): the machine's own routes are never touched.
class UnreachableRoute final
{
public:
    explicit UnreachableRoute(const QString& host) : m_host(host)
    {
        const QList<platform::NetworkAdapter> adapters = platform::enumerateNetworkAdapters();
        const bool inLab = std::any_of(adapters.begin(), adapters.end(), [](const auto& adapter) {
            return adapter.name == u"pc0" && adapter.ipAddress == u"10.9.0.10";
        });
        m_added =
            inLab && testing_support::runProgram(QStringLiteral("ip"),
                                                 {QStringLiteral("route"), QStringLiteral("add"),
                                                  QStringLiteral("unreachable"), m_host}) == 0;
    }
    ~UnreachableRoute()
    {
        if (m_added)
            testing_support::runProgram(QStringLiteral("ip"),
                                        {QStringLiteral("route"), QStringLiteral("del"),
                                         QStringLiteral("unreachable"), m_host});
    }
    UnreachableRoute(const UnreachableRoute&) = delete;
    UnreachableRoute& operator=(const UnreachableRoute&) = delete;

    bool isAdded() const { return m_added; }

private:
    QString m_host;
    bool m_added = false;
};

class UpnpE2eTest : public ::testing::Test
{
protected:
    // Starts a search and waits until it holds count devices or boundMs passed; returns the
    // milliseconds to the first device and to count devices (-1 when not reached).
    static std::pair<qint64, qint64> startAndWait(CUPnPSearch& search, int count, int boundMs)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(search.startSearch(), 1);
        qint64 first = -1;
        while (search.count() < count && elapsed.elapsed() < boundMs) {
            if (first < 0 && search.count() > 0)
                first = elapsed.elapsed();
            base::PumpMessages(20);
        }
        if (first < 0 && search.count() > 0)
            first = elapsed.elapsed();
        const qint64 all = search.count() >= count ? elapsed.elapsed() : -1;
        std::cout << "UPnP search: first device after " << first << " ms, " << count
                  << " devices after " << all << " ms\n";
        return {first, all};
    }

    // The device with that MAC, read with getCamera (a query may restart the search).
    static int held(const CUPnPSearch& search, const QString& mac, CameraRecord& out)
    {
        for (int i = 0; i < search.count(); ++i) {
            if (search.getCamera(i, out) == 0 && out.macAddress() == mac)
                return 0;
        }
        return -1;
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    SharedLogCapture m_log;
};

} // namespace

TEST_F(UpnpE2eTest, FindsBrandCamerasOfBothTypesOnBothSegments)
{
    CUPnPSearch search;
    search.setBrands(kBrands);
    const auto [firstMs, allMs] = startAndWait(search, kTalvenorDevices, 15000);
    RecordProperty("firstDeviceMs", int(firstMs));
    RecordProperty("allDevicesMs", int(allMs));
    base::PumpMessages(int(std::max<qint64>(0, CUPnPSearch::kCompleteAfter.count() - allMs)) + 500);
    EXPECT_TRUE(search.isFinished());
    ASSERT_EQ(search.count(), kTalvenorDevices); // othermaker is not there, nothing twice

    CameraRecord lobby, basic, noMaker, far, other;
    ASSERT_EQ(held(search, kLobby, lobby), 0);
    ASSERT_EQ(held(search, kBasic, basic), 0);
    ASSERT_EQ(held(search, kNoMaker, noMaker), 0);
    ASSERT_EQ(held(search, kFar, far), 0);
    EXPECT_EQ(held(search, kOtherMaker, other), -1);

    EXPECT_EQ(lobby.ipAddress(), QStringLiteral("10.9.0.21"));
    EXPECT_EQ(lobby.cameraName(), QStringLiteral("Lobby"));
    EXPECT_EQ(lobby.modelName(), QStringLiteral("TRV-8310"));
    EXPECT_EQ(lobby.firmwareVersion(), QStringLiteral("3.2.1"));
    EXPECT_EQ(lobby.manufacturer(), QStringLiteral("Talvenor"));
    EXPECT_EQ(lobby.https, (HttpInfoBlock{.enabled = 1, .port = 8443}));
    EXPECT_EQ(lobby.http, (HttpInfoBlock{.enabled = 0, .port = 80}));
    EXPECT_EQ(lobby.foundBy, CameraRecord::kByUpnp);
    EXPECT_TRUE(lobby.fromUpnp);
    EXPECT_EQ(lobby.nameBlock.valueAt0, 1u);
    EXPECT_TRUE(lobby.lastSeen.isValid());

    EXPECT_EQ(basic.ipAddress(), QStringLiteral("10.9.0.22"));
    EXPECT_EQ(basic.http, (HttpInfoBlock{.enabled = 1, .port = 8081}));
    EXPECT_EQ(basic.https, (HttpInfoBlock{.enabled = 0, .port = 443}));
    EXPECT_EQ(noMaker.manufacturer(), QStringLiteral("Talvenor")); // the company name
    EXPECT_EQ(far.ipAddress(), QStringLiteral("10.20.0.31"));

    EXPECT_GE(m_log.count(QStringLiteral("UPnP Search find manufacture Othermaker.\r\n")), 1);
    for (const QString& mac : {kLobby, kBasic, kNoMaker, kFar}) {
        const QString udn =
            QStringLiteral("uuid:00000000-0000-1000-8000-") + QString(mac).remove(u':');
        EXPECT_EQ(
            m_log.count(
                QStringLiteral("Lumeris::Add camera %1 to list from UPnP search.\r\n").arg(udn)),
            1)
            << qPrintable(udn);
    }
}

TEST_F(UpnpE2eTest, CameraFoundUnderBothSearchedTypesAppearsOnce)
{
    // Both control points search for Basic:1, so each Basic camera is reported by both.
    CUPnPSearch search;
    search.setBrands(kBrands);
    search.setDeviceType(CUPnPSearch::kBasicType);
    startAndWait(search, 2, 10000);
    base::PumpMessages(int(CUPnPSearch::kCompleteAfter.count()));
    ASSERT_EQ(search.count(), 2); // basic and far
    CameraRecord first, second;
    ASSERT_EQ(search.getCamera(0, first), 0);
    ASSERT_EQ(search.getCamera(1, second), 0);
    EXPECT_NE(first.macAddress(), second.macAddress());
    const QString basicUdn = QStringLiteral("uuid:00000000-0000-1000-8000-001a2b3c4d12");
    EXPECT_EQ(
        m_log.count(
            QStringLiteral("Lumeris::Add camera %1 to list from UPnP search.\r\n").arg(basicUdn)),
        1);
    EXPECT_GE(m_log.count(
                  QStringLiteral("Lumeris::Camera %1 had been added to list from UPnP search.\r\n")
                      .arg(basicUdn)),
              1);
}

TEST_F(UpnpE2eTest, AbsentCameraIsNotFoundUntilTheTimeLimitThenTimesOut)
{
    CUPnPSearch search;
    search.setBrands(kBrands);
    startAndWait(search, kTalvenorDevices, 15000);
    search.setTimeLimit(10000);
    QElapsedTimer elapsed;
    elapsed.start();
    CameraRecord record;
    int minusOnes = 0;
    int result = -1;
    // A completed search is searched again by the query (every kCompleteAfter): the list is
    // emptied, then the devices are reported anew.
    bool emptied = false;
    bool refilled = false;
    while ((result = search.query(QStringLiteral("00:1A:2B:3C:4D:99"), record)) == -1 &&
           elapsed.elapsed() < 20000) {
        ++minusOnes;
        emptied = emptied || search.count() == 0;
        refilled = refilled || (emptied && search.count() == kTalvenorDevices);
        base::PumpMessages(250);
    }
    EXPECT_EQ(result, -2);
    EXPECT_GE(elapsed.elapsed(), 10000);
    EXPECT_LT(elapsed.elapsed(), 11500);
    EXPECT_GT(minusOnes, 25);
    EXPECT_GE(m_log.count(QStringLiteral("Lumeris::Research UPnP.\r\n")), 1);
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(refilled);
    EXPECT_GE(m_log.count(QStringLiteral("Lumeris::Add camera "
                                         "uuid:00000000-0000-1000-8000-001A2B3C4D11 to list "
                                         "from UPnP search.\r\n")),
              2);
}

TEST_F(UpnpE2eTest, QueryAfterAnAddressChangeGivesTheNewAddress)
{
    CUPnPSearch search;
    search.setBrands(kBrands);
    startAndWait(search, kTalvenorDevices, 15000);
    search.setTimeLimit(30000);
    CameraRecord mover;
    ASSERT_EQ(search.query(kMover, mover), 0);
    ASSERT_EQ(mover.ipAddress(), QStringLiteral("10.9.0.28"));

    // Move the camera with the multicast protocol, as the wizard's network page does.
    CameraList list;
    {
        CMulticastSearch multicast(&platform::enumerateNetworkAdapters);
        multicast.setBrands(kBrands);
        multicast.start();
        QElapsedTimer waited;
        waited.start();
        CameraRecord found;
        while (multicast.query(kMover, found) != 0 && waited.elapsed() < 6000)
            base::PumpMessages(50);
        ASSERT_EQ(multicast.query(kMover, found), 0);
        list.insertOrUpdate(found);
    }
    MulticastRequester requester(list, &platform::enumerateNetworkAdapters);
    requester.setChosenAdapter(QStringLiteral("10.9.0.10"));
    requester.setSelectedCamera(kMover);
    ASSERT_EQ(requester.Multicast_NetworkQueryReq(30), 0);
    NetworkBlock& network = list.Lookup(kMover)->network;
    network.addressType = NetworkBlock::kAddressTypeStatic;
    network.ipAddress.assign("10.9.0.78");
    ASSERT_EQ(requester.Multicast_NetworkConfigureReq(30), 0);

    // The camera announces itself from its new address, and a completed search is searched
    // again by the query; either way the device is reported again under its UDN.
    QElapsedTimer elapsed;
    elapsed.start();
    CameraRecord moved;
    while (elapsed.elapsed() < 25000) {
        if (search.query(kMover, moved) == 0 && moved.ipAddress() == QStringLiteral("10.9.0.78"))
            break;
        base::PumpMessages(250);
    }
    std::cout << "UPnP query: new address after " << elapsed.elapsed() << " ms\n";
    EXPECT_EQ(moved.ipAddress(), QStringLiteral("10.9.0.78"));
    EXPECT_EQ(moved.macAddress(), kMover);
    EXPECT_LE(search.count(), kTalvenorDevices); // the moved camera is not listed twice
}

TEST_F(UpnpE2eTest, QueryFindsACameraWhoseDescriptionTakesLongerThanASearchRound)
{
    // The camera's description comes 5.5 s after it is asked for, so every read is still
    // under way when the query restarts the completed search (5 s after its start): the
    // restart must let it end and the camera be reported.
    CUPnPSearch search;
    search.setBrands({QStringLiteral("slowmaker")});
    ASSERT_EQ(search.startSearch(), 1);
    search.setTimeLimit(20000);
    QElapsedTimer elapsed;
    elapsed.start();
    CameraRecord slow;
    int result = -1;
    while ((result = search.query(kSlowDescription, slow)) == -1)
        base::PumpMessages(250);
    std::cout << "UPnP query: slow description's camera after " << elapsed.elapsed() << " ms\n";
    ASSERT_EQ(result, 0);
    EXPECT_EQ(slow.ipAddress(), QStringLiteral("10.9.0.26"));
}

TEST_F(UpnpE2eTest, StoppedSearchStoresNothingAndDestructionLogsItsTime)
{
    {
        CUPnPSearch search;
        search.setBrands(kBrands);
        ASSERT_EQ(search.startSearch(), 1);
        search.stop();
        base::PumpMessages(int(CUPnPSearch::kCompleteAfter.count()) + 1000);
        EXPECT_TRUE(search.isFinished());
        EXPECT_EQ(search.count(), 0); // devices were reported (logged) but not stored
        EXPECT_GE(m_log.count(QStringLiteral("UPnP Search find manufacture Talvenor.\r\n")), 4);
    }
    EXPECT_EQ(m_log.count(QStringLiteral("Lumeris::Delete UPnP search spend time 00:00.\r\n")), 1);
}

TEST_F(UpnpE2eTest, DescriptionThatCannotBeReadIsLoggedNotPrinted)
{
    // GUPnP warns once per device whose description it cannot read; the warning goes to the
    // diagnostic log (level 1) and nothing to standard error.
    const UnreachableRoute route(kUnreadableHost);
    ASSERT_TRUE(route.isAdded());
    testing_support::StandardErrorCapture standardError;
    ASSERT_TRUE(standardError.isCapturing());
    const auto warned = [this] {
        return !m_log.lines()
                    .filter(QStringLiteral("Lumeris::gupnp-control-point-WARNING **: "))
                    .isEmpty();
    };
    {
        CUPnPSearch search;
        search.setBrands(kBrands);
        ASSERT_EQ(search.startSearch(), 1);
        QElapsedTimer elapsed;
        elapsed.start();
        while (!warned() && elapsed.elapsed() < 15000)
            base::PumpMessages(50);
    }
    const QByteArray printed = standardError.text();
    EXPECT_TRUE(warned());
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
}
