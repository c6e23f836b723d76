/*
 * Exercises three setting objects that each talk to a camera CGI: CChannelsSetting over
 * channels.cgi, CDiscoverySetting over Discovery.cgi, and CMSNSetting. Query gives each one a
 * scheme, host, port and login. The channel and discovery objects keep these for later calls such
 * as UpdateChannels, CheckName and ApplyDiscovery. The fixture hands each step only the one
 * request the server received and the log lines new since the last look. Return codes, parsed
 * fields and field size limits are all checked.
 */
#include "http/CChannelsSetting.h"
#include "http/CDiscoverySetting.h"
#include "http/CMSNSetting.h"
#include "http/TestHttpServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStringList>

using http::CChannelsSetting;
using http_test::TestHttpServer;

namespace {

// The order matters: channelsAnswer and channelOf pair keys and values by index, and Channel is
// built from values in this order.
const char* const kChannelKeys[] = {
    "enabled",
    "video.format.codecType",
    "video.format.resolutionWidth",
    "video.format.resolutionHeight",
    "video.format.frameRate",
    "video.format.constantBitrate",
    "video.format.bitrateInKbps",
    "transportType",
    "video.transport.multicastEnabled",
    "audio.format.codecType",
};
const char* const kChannel1Values[] = {"1", "H264", "1280", "720", "30",
                                       "1", "4096", "0",    "0",   "G711"};
const char* const kChannel2Values[] = {"1", "MJPEG", "640", "480", "15",
                                       "0", "512",   "1",   "1",   "AMR"};

// A channels.cgi answer; the value of the key "without" is left out, the one of "replaced"
// becomes "replacement".
QByteArray channelsAnswer(const char* without = "", const char* replaced = "",
                          const QByteArray& replacement = {})
{
    // The answer starts with a CH0 line, but only CH1 and CH2 values are expected, so CH0 must not
    // land in either channel.
    QByteArray answer = "CH0.enabled=1\n";
    for (int channel = 1; channel <= 2; ++channel) {
        for (int i = 0; i < 10; ++i) {
            const QByteArray key = "CH" + QByteArray::number(channel) + '.' + kChannelKeys[i];
            // Keys are never empty, so the default empty without matches nothing and no line is
            // dropped; the same holds for replaced below.
            if (key == without)
                continue;
            const QByteArray value =
                key == replaced ? replacement
                                : QByteArray((channel == 1 ? kChannel1Values : kChannel2Values)[i]);
            answer += key + '=' + value + '\n';
        }
    }
    return answer;
}

// Builds the expected Channel from a brace list, so value i lands in the member that belongs to
// kChannelKeys[i].
CChannelsSetting::Channel channelOf(const char* const (&values)[10])
{
    return {values[0], values[1], values[2], values[3], values[4],
            values[5], values[6], values[7], values[8], values[9]};
}

class SettingObjectsTest : public ::testing::Test
{
protected:
    // Every query must log in as admin/secret, so calls that keep the login from Query are checked
    // against it.
    SettingObjectsTest() { m_server.requireLogin("admin", "secret"); }

    // A template because the three setting types share this Query signature of scheme, host, port,
    // user and password.
    template <typename Setting> int query(Setting& setting)
    {
        return setting.Query(QStringLiteral("http"), QStringLiteral("127.0.0.1"), m_server.port(),
                             QStringLiteral("admin"), QStringLiteral("secret"));
    }

    // Returns the one request sent since the last call and clears the server's record. A count
    // other than one is flagged, and an empty request is returned so the test can carry on.
    TestHttpServer::Received takeRequest()
    {
        const QList<TestHttpServer::Received> received = m_server.received();
        m_server.clearReceived();
        EXPECT_EQ(received.size(), 1);
        return received.isEmpty() ? TestHttpServer::Received{} : received.last();
    }

