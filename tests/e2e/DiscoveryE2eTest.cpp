// The discovery core against simulated cameras: multicast and broadcast searches, the
// controller's multicast requests, the worker transactions and the reachability probe.
// Runs in the PC namespace of a lab with adapters pc0 10.9.0.10/24 ("lan", gateway
// 10.9.0.1) and pc1 10.20.0.10/24 ("far", leased, no gateway); the fleet is
// discovery-fleet.json.
#include "app/flows/CameraLogin.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "camera/CameraList.h"
#include "camera/Ipv4Text.h"
#include "discovery/CBroadcastSearch.h"
#include "discovery/CMulticastSearch.h"
#include "platform/NetworkAdapters.h"
#include "platform/ReachabilityProbe.h"
#include "platform/UdpSockets.h"
#include "protocol/CUDPBase.h"
#include "protocol/MulticastMessages.h"
#include "protocol/MulticastRequester.h"
#include "protocol/MulticastTransaction.h"
#include "support/LogCapture.h"

#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <sys/socket.h>
#include <unistd.h>

using namespace discovery;

namespace {

const QStringList kBrands{QStringLiteral("talvenor")};
const QString kLobby = QStringLiteral("00:1A:2B:3C:4D:01");
const QString kForeign = QStringLiteral("00:1A:2B:3C:4D:02");
const QString kOtherMaker = QStringLiteral("00:1A:2B:3C:4D:03");
const QString kFar = QStringLiteral("00:1A:2B:3C:4D:04");
const QString kUnset = QStringLiteral("00:1A:2B:3C:4D:05");
const QString kStubborn = QStringLiteral("00:1A:2B:3C:4D:06");
const QString kMover = QStringLiteral("00:1A:2B:3C:4D:08");
const QString kServer = QStringLiteral("00:1A:2B:3C:4D:09");

class DiscoveryE2eTest : public ::testing::Test
{
protected:
    // Pumps the event loop until the search holds count cameras or the time is up.
    static void pumpUntil(const IIPCamSearch& search, int count, int boundMs)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (search.count() < count && elapsed.elapsed() < boundMs)
            base::PumpMessages(50);
        base::PumpMessages(300); // late replies that should not be there get their chance
    }

    // The multicast cameras after a search, in the camera list as the controller keeps them.
    void searchIntoList()
    {
        CMulticastSearch search(&platform::enumerateNetworkAdapters);
        search.setBrands(kBrands);
        search.start();
        pumpUntil(search, 6, 6000);
        for (int i = 0; i < search.count(); ++i) {
            CameraRecord record;
            search.getCamera(i, record);
            m_list.insertOrUpdate(record);
        }
    }

    static QString echoedAdapter(const CameraRecord& record)
    {
        return dottedQuad(record.header.ipAddress);
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
    CameraList m_list;
};

} // namespace

