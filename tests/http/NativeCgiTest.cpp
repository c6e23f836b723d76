/*
 * Tests the native camera CGI calls against a TestHttpServer that accepts only the admin/secret
 * login. For each call they check the method, request URI and body it sends, and how the answer
 * lines are stored into a CameraRecord or turned into a result code. They also check the body
 * builders used for mass deployment: user update, UPnP name, overlay and channel update.
 * takeRequest hands back the single request the server saw since its last call and clears the
 * list, so every step must send exactly one request.
 */
#include "http/NativeCgi.h"

#include "camera/CameraRecord.h"
#include "http/TestHttpServer.h"
#include "support/LogCapture.h"
#include "support/TestCertificate.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>

using http_test::TestHttpServer;

namespace {

// A camera on the test server, reached over HTTP with the login admin/secret.
class NativeCgiTest : public ::testing::Test
{
protected:
    // The login is required before the camera record is built, so the record carries the matching
    // credentials and every call must authenticate.
    NativeCgiTest()
    {
        m_server.requireLogin("admin", "secret");
        m_camera = http_test::cameraOn(m_server, "admin", "secret");
    }

    // The one request the server received since the last call.
    TestHttpServer::Received takeRequest()
    {
        // The list is copied, then cleared, so the next call sees only newer requests. An empty
        // list yields a default Received, so the field checks fail rather than crash.
        const QList<TestHttpServer::Received> received = m_server.received();
        m_server.clearReceived();
        EXPECT_EQ(received.size(), 1);
        return received.isEmpty() ? TestHttpServer::Received{} : received.last();
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
    TestHttpServer m_server;
    // Shared by the tests, which change it in place except where a row works on its own copy.
    discovery::CameraRecord m_camera;
};

} // namespace

// Address type 0 is stored as static. A field absent from the answer keeps its old value, and the
// 16-byte dns1 text is too long for its field, so the old value also stays.
TEST_F(NativeCgiTest, BasicNetworkGetStoresTheAddressesPresent)
{
    m_camera.network.gateway.assign("10.0.0.254");
    m_camera.network.dns1.assign("10.0.0.53");
    m_server.setAnswer("/cgi-bin/basicNetwork.cgi",
                       "addressType=0\nipv4Address=192.168.1.20\nsubnetMask=255.255.255.0\n"
                       "dnsAddress1=255.255.255.2550\ndnsAddress2=8.8.8.8\n");
    EXPECT_EQ(http::BasicNetworkGet(m_camera), 0);
    const TestHttpServer::Received request = takeRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.uri, "/cgi-bin/basicNetwork.cgi?action=get");
    EXPECT_EQ(request.user, "admin");
    const discovery::NetworkBlock& network = m_camera.network;
    EXPECT_EQ(network.addressType, discovery::NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(network.ipAddress.text(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(network.subnetMask.text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(network.gateway.text(), QStringLiteral("10.0.0.254")); // absent: kept
    EXPECT_EQ(network.dns1.text(), QStringLiteral("10.0.0.53"));     // 16 bytes: too long
    EXPECT_EQ(network.dns2.text(), QStringLiteral("8.8.8.8"));

    // Without addressType nothing is stored.
    m_server.setAnswer("/cgi-bin/basicNetwork.cgi", "ipv4Address=1.2.3.4\naddresstype=1\n");
    // The key is case-sensitive, so "addresstype" does not count. Without addressType the call
    // gives -102 and stores nothing, not even the IP address that was present.
    EXPECT_EQ(http::BasicNetworkGet(m_camera), -102);
    EXPECT_EQ(network.ipAddress.text(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(network.addressType, discovery::NetworkBlock::kAddressTypeStatic);

    // A refused login keeps its HTTP code.
    m_camera.credentials.setPassword(QStringLiteral("wrong"));
    EXPECT_EQ(http::BasicNetworkGet(m_camera), -301);
}

// The action goes both in the query and in the POST body. DHCP sends only addressType=1, while a
// static block sends all five address fields, an empty dns2 included. The result then depends on
// the answer's statusCode.
TEST_F(NativeCgiTest, BasicNetworkSetSendsTheAddressingAndReadsStatusCode)
{
    discovery::NetworkBlock dhcp;
    dhcp.addressType = discovery::NetworkBlock::kAddressTypeDhcp;
    discovery::NetworkBlock fixed;
    fixed.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    fixed.ipAddress.assign("192.168.0.5");
    fixed.subnetMask.assign("255.255.0.0");
    fixed.gateway.assign("192.168.0.1");
    fixed.dns1.assign("192.168.0.2");
    const QByteArray fixedBody = "action=set&addressType=0&ipv4Address=192.168.0.5&subnetMask="
                                 "255.255.0.0&gatewayAddress=192.168.0.1&dnsAddress1=192.168.0.2"
                                 "&dnsAddress2=";
    struct Case
    {
        const discovery::NetworkBlock* settings;
        QByteArray answer;
        QByteArray body;
        int result;
    };
    // A missing statusCode is success. "0\r" is compared as text, so it fails with -1, and "12345"
    // does not fit the 5-byte room, so it counts as missing and gives success.
    const Case cases[] = {
        {&dhcp, "statusCode=0\n", "action=set&addressType=1", 0},
        {&fixed, "other=1\n", fixedBody, 0}, // no statusCode: success
        {&fixed, "statusCode=4\nstatusString=bad\n", fixedBody, -1},
        {&fixed, "statusCode=0\r\n", fixedBody, -1},  // compared as text
        {&fixed, "statusCode=12345\n", fixedBody, 0}, // too long for its 5 bytes: absent
    };
    for (const Case& c : cases) {
        m_server.setAnswer("/cgi-bin/basicNetwork.cgi", c.answer);
        EXPECT_EQ(http::BasicNetworkSet(m_camera, *c.settings), c.result) << c.answer.data();
        const TestHttpServer::Received request = takeRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.uri, "/cgi-bin/basicNetwork.cgi?action=set");
        EXPECT_EQ(request.body, c.body);
    }
}

// Enabled becomes 1 when its value contains a "1" anywhere ("10" counts), and the port is read as
// a decimal prefix ("81x" gives 81). If either key is missing, or too long like "11111", the block
// falls back to enabled 0 and port 80.
TEST_F(NativeCgiTest, HttpServiceGetDecidesTheScheme)
{
    struct Case
    {
        QByteArray answer;
        discovery::HttpInfoBlock http;
    };
    const Case cases[] = {
        {"enabled=1\nport=8080\n", {.enabled = 1, .port = 8080}},
        {"enabled=10\nport=81x\n", {.enabled = 1, .port = 81}}, // "1" anywhere in enabled
        {"enabled=1\n", {.enabled = 0, .port = 80}},            // no port
        {"port=8080\n", {.enabled = 0, .port = 80}},
        {"enabled=1111\nport=8080\n", {.enabled = 1, .port = 8080}},
        {"enabled=11111\nport=8080\n", {.enabled = 0, .port = 80}}, // too long: missing
    };
    for (const Case& c : cases) {
        // A copy, so a row's stored block does not carry into the next row.
        discovery::CameraRecord camera = m_camera;
        m_server.setAnswer("/cgi-bin/http.cgi", c.answer);
        EXPECT_EQ(http::HttpServiceGet(camera), 0) << c.answer.data();
        EXPECT_EQ(camera.http, c.http) << c.answer.data();
        EXPECT_EQ(takeRequest().uri, "/cgi-bin/http.cgi?action=get");
    }
}

TEST_F(NativeCgiTest, HttpDisabledSendsLaterCallsOverHttps)
{
    TestHttpServer secure(testing_support::makeTestCertificate("127.0.0.1", -1, 365));
    ASSERT_TRUE(secure.isRunning());
    secure.setAnswer("/cgi-bin/featureList.cgi", "Orbisync=1\n");
    // Points the HTTPS block at the secure server so the fallback target is known.
    m_camera.https = {.enabled = 1, .port = secure.port()};
    m_server.setAnswer("/cgi-bin/http.cgi", "enabled=0\nport=8080\n");

    // With enabled=0 the HTTP block becomes {0, 80}, and the next call, FeatureListGet, goes to
    // the HTTPS server instead of the plain one.
    ASSERT_EQ(http::HttpServiceGet(m_camera), 0);
    EXPECT_EQ(m_camera.http, (discovery::HttpInfoBlock{.enabled = 0, .port = 80}));
    quint32 pages = 0;
    EXPECT_EQ(http::FeatureListGet(m_camera, pages), 0);
    EXPECT_EQ(pages, http::kOptionalPageDiscovery);
    ASSERT_EQ(secure.received().size(), 1);
    EXPECT_EQ(secure.received().first().uri, "/cgi-bin/featureList.cgi?action=get");
    m_server.clearReceived();

    // A failed http.cgi request changes nothing.
    m_camera.http = {.enabled = 1, .port = m_server.port()};
    // A 404 from http.cgi gives -101 and leaves the stored HTTP block as it was.
    m_server.setAnswer("/cgi-bin/http.cgi", "gone", 404);
    EXPECT_EQ(http::HttpServiceGet(m_camera), -101);
    EXPECT_EQ(m_camera.http.enabled, 1);
}

// The page bits are first cleared, as the 0xff00 seed shows, and a bit is set only when its key's
// value is exactly "1". An HTTP failure still leaves the bits cleared and gives -1.
TEST_F(NativeCgiTest, FeatureListSetsOnlyTheOfferedPages)
{
    const std::pair<QByteArray, quint32> cases[] = {
        {"MSNSetting=1\n", http::kOptionalPageMsn},
        {"Orbisync=1\nMSNSetting=1\n", http::kOptionalPageDiscovery | http::kOptionalPageMsn},
        {"Orbisync=0\nMSNSetting=11\n", 0},
        {"Orbisync=1\r\n", 0}, // must be exactly "1"
        {"", 0},
    };
    for (const auto& [answer, bits] : cases) {
        m_server.setAnswer("/cgi-bin/featureList.cgi", answer);
        quint32 pages = 0xff00;
        EXPECT_EQ(http::FeatureListGet(m_camera, pages), 0) << answer.data();
        EXPECT_EQ(pages, bits) << answer.data();
        EXPECT_EQ(takeRequest().uri, "/cgi-bin/featureList.cgi?action=get");
    }
    m_server.setAnswer("/cgi-bin/featureList.cgi", "MSNSetting=1\n", 500);
    quint32 pages = 0xff00;
    EXPECT_EQ(http::FeatureListGet(m_camera, pages), -1);
    EXPECT_EQ(pages, 0u);
}

TEST_F(NativeCgiTest, SystemProbeReportsReachabilityAndLogin)
{
    // The URL is built as the camera's HTTP address plus /cgi-bin/ and the program name.
    http::CgiTarget target = http::CgiTarget::of(m_camera);
    EXPECT_EQ(target.url("system.cgi"),
              QStringLiteral("http://127.0.0.1:%1/cgi-bin/system.cgi").arg(m_server.port()));
    // The probe is a plain GET without a query. A missing program gives -101 and a wrong password
    // gives -301.
    EXPECT_EQ(http::SystemProbe(target), -101); // no such program yet
    m_server.setAnswer("/cgi-bin/system.cgi", "anything\n");
    EXPECT_EQ(http::SystemProbe(target), 0);
    const TestHttpServer::Received request = takeRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.uri, "/cgi-bin/system.cgi");
    target.password = QStringLiteral("guess");
    EXPECT_EQ(http::SystemProbe(target), -301);
}

// Both calls read statusCode. 0 is success and 11 gives -201 for both; 1 gives -103 on check but
// -200 on set; other codes like 7 give -103, and a missing statusCode gives -102.
TEST_F(NativeCgiTest, DiscoveryCheckAndSetMapStatusCodes)
{
    const http::CgiTarget target = http::CgiTarget::of(m_camera);
    struct Case
    {
        QByteArray answer;
        int check;
        int set;
    };
    const Case cases[] = {
        {"statusCode=0\n", 0, 0},        {"statusCode=1\n", -103, -200},
        {"statusCode=11\n", -201, -201}, {"statusCode=7\n", -103, -103},
        {"check=1\n", -102, -102},
    };
    for (const Case& c : cases) {
        m_server.setAnswer("/cgi-bin/Discovery.cgi", c.answer);
        EXPECT_EQ(http::DiscoveryCheck(target, QStringLiteral("mycam")), c.check)
            << c.answer.data();
        TestHttpServer::Received request = takeRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.uri, "/cgi-bin/Discovery.cgi");
        EXPECT_EQ(request.body, "action=check&apply=0&username=mycam");

        // The username is escaped in the body, so the space becomes %20 and "&" becomes %26.
        EXPECT_EQ(http::DiscoverySet(target, 1, QStringLiteral("my cam&co"), 30), c.set)
            << c.answer.data();
        request = takeRequest();
        EXPECT_EQ(request.uri, "/cgi-bin/Discovery.cgi");
        EXPECT_EQ(request.body, "action=set&enabled=1&username=my%20cam%26co&RefreshTime=30");
    }
}

// The answer numbers buddies from 1 and they are stored at index n-1. A buddy absent from the
// answer is reset to {0, ""}, which overwrites "stale". MsnSet numbers the slots from 0 and sends
// all five, empty ones included.
TEST_F(NativeCgiTest, MsnGetAndSetCountBuddiesDifferently)
{
    m_server.setAnswer("/cgi-bin/msn.cgi", "account=cam@example.com\npasswd=pw\n"
                                           "friendlyName=Front door\nbuddy1.enabled=1\n"
                                           "buddy1.account=a@example.com\nbuddy3.enabled=0\n"
                                           "buddy5.enabled=1\nbuddy5.account=e@example.com\n");
    http::MsnAccount account;
    account.buddies[1].account = "stale";
    EXPECT_EQ(http::MsnGet(m_camera, account), 0);
    EXPECT_EQ(takeRequest().uri, "/cgi-bin/msn.cgi?action=get");
    EXPECT_EQ(account.account, "cam@example.com");
    EXPECT_EQ(account.password, "pw");
    EXPECT_EQ(account.friendlyName, "Front door");
    EXPECT_EQ(account.buddies[0], (http::MsnAccount::Buddy{1, "a@example.com"}));
    EXPECT_EQ(account.buddies[1], (http::MsnAccount::Buddy{0, ""}));
    EXPECT_EQ(account.buddies[4], (http::MsnAccount::Buddy{1, "e@example.com"}));

    const std::pair<QByteArray, int> cases[] = {
        {"statusCode=0\n", 0}, {"\n", 0}, {"statusCode=2\n", -103}};
    for (const auto& [answer, result] : cases) {
        m_server.setAnswer("/cgi-bin/msn.cgi", answer);
        EXPECT_EQ(http::MsnSet(m_camera, account), result) << answer.data();
        const TestHttpServer::Received request = takeRequest();
        EXPECT_EQ(request.uri, "/cgi-bin/msn.cgi");
        // Spaces are escaped, while "@" in the accounts passes unchanged.
        EXPECT_EQ(request.body,
                  "action=set&account=cam@example.com&passwd=pw&friendlyName=Front%20door"
                  "&buddyenabled0=1&buddyaccount0=a@example.com&buddyenabled1=0&buddyaccount1="
                  "&buddyenabled2=0&buddyaccount2=&buddyenabled3=0&buddyaccount3="
                  "&buddyenabled4=1&buddyaccount4=e@example.com");
    }
}

TEST_F(NativeCgiTest, MassDeploymentBodiesAndPost)
{
    const http::CgiTarget target = http::CgiTarget::of(m_camera);
    m_server.setAnswer("/cgi-bin/upnp.cgi", "statusCode=0\n");
    QString answer;
    EXPECT_EQ(
        http::PostCgi(target, "upnp.cgi", http::UpnpNameBody(QStringLiteral("Lobby")), answer), 0);
    EXPECT_EQ(answer, QStringLiteral("statusCode=0\n"));
    const TestHttpServer::Received request = takeRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.uri, "/cgi-bin/upnp.cgi");
    EXPECT_EQ(request.body, "action=set&enabled=1&name=Lobby");

    // "=" in the password is escaped so it cannot end the value early.
    EXPECT_EQ(http::UsersUpdateBody(QStringLiteral("admin"), QStringLiteral("n=w")),
              QStringLiteral("action=update&username=admin&password=n%3Dw&privilege=1"));

    discovery::BatchSettings batch;
    // A default batch produces an empty body, so nothing is sent.
    EXPECT_TRUE(http::CameraOverlayBody(batch).isEmpty());
    batch.displayTimestamp = QStringLiteral("1");
    batch.timestampPosition = QStringLiteral("Left-Bottom");
    // The timestamp uses osdWindow2 and the text uses osdWindow1. "Left-Bottom" gives XPos 0 and
    // YPos 1, and "Left-Top" gives 0 and 0.
    EXPECT_EQ(http::CameraOverlayBody(batch),
              QStringLiteral("action=setCameraSetting&videoOverlay.useTimestamp=1"
                             "&videoOverlay.osdWindow2.XPos=0&videoOverlay.osdWindow2.YPos=1"));
    batch.displayTimestamp = QStringLiteral("0");
    batch.timestampPosition = QStringLiteral("Left-Top");
    batch.displayText = QStringLiteral("Gate 2");
    batch.textPosition = QStringLiteral("Left-Bottom");
    EXPECT_EQ(http::CameraOverlayBody(batch),
              QStringLiteral("action=setCameraSetting&videoOverlay.useTimestamp=0"
                             "&videoOverlay.osdWindow2.XPos=0&videoOverlay.osdWindow2.YPos=0"
                             "&videoOverlay.useText=1&videoOverlay.displayString=Gate%202"
                             "&videoOverlay.osdWindow1.XPos=0&videoOverlay.osdWindow1.YPos=1"));
    batch.displayTimestamp = QStringLiteral("yes"); // neither "0" nor "1": left out
    batch.displayText.clear();
    // With no usable timestamp flag and no text, the body is empty again.
    EXPECT_TRUE(http::CameraOverlayBody(batch).isEmpty());
}

// The body starts with "action=updateAll&apply=1", followed by each stream's parts prefixed c1 or
// c2. A video part needs a codec, a frame rate, a nonzero height, and a bit rate or a quality.
// Without a bit rate, the quality is sent times ten. G711 adds subtype PCMU and AMR adds
// AMR-MR122, while AAC or an empty audio setting adds no audio part. Audio off sends only
// AudioEnabled=0.
TEST(ChannelsMassUpdateBodyTest, EachStreamSendsTheVideoAndAudioPartsItsRowGives)
{
    discovery::BatchSettings::Stream cbr;
    cbr.videoCodec = QStringLiteral("H264");
    cbr.width = 1280;
    cbr.height = 720;
    cbr.frameRate = QStringLiteral("30");
    cbr.bitRate = QStringLiteral("2048");
    cbr.rateMode = QStringLiteral("1");
    cbr.transport = QStringLiteral("0");
    cbr.audioEnable = QStringLiteral("1");
    cbr.audioCodec = QStringLiteral("G711");
    const QString cbrVideo =
        QStringLiteral("&c1Enable=1&c1VideoFormatCodecType=H264&c1VideoFormatResolutionWidth=1280"
                       "&c1VideoFormatResolutionHeight=720&c1VideoFormatFrameRate=30"
                       "&c1VideoFormatConstantBitrate=1&c1VideoFormatBitrateInKbps=2048"
                       "&c1TransportType=0");
    const QString g711 = QStringLiteral(
        "&c1AudioEnabled=1&c1AudioFormatCodecType=G711&c1AudioFormatCodecSubType=PCMU");
    using Change = std::function<void(discovery::BatchSettings::Stream&)>;
    const struct
    {
        const char* name;
        Change change;
        QString parts; // of stream 1
    } cases[] = {
        {"constant bit rate with G711", [](auto&) {}, cbrVideo + g711},
        {"quality 7 without bit rate is sent as 70",
         [](auto& s) {
             s.bitRate.clear();
             s.quality = QStringLiteral("7");
             s.rateMode = QStringLiteral("0");
         },
         QStringLiteral("&c1Enable=1&c1VideoFormatCodecType=H264"
                        "&c1VideoFormatResolutionWidth=1280&c1VideoFormatResolutionHeight=720"
                        "&c1VideoFormatFrameRate=30&c1VideoFormatConstantBitrate=0"
                        "&c1VideoFormatQuality=70&c1TransportType=0") +
             g711},
        {"a resolution without x still sends its numbers",
         [](auto& s) { s.width = s.height = 9999999; },
         QString(cbrVideo)
                 .replace(QStringLiteral("1280"), QStringLiteral("9999999"))
                 .replace(QStringLiteral("720"), QStringLiteral("9999999")) +
             g711},
        {"AMR", [](auto& s) { s.audioCodec = QStringLiteral("AMR"); },
         cbrVideo + QStringLiteral("&c1AudioEnabled=1&c1AudioFormatCodecType=AMR"
                                   "&c1AudioFormatCodecSubType=AMR-MR122")},
        {"AAC sends no audio part", [](auto& s) { s.audioCodec = QStringLiteral("AAC"); },
         cbrVideo},
        {"audio off", [](auto& s) { s.audioEnable = QStringLiteral("0"); },
         cbrVideo + QStringLiteral("&c1AudioEnabled=0")},
        {"no audio setting", [](auto& s) { s.audioEnable.clear(); }, cbrVideo},
        {"no frame rate: audio only", [](auto& s) { s.frameRate.clear(); }, g711},
        {"neither bit rate nor quality", [](auto& s) { s.bitRate.clear(); }, g711},
        {"no codec", [](auto& s) { s.videoCodec.clear(); }, g711},
        {"no height", [](auto& s) { s.height = 0; }, g711},
    };
    // The header comes only with at least one stream part: an empty batch yields an empty body.
    const QString head = QStringLiteral("action=updateAll&apply=1");
    for (const auto& [name, change, parts] : cases) {
        discovery::BatchSettings batch;
        batch.stream1 = cbr;
        change(batch.stream1);
        EXPECT_EQ(http::ChannelsMassUpdateBody(batch), head + parts) << name;
        // The same row as stream 2 only.
        std::swap(batch.stream1, batch.stream2);
        EXPECT_EQ(http::ChannelsMassUpdateBody(batch),
                  head + QString(parts).replace(QStringLiteral("&c1"), QStringLiteral("&c2")))
            << name;
    }

    discovery::BatchSettings both;
    both.stream1 = cbr;
    both.stream2 = cbr;
    both.stream2.audioEnable = QStringLiteral("0");
    // Stream 1 parts come before stream 2 parts, and each stream keeps its own audio setting.
    EXPECT_EQ(http::ChannelsMassUpdateBody(both),
              head + cbrVideo + g711 +
                  QString(cbrVideo).replace(QStringLiteral("&c1"), QStringLiteral("&c2")) +
                  QStringLiteral("&c2AudioEnabled=0"));
    EXPECT_TRUE(http::ChannelsMassUpdateBody(discovery::BatchSettings()).isEmpty());
}