    // Log lines pile up across a test, so lines already returned are removed one for one. What
    // remains is only what is new. removeOne lets a repeated identical line count as new again.
    QStringList takeLog()
    {
        QStringList lines = m_log.linesStartingWith(QStringLiteral("Lumeris::"));
        for (const QString& line : m_reported)
            lines.removeOne(line);
        m_reported += lines;
        return lines;
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
    QStringList m_reported;
    TestHttpServer m_server;
};

} // namespace

// A successful get fills both channels and remembers host, port and user for later calls. It logs
// exactly one success line.
TEST_F(SettingObjectsTest, ChannelsQueryReadsBothChannels)
{
    CChannelsSetting channels;
    m_server.setAnswer("/cgi-bin/channels.cgi", channelsAnswer());
    ASSERT_EQ(query(channels), 0);
    const TestHttpServer::Received request = takeRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.uri, "/cgi-bin/channels.cgi?action=get");
    EXPECT_EQ(request.user, "admin");
    EXPECT_EQ(channels.channel(1), channelOf(kChannel1Values));
    EXPECT_EQ(channels.channel(2), channelOf(kChannel2Values));
    EXPECT_EQ(channels.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(channels.port(), m_server.port());
    EXPECT_EQ(channels.userName(), QStringLiteral("admin"));
    EXPECT_EQ(takeLog(), QStringList{QStringLiteral("Lumeris::channels.cgi get success\r\n")});
}

// Each case first loads a complete answer. The later check that both channels are empty therefore
// proves a failed query clears earlier values, not merely that it sets none.
TEST_F(SettingObjectsTest, ChannelsQueryNeedsEveryKey)
{
    const std::tuple<const char*, const char*, QByteArray> cases[] = {
        {"CH2.audio.format.codecType", "", {}},
        {"CH1.enabled", "", {}},
        {"CH2.video.transport.multicastEnabled", "", {}},
        {"", "CH1.video.format.codecType", QByteArray(64, 'x')}, // 64 bytes: too long
        {"", "CH2.video.format.frameRate", "12345678"},          // 8 bytes: too long
    };
    for (const auto& [without, replaced, replacement] : cases) {
        CChannelsSetting channels;
        m_server.setAnswer("/cgi-bin/channels.cgi", channelsAnswer());
        ASSERT_EQ(query(channels), 0);
        m_server.setAnswer("/cgi-bin/channels.cgi", channelsAnswer(without, replaced, replacement));
        EXPECT_EQ(query(channels), -102) << without << replaced;
        EXPECT_EQ(channels.channel(1), CChannelsSetting::Channel{}) << without << replaced;
        EXPECT_EQ(channels.channel(2), CChannelsSetting::Channel{}) << without << replaced;
        EXPECT_EQ(takeLog().last(),
                  QStringLiteral("Lumeris::channels.cgi parameter doesn't exist\r\n"));
    }
    // Values at the limits of their fields are accepted.
    CChannelsSetting channels;
    // The codec field accepts 63 bytes while 64 fail above, so its limit is 63.
    m_server.setAnswer("/cgi-bin/channels.cgi",
                       channelsAnswer("", "CH1.video.format.codecType", QByteArray(63, 'x')));
    EXPECT_EQ(query(channels), 0);
    EXPECT_EQ(channels.channel(1).videoCodecType, QByteArray(63, 'x'));

    // A transport failure keeps its code.
    m_server.setAnswer("/cgi-bin/channels.cgi", "", 404);
    // A 404 gives -101, a different code from a bad answer, and still leaves both channels empty.
    EXPECT_EQ(query(channels), -101);
    EXPECT_EQ(channels.channel(1), CChannelsSetting::Channel{});
}

// UpdateChannels posts both channels as one updateAll body in a fixed key order, without the
// multicast and audio fields. Calling UseMsnStream first is what makes channel 2 MIMIC with
// transport 0.
TEST_F(SettingObjectsTest, UpdateChannelsPostsBothChannelTexts)
{
    CChannelsSetting channels;
    m_server.setAnswer("/cgi-bin/channels.cgi", channelsAnswer());
    ASSERT_EQ(query(channels), 0);
    // Clears what the query left so takeRequest and takeLog see only the update.
    m_server.clearReceived();
    takeLog();
    channels.channel(1).frameRate = "25";
    channels.UseMsnStream();
    const QByteArray body =
        "action=updateAll&apply=0"
        "&c1Enable=1&c1VideoFormatCodecType=H264&c1VideoFormatResolutionWidth=1280"
        "&c1VideoFormatResolutionHeight=720&c1VideoFormatFrameRate=25"
        "&c1VideoFormatConstantBitrate=1&c1VideoFormatBitrateInKbps=4096&c1TransportType=0"
        "&c2Enable=1&c2VideoFormatCodecType=MIMIC&c2VideoFormatResolutionWidth=640"
        "&c2VideoFormatResolutionHeight=480&c2VideoFormatFrameRate=15"
        "&c2VideoFormatConstantBitrate=0&c2VideoFormatBitrateInKbps=512&c2TransportType=0";
    // statusCode=0 gives 0, a non-zero statusCode gives -103, and an answer without statusCode
    // gives -102. Each has its own log line.
    const std::tuple<QByteArray, int, const char*> cases[] = {
        {"statusCode=0\n", 0, "Lumeris::channels.cgi update video success\r\n"},
        {"statusCode=3\nstatusString=no\n", -103,
         "Lumeris::channels.cgi update video failure1\r\n"},
        {"done=1\n", -102, "Lumeris::channels.cgi update video failure2\r\n"},
    };
    for (const auto& [answer, result, logLine] : cases) {
        m_server.setAnswer("/cgi-bin/channels.cgi", answer);
        EXPECT_EQ(channels.UpdateChannels(), result) << answer.data();
        const TestHttpServer::Received request = takeRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.uri, "/cgi-bin/channels.cgi");
        EXPECT_EQ(request.user, "admin");
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(takeLog(), QStringList{QString::fromLatin1(logLine)});
    }
}