TEST_F(DiscoveryE2eTest, MulticastSearchFindsEachCameraThroughItsOwnAdapter)
{
    CMulticastSearch search(&platform::enumerateNetworkAdapters);
    search.setBrands(kBrands);
    search.start();
    pumpUntil(search, 6, 6000);

    CameraRecord lobby, foreign, far, unset, ignored;
    ASSERT_EQ(search.query(kLobby, lobby), 0);
    ASSERT_EQ(search.query(kForeign, foreign), 0); // another subnet than the PC's
    ASSERT_EQ(search.query(kFar, far), 0);
    ASSERT_EQ(search.query(kUnset, unset), 0);
    EXPECT_EQ(search.query(kOtherMaker, ignored), -1); // manufacturer outside the brands
    EXPECT_EQ(search.query(kServer, ignored), -1);     // answers the broadcast search only

    EXPECT_EQ(lobby.ipAddress(), QStringLiteral("10.9.0.21"));
    EXPECT_EQ(lobby.modelName(), QStringLiteral("TRV-8310"));
    EXPECT_EQ(lobby.cameraName(), QStringLiteral("Lobby"));
    EXPECT_EQ(lobby.firmwareVersion(), QStringLiteral("3.2.1"));
    EXPECT_EQ(lobby.manufacturer(), QStringLiteral("Talvenor"));
    EXPECT_TRUE(lobby.brandMatch);
    EXPECT_EQ(lobby.matchMode, CameraRecord::kMatchByMac);
    EXPECT_EQ(lobby.foundBy, CameraRecord::kByMulticast);
    EXPECT_EQ(lobby.seenBy, CameraRecord::kByMulticast);
    EXPECT_EQ(foreign.ipAddress(), QStringLiteral("172.16.5.9"));
    EXPECT_EQ(echoedAdapter(lobby), QStringLiteral("10.9.0.10"));
    EXPECT_EQ(echoedAdapter(foreign), QStringLiteral("10.9.0.10"));
    EXPECT_EQ(echoedAdapter(far), QStringLiteral("10.20.0.10"));
    // pc0 is static with a gateway; pc1 has a lease and no gateway, so it sends none.
    EXPECT_EQ(lobby.header.addressType, 0);
    EXPECT_EQ(dottedQuad(lobby.header.gateway), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(far.header.addressType, 1);
    EXPECT_EQ(dottedQuad(far.header.gateway), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(dottedQuad(far.header.subnetMask), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(search.count(), 6); // lobby, foreign, far, unset, stubborn, mover
}

TEST_F(DiscoveryE2eTest, NoBrandNamesAcceptNothing)
{
    CMulticastSearch search(&platform::enumerateNetworkAdapters);
    search.start();
    pumpUntil(search, 1, 3000);
    EXPECT_EQ(search.count(), 0);
}

TEST_F(DiscoveryE2eTest, BroadcastSearchFindsTheVideoServerButNoRecorder)
{
    CBroadcastSearch search(&platform::enumerateNetworkAdapters, QByteArrayLiteral("Talvenor"));
    search.setBrands(kBrands);
    search.start();
    pumpUntil(search, 2, 5000);
    ASSERT_EQ(search.count(), 1);
    CameraRecord server;
    ASSERT_EQ(search.query(kServer, server), 0);
    EXPECT_EQ(server.modelName(), QStringLiteral("TalvenorKTR-500C"));
    EXPECT_EQ(server.ipAddress(), QStringLiteral("10.9.0.50"));
    EXPECT_EQ(server.http.port, 8081);
    EXPECT_TRUE(server.http.isEnabled());
    EXPECT_EQ(server.network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(server.foundBy, CameraRecord::kByBroadcast);
}

TEST_F(DiscoveryE2eTest, AuthenticationOutcomes)
{
    searchIntoList();
    const auto authenticate = [&](const char* user, const char* password) {
        CameraRecord* lobby = m_list.Lookup(kLobby);
        EXPECT_TRUE(lobby->credentials.setUserName(QString::fromLatin1(user)));
        EXPECT_TRUE(lobby->credentials.setPassword(QString::fromLatin1(password)));
        lobby->result = -1;
        base::runWhilePumping([lobby] { workerAuthenticateByMulticast(*lobby); }, 10);
        return lobby->result;
    };
    EXPECT_EQ(authenticate("admin", "admin"), 0);
    EXPECT_EQ(authenticate("viewer", "view-only"), -303);
    EXPECT_EQ(authenticate("admin", "Wr0ng-Pa55"), -301);
    // The logins went out, and no password reached the log (level 2, the highest).
    EXPECT_EQ(m_log.lines().filter(QStringLiteral("Lumeris::BD_AUTH_REQ send - ")).size(), 3);
    for (const QString& line : m_log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("view-only")) ||
                     line.contains(QStringLiteral("Wr0ng-Pa55")))
            << line.toStdString();
    }

    // A camera that does not answer: -2 once its (shortened) time limit is used.
    CameraRecord absent = *m_list.Lookup(kLobby);
    absent.header.macAddress.assign("00:1A:2B:3C:4D:99");
    absent.timeLimitMs = 4000;
    base::runWhilePumping([&absent] { workerAuthenticateByMulticast(absent); }, 10);
    EXPECT_EQ(absent.result, -2);
    EXPECT_EQ(absent.timeLimitMs, 30000);
}

TEST_F(DiscoveryE2eTest, WorkerHttpInformationQueryFillsBothServices)
{
    searchIntoList();
    CameraRecord* lobby = m_list.Lookup(kLobby);
    base::runWhilePumping([lobby] { workerHttpInformQuery(*lobby); }, 10);
    EXPECT_EQ(lobby->result, 0);
    EXPECT_TRUE(lobby->http.isEnabled());
    EXPECT_EQ(lobby->http.port, 8080);
    EXPECT_TRUE(lobby->https.isEnabled());
    EXPECT_EQ(lobby->https.port, 8443);
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral(
        "Lumeris::BD_HTTPINFORM_QUERY_ACK HTTP - HTTPS is Enable, port is 8443.\r\n")));
}