// A live view channel needs enabled 1, multicast 0 and a codec other than MIMIC. The MIMIC test is
// case-sensitive, so mimic still counts as live, while all-empty fields do not.
TEST_F(SettingObjectsTest, LiveViewChannelRules)
{
    CChannelsSetting channels;
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"1", "0", "H264", true},   {"0", "0", "H264", false}, {"1", "1", "H264", false},
        {"1", "0", "MIMIC", false}, {"1", "0", "mimic", true}, {"", "", "", false},
    };
    for (const auto& [enabled, multicast, codec, live] : cases) {
        CChannelsSetting::Channel& first = channels.channel(1);
        first.enabled = enabled;
        first.multicastEnabled = multicast;
        first.videoCodecType = codec;
        EXPECT_EQ(channels.IsLiveViewChannel(1), live) << enabled << multicast << codec;
    }
    CChannelsSetting::Channel& second = channels.channel(2);
    // In member order: disabled, transport "1", multicast "0", so UseMsnStream has fields to
    // change.
    second = {"0", "H264", "640", "480", "15", "0", "512", "1", "0", "AMR"};
    // UseMsnStream enables channel 2 and sets MIMIC and transport 0, leaving the resolution alone.
    // The MIMIC codec then keeps it from being a live view channel.
    channels.UseMsnStream();
    EXPECT_EQ(second.enabled, "1");
    EXPECT_EQ(second.videoCodecType, "MIMIC");
    EXPECT_EQ(second.transportType, "0");
    EXPECT_EQ(second.resolutionWidth, "640");
    EXPECT_FALSE(channels.IsLiveViewChannel(2));
}

// A get needs enabled, RefreshTime and username; update and weburl may be missing. Text fields are
// cut to their size, but an overly long name fails the whole query.
TEST_F(SettingObjectsTest, DiscoveryQueryNeedsEnabledRefreshTimeAndName)
{
    http::CDiscoverySetting discovery;
    m_server.setAnswer("/cgi-bin/Discovery.cgi",
                       "enabled=1\nRefreshTime=30\nusername=front\nupdate=2\n"
                       "weburl=http://front.example.net/x/y/zz\nonline=1\n");
    ASSERT_EQ(query(discovery), 0);
    EXPECT_EQ(takeRequest().uri, "/cgi-bin/Discovery.cgi?action=get");
    EXPECT_EQ(discovery.enabled(), 1);
    EXPECT_EQ(discovery.update(), 2);
    EXPECT_EQ(discovery.refreshTime(), "30");
    EXPECT_EQ(discovery.discoveryName(), "front");
    EXPECT_EQ(discovery.webUrl(), "http://front.example.net/x/y/zz"); // 31 bytes fit
    EXPECT_EQ(discovery.userName(), QStringLiteral("admin"));

    // Longer values are cut to their fields; a missing "update" keeps the value held.
    m_server.setAnswer("/cgi-bin/Discovery.cgi",
                       "enabled=x\nRefreshTime=60\nusername=" + QByteArray(100, 'n') +
                           "\nweburl=http://front.example.net/x/y/zzz\n");
    ASSERT_EQ(query(discovery), 0);
    // enabled=x reads as 0 rather than failing the query.
    EXPECT_EQ(discovery.enabled(), 0);
    EXPECT_EQ(discovery.update(), 2);
    // A 100-byte name is cut to 63 bytes, yet the 256-byte name below fails with -102.
    EXPECT_EQ(discovery.discoveryName(), QByteArray(63, 'n'));
    // A 32-byte URL is cut to the 31 bytes that fit.
    EXPECT_EQ(discovery.webUrl(), "http://front.example.net/x/y/zz");

    const QByteArray incomplete[] = {
        "RefreshTime=30\nusername=front\n",
        "enabled=1\nusername=front\n",
        "enabled=1\nRefreshTime=30\ncheckname=front\n",
        "enabled=1\nRefreshTime=30\nusername=" + QByteArray(256, 'n') + '\n',
    };
    // Each failed query resets name, refresh time and update, although the last success had set
    // them.
    for (const QByteArray& answer : incomplete) {
        m_server.setAnswer("/cgi-bin/Discovery.cgi", answer);
        EXPECT_EQ(query(discovery), -102) << answer.data();
        EXPECT_EQ(discovery.discoveryName(), QByteArray()) << answer.data();
        EXPECT_EQ(discovery.refreshTime(), QByteArray()) << answer.data();
        EXPECT_EQ(discovery.update(), 0) << answer.data();
    }
}