TEST_F(DiscoveryE2eTest, LoginChecksOverHttp)
{
    searchIntoList();
    CameraRecord* lobby = m_list.Lookup(kLobby);
    const auto check = [&](const char* password) {
        lobby->credentials.setUserName(QStringLiteral("admin"));
        lobby->credentials.setPassword(QString::fromLatin1(password));
        base::runWhilePumping([lobby] { app::workerHttpInformQueryWithLoginCheck(*lobby); }, 10);
        return lobby->result;
    };
    EXPECT_EQ(check("admin"), 0);
    EXPECT_EQ(check("wrong"), -301);
    EXPECT_EQ(lobby->http.port, 8080); // the services came over multicast first

    // A camera found by UPnP is checked with system.cgi, a video server with param.cgi.
    CameraRecord upnpCamera = *lobby;
    upnpCamera.foundBy = CameraRecord::kByUpnp;
    upnpCamera.credentials.setPassword(QStringLiteral("admin"));
    base::runWhilePumping([&upnpCamera] { app::workerAuthenticate(upnpCamera); }, 10);
    EXPECT_EQ(upnpCamera.result, 0);

    CBroadcastSearch broadcast(&platform::enumerateNetworkAdapters, QByteArrayLiteral("Talvenor"));
    broadcast.setBrands(kBrands);
    broadcast.start();
    pumpUntil(broadcast, 1, 5000);
    CameraRecord server;
    ASSERT_EQ(broadcast.query(kServer, server), 0);
    for (const auto& [password, expected] : {std::pair{"admin", 0}, std::pair{"nope", -301}}) {
        server.credentials.setUserName(QStringLiteral("admin"));
        server.credentials.setPassword(QString::fromLatin1(password));
        base::runWhilePumping([&server] { app::workerAuthenticate(server); }, 10);
        EXPECT_EQ(server.result, expected) << password;
    }
}

TEST_F(DiscoveryE2eTest, ControllerRequestsQueryConfigureAndDetect)
{
    searchIntoList();
    MulticastRequester requester(m_list, &platform::enumerateNetworkAdapters);
    requester.setChosenAdapter(QStringLiteral("10.9.0.10"));

    // An answer without a usable address stands; where the camera may be waiting for a
    // lease it is asked again, once a second, until the budget is used.
    requester.setSelectedCamera(kUnset);
    const auto queries = [this] {
        return m_log.lines().filter(QStringLiteral("BD_NETWORK_QUERY_REQ(")).size();
    };
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(requester.Multicast_NetworkQueryReq(30), -5);
    EXPECT_LT(answered.elapsed(), 2000);
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(m_list.Lookup(kUnset)->ipAddress(), QStringLiteral("192.168.1.245"));
    EXPECT_EQ(requester.Multicast_NetworkQueryReq(3, MulticastRequester::UnusableAddress::AskAgain),
              -5);
    EXPECT_GE(queries() - 1, 3);
    EXPECT_LE(queries() - 1, 4);

    requester.setSelectedCamera(kLobby);
    EXPECT_EQ(requester.Multicast_HttpInformQueryReq(30), 0);
    EXPECT_EQ(m_list.Lookup(kLobby)->https.port, 8443);
    EXPECT_EQ(requester.Multicast_NetTypeDetectReq(30), 0);
    EXPECT_EQ(m_list.Lookup(kLobby)->status.text.text(), QStringLiteral("StaticIP"));

    requester.setSelectedCamera(kStubborn);
    EXPECT_EQ(requester.Multicast_NetworkQueryReq(30), 0);
    m_list.Lookup(kStubborn)->network.ipAddress.assign("10.9.0.66");
    EXPECT_EQ(requester.Multicast_NetworkConfigureReq(30), -401);

    // A configuration moves the camera; the next query reports the new address.
    requester.setSelectedCamera(kMover);
    ASSERT_EQ(requester.Multicast_NetworkQueryReq(30), 0);
    NetworkBlock& network = m_list.Lookup(kMover)->network;
    network.addressType = NetworkBlock::kAddressTypeStatic;
    network.ipAddress.assign("10.9.0.77");
    EXPECT_EQ(requester.Multicast_NetworkConfigureReq(30), 0);
    base::PumpMessages(1000);
    EXPECT_EQ(requester.Multicast_NetworkQueryReq(30), 0);
    EXPECT_EQ(m_list.Lookup(kMover)->ipAddress(), QStringLiteral("10.9.0.77"));
    EXPECT_TRUE(m_log.lines().contains(
        QStringLiteral("Lumeris::Receive BD_NETWORK_CONF_ACK using multicast.")));
    EXPECT_TRUE(m_log.lines().contains(
        QStringLiteral("Multicast_NetworkConfigureReq() result is CONFIG_ERROR.")));
}