TEST_F(SettingObjectsTest, DiscoveryQueryTakesACameraWithoutAName)
{
    // A camera that never registered a name answers "username=" with nothing after it.
    http::CDiscoverySetting discovery;
    // The line =username= satisfies the name check with an empty value. usernames= below does not,
    // so a longer key that merely begins with username is not taken.
    m_server.setAnswer("/cgi-bin/Discovery.cgi", "enabled=0\nRefreshTime=60\n=username=\n");
    ASSERT_EQ(query(discovery), 0);
    EXPECT_EQ(discovery.discoveryName(), QByteArray());
    EXPECT_EQ(discovery.refreshTime(), "60");

    // Another key with an empty value does not stand in for the name.
    m_server.setAnswer("/cgi-bin/Discovery.cgi", "enabled=0\nRefreshTime=60\nusernames=\n");
    EXPECT_EQ(query(discovery), -102);
}

// CheckName and ApplyDiscovery post to the connection and login kept from the last Query or
// SetConnection. ApplyDiscovery stores the new name and refresh time only when statusCode is 0.
TEST_F(SettingObjectsTest, DiscoveryCheckAndApplyUseTheRememberedCamera)
{
    http::CDiscoverySetting discovery;
    m_server.setAnswer("/cgi-bin/Discovery.cgi", "enabled=0\nRefreshTime=10\nusername=old\n");
    ASSERT_EQ(query(discovery), 0);
    m_server.clearReceived();

    m_server.setAnswer("/cgi-bin/Discovery.cgi", "check=1\n");
    // An answer without statusCode gives -102 here too, as in the channel update.
    EXPECT_EQ(discovery.CheckName(QStringLiteral("new")), -102);
    TestHttpServer::Received request = takeRequest();
    EXPECT_EQ(request.uri, "/cgi-bin/Discovery.cgi");
    EXPECT_EQ(request.user, "admin");
    EXPECT_EQ(request.body, "action=check&apply=0&username=new");

    m_server.setAnswer("/cgi-bin/Discovery.cgi", "statusCode=1\n");
    // statusCode=1 gives -200 and keeps the old values. statusCode=11 below gives -201, so the two
    // are told apart.
    EXPECT_EQ(discovery.ApplyDiscovery(1, QStringLiteral("taken"), 60), -200);
    EXPECT_EQ(takeRequest().body, "action=set&enabled=1&username=taken&RefreshTime=60");
    EXPECT_EQ(discovery.discoveryName(), "old");
    EXPECT_EQ(discovery.refreshTime(), "10");

    m_server.setAnswer("/cgi-bin/Discovery.cgi", "statusCode=0\n");
    EXPECT_EQ(discovery.ApplyDiscovery(0, QStringLiteral("fresh"), 120), 0);
    EXPECT_EQ(takeRequest().body, "action=set&enabled=0&username=fresh&RefreshTime=120");
    EXPECT_EQ(discovery.discoveryName(), "fresh");
    EXPECT_EQ(discovery.refreshTime(), "120");

    // SetConnection moves the requests to another camera.
    TestHttpServer other;
    other.setAnswer("/cgi-bin/Discovery.cgi", "statusCode=11\n");
    http::CDiscoverySetting fresh;
    // SetConnection sets only scheme, host and port with no login; this other server requires
    // none.
    fresh.SetConnection(QStringLiteral("http"), QStringLiteral("127.0.0.1"), other.port());
    EXPECT_EQ(fresh.CheckName(QStringLiteral("name")), -201);
    ASSERT_EQ(other.received().size(), 1);
    EXPECT_EQ(other.received().first().body, "action=check&apply=0&username=name");
}

// Query on the MSN setting returns -1 without sending a request or remembering the host. Reset
// brings back a default MsnAccount, buddies included.
TEST_F(SettingObjectsTest, MsnQueryDoesNotContactTheCamera)
{
    http::CMSNSetting msn;
    msn.account().account = "cam@example.com";
    // A buddy in the middle of the list, so Reset is seen to clear more than the account name.
    msn.account().buddies[2] = {1, "c@example.com"};
    EXPECT_EQ(query(msn), -1);
    EXPECT_TRUE(m_server.received().isEmpty());
    EXPECT_TRUE(msn.host().isEmpty());
    msn.Reset();
    EXPECT_EQ(msn.account(), http::MsnAccount{});
}