TEST_F(DiscoveryE2eTest, RequestsNeedTheChosenAdapterAndAListedCamera)
{
    searchIntoList();
    MulticastRequester requester(m_list, &platform::enumerateNetworkAdapters);
    requester.setSelectedCamera(QStringLiteral("00:00:00:00:00:00"));
    requester.setChosenAdapter(QStringLiteral("10.9.0.10"));
    EXPECT_EQ(requester.Multicast_NetworkQueryReq(30), -1);

    requester.setSelectedCamera(kLobby);
    requester.setChosenAdapter(QStringLiteral("10.9.0.99")); // no adapter has it any more
    EXPECT_EQ(requester.Multicast_NetworkQueryReq(3), -4);
    EXPECT_TRUE(m_log.lines().contains(
        QStringLiteral("Lumeris::BD_NETWORK_QUERY_REQ no specified card - 00:1A:2B:3C:4D:01\r\n")));
}

TEST_F(DiscoveryE2eTest, ProbeTellsOccupiedFromFreeAddresses)
{
    EXPECT_TRUE(platform::probeReachable(QStringLiteral("10.9.0.21"), 1));
    EXPECT_FALSE(platform::probeReachable(QStringLiteral("10.9.0.99"), 1));
}

// Sends count answers of the size to the PC's broadcast reply port, at once.
void sendAnswers(int count, qsizetype size)
{
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sender, 0);
    sockaddr_in pc{};
    pc.sin_family = AF_INET;
    pc.sin_port = htons(platform::udp::kBroadcastReplyPort);
    ::inet_pton(AF_INET, "10.9.0.10", &pc.sin_addr);
    const QByteArray answer(size, 'a');
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(::sendto(sender, answer.constData(), answer.size(), 0,
                           reinterpret_cast<const sockaddr*>(&pc), sizeof pc),
                  answer.size());
    ::close(sender);
}

// Keeps events flowing until done() holds, for 3 s at most.
void pumpWhileNot(const std::function<bool()>& done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 3000)
        base::PumpMessages(20);
}

// Hundreds of cameras answer a search within milliseconds while the user-interface thread
// may be busy painting: a burst that arrives before the endpoint is read is kept whole.
TEST_F(DiscoveryE2eTest, BurstOfAnswersArrivingBeforeTheyAreReadIsKeptWhole)
{
    constexpr int kAnswers = 500;
    int handled = 0;
    CUDPBase endpoint([&] {
        if (endpoint.receive(2048).size() == 300)
            ++handled;
    });
    ASSERT_EQ(endpoint.open(CUDPBase::kBroadcast, QStringLiteral("10.9.0.10")), 0);

    sendAnswers(kAnswers, 300);
    pumpWhileNot([&] { return handled >= kAnswers; });
    EXPECT_EQ(handled, kAnswers);
    EXPECT_EQ(endpoint.droppedDatagrams(), 0);
}

// A burst larger than the receive buffer loses answers: the endpoint counts them, from the
// count the next answer read carries, and keeps the count when it opens a new socket.
TEST_F(DiscoveryE2eTest, AnswersDroppedForWantOfRoomAreCounted)
{
    constexpr int kAnswers = 20000; // 28 MB, several times the buffer
    int handled = 0;
    CUDPBase endpoint([&] {
        if (!endpoint.receive(2048).isEmpty())
            ++handled;
    });
    ASSERT_EQ(endpoint.open(CUDPBase::kBroadcast, QStringLiteral("10.9.0.10")), 0);

    sendAnswers(kAnswers, 1400);
    pumpWhileNot([] { return false; }); // reads all that was kept
    const int kept = handled;
    ASSERT_LT(kept, kAnswers);
    sendAnswers(1, 1400);
    pumpWhileNot([&] { return handled > kept; });
    ASSERT_EQ(handled, kept + 1);
    EXPECT_EQ(endpoint.droppedDatagrams(), kAnswers - kept);

    ASSERT_EQ(endpoint.open(CUDPBase::kBroadcast, QStringLiteral("10.9.0.10")), 0);
    EXPECT_EQ(endpoint.droppedDatagrams(), kAnswers - kept);
}
