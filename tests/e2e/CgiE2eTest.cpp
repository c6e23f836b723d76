// The wizard's CGI layer against simulated cameras: the native CGI calls, the channel and
// discovery settings, the mass-deployment posts, the param.cgi interface of a video
// server and the optional pages offered after a configuration. Runs in the PC namespace
// of a lab with adapter pc0 10.9.0.10/24 on "lan"; the fleet is cgi-fleet.json. Camera
// records are built by hand (no search) so that every test talks to its camera at once.
#include "app/controller/WizardController.h"
#include "app/flows/CameraOptionalPageGate.h"
#include "app/startup/ApplicationState.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "camera/BatchSettings.h"
#include "camera/CameraRecord.h"
#include "http/CChannelsSetting.h"
#include "http/CDiscoverySetting.h"
#include "http/CgiTarget.h"
#include "http/CHttpBase.h"
#include "http/MsnAccount.h"
#include "http/NativeCgi.h"
#include "http/ParamCgi.h"
#include "support/CameraBuilder.h"
#include "support/CamsimOutput.h"
#include "support/LogCapture.h"
#include "support/SessionFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

using namespace discovery;
using namespace http;
namespace result = base::result;

namespace {

// Pairs an on/off switch with a port for one web service of a record, so tests can pass services
// as brace pairs such as {false, 80}.
struct Service
{
    bool enabled;
    int port;
};

// A record as a search would have left it: address, services, login and model.
CameraRecord makeCamera(const char* ip, Service httpService, Service httpsService,
                        const char* password = "admin", const char* model = "TRV-8310",
                        const char* user = "admin")
{
    // The builder is returned where a CameraRecord is expected, so it converts to the record here.
    // The user and password both default to admin, and the model defaults to the native-CGI model
    // TRV-8310.
    return testing_support::CameraBuilder()
        .currentIp(QLatin1StringView(ip))
        .http(httpService.port, httpService.enabled)
        .https(httpsService.port, httpsService.enabled)
        .login(QLatin1StringView(user), QLatin1StringView(password))
        .model(QLatin1StringView(model));
}

// The native cameras of the fleet answer HTTP on 8080. A test that starts a record elsewhere
// relies on HttpServiceGet to move the record to this port.
constexpr Service kHttp8080{true, 8080};
constexpr Service kHttpsOn{true, 8443};

// Builds the standard native camera: HTTP 8080, HTTPS 8443, model TRV-8310. Only the address and
// the login vary between cameras. The password comes before the user in the argument list.
CameraRecord nativeCamera(const char* ip, const char* password = "admin",
                          const char* user = "admin")
{
    return makeCamera(ip, kHttp8080, kHttpsOn, password, "TRV-8310", user);
}

const char* const kAlpha = "10.9.0.21";
const char* const kDigest = "10.9.0.22";
const char* const kSecure = "10.9.0.23";
// This camera answers 404 for some native CGIs and 500 for others, yet upnp.cgi still answers. Its
// Discovery.cgi reads, but discovery names cannot be checked or registered through it.
const char* const kBroken = "10.9.0.24";
const char* const kMover = "10.9.0.25";
const char* const kChan = "10.9.0.26";
// Several tests change this camera (MSN account, posted settings, administrator password). It has
// no discovery name. MassDeploymentPostsChangeTheCamera restores the admin login the other tests
// build with.
const char* const kBatch = "10.9.0.27";
const char* const kNotify = "10.9.0.28"; // offers MSN only; msn.cgi and Discovery.cgi answer
const char* const kNoMsn = "10.9.0.29";  // offers MSN only; msn.cgi and Discovery.cgi are missing
// A param.cgi video server on HTTP 8081 with no native CGIs.
const char* const kServer = "10.9.0.50";

// The answer of a GET, for checks of what a call changed.
QString answerOf(const CgiTarget& target, const char* program, const QString& query)
{
    // GETs through RunCgiRequest with the target's login. A failure is only an EXPECT, so the
    // caller still receives the possibly empty response and its own contains check fails as well.
    QString response;
    EXPECT_EQ(
        RunCgiRequest(target.url(program, query), nullptr, target.user, target.password, response),
        0)
        << program;
    return response;
}

using Call = std::function<int(CameraRecord&)>;

// The name labels failures and is also looked up in the set of changing calls, so it must match
// those strings exactly.
struct NamedCall
{
    const char* name;
    Call call;
};

// Every native call of a single camera; the set calls write back what a get read, or
// values the camera accepts.
std::vector<NamedCall> nativeCalls()
{
    // Builds a fresh vector on each call. Each lambda receives its own newly built record, so a
    // call that rewrites the record, such as HttpServiceGet, cannot affect the next one.
    return {
        {"BasicNetworkGet", [](CameraRecord& c) { return BasicNetworkGet(c); }},
        {"BasicNetworkSet", // a block the camera refuses (statusCode 3): nothing moves
         [](CameraRecord& c) {
             NetworkBlock unusable;
             unusable.addressType = NetworkBlock::kAddressTypeStatic;
             unusable.ipAddress.assign(c.ipAddress().toLatin1());
             unusable.subnetMask.assign("255.0.255.0");
             return BasicNetworkSet(c, unusable);
         }},
        {"HttpServiceGet", [](CameraRecord& c) { return HttpServiceGet(c); }},
        {"FeatureListGet",
         [](CameraRecord& c) {
             // Only the result code matters here. The pages value is seeded so that a read that
             // does not touch it still leaves a visible value.
             quint32 pages = 99;
             return FeatureListGet(c, pages);
         }},
        {"SystemProbe", [](CameraRecord& c) { return SystemProbe(CgiTarget::of(c)); }},
        {"DiscoveryCheck",
         [](CameraRecord& c) {
             // A name that no camera holds, so for an administrator the check returns 0 and only
             // the login decides the outcome.
             return DiscoveryCheck(CgiTarget::of(c), QStringLiteral("Free-Name"));
         }},
        {"DiscoverySet",
         [](CameraRecord& c) { return DiscoverySet(CgiTarget::of(c), 0, QString(), 10); }},
        {"MsnGet",
         [](CameraRecord& c) {
             MsnAccount account;
             return MsnGet(c, account);
         }},
        {"MsnSet", // writes back what the camera holds
         [](CameraRecord& c) {
             MsnAccount account;
             // Reads first so the set sends back unchanged values. A failed read returns its own
             // code, so a wrong password yields -301 from the get, while a viewer's read succeeds
             // and the refusal comes from MsnSet.
             if (const int r = MsnGet(c, account))
                 return r;
             return MsnSet(c, account);
         }},
        {"PostCgi",
         [](CameraRecord& c) {
             QString answer;
             // A change to the camera, which is why PostCgi is in the set of changing calls and a
             // viewer is refused.
             return PostCgi(CgiTarget::of(c), "upnp.cgi", QStringLiteral("action=set&enabled=1"),
                            answer);
         }},
    };
}

// m_argc is declared before the application, so it is initialized first and lives as long as the
// QCoreApplication that receives it by reference. Each test gets a fresh application and log
// capture.
class CgiE2eTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
};

// The wizard's frame in Professional mode with the gate of the optional pages, choosing
// cameras of the lab.
class OptionalPagesE2eTest : public CgiE2eTest
{
protected:
    // Sets Professional mode and installs the gate before any camera is selected. Every page the
    // controller requests is appended to m_shown, so a test sees exactly which pages were asked
    // for, in order.
    OptionalPagesE2eTest()
    {
        m_fixture.state->setWizardMode(app::WizardMode::Professional);
        // m_gate is declared after m_fixture, so the controller it is built on already exists.
        // Both live for the whole test, so the pointer stays valid.
        m_fixture.controller.setOptionalPageGate(&m_gate);
        QObject::connect(&m_fixture.controller, &app::WizardController::pageRequested,
                         [this](app::PageId page) { m_shown.append(page); });
    }

    // Lists the camera as a search would and makes it the selected one.
    void select(const char* mac, const char* ip)
    {
        // The camera list is keyed by MAC: selectCamera takes the MAC string that insertOrUpdate
        // stored with the record. The gate's reads happen on this selection.
        CameraRecord camera = nativeCamera(ip);
        camera.header.macAddress.assignTerminated(mac);
        m_fixture.controller.cameras().insertOrUpdate(camera);
        m_fixture.controller.selectCamera(QString::fromLatin1(mac));
    }

    testing_support::ControllerFixture m_fixture;
    app::CameraOptionalPageGate m_gate{m_fixture.controller};
    // Cleared per case by the tests that loop, so each check sees only the pages of one
    // continuation.
    QList<app::PageId> m_shown;
};

} // namespace

TEST_F(CgiE2eTest, ReadCallsFillTheRecord)
{
    // The record starts on HTTPS: http.cgi reports HTTP on 8080, and the record moves to it.
    const qsizetype logged = testing_support::authenticatedRequests("alpha").size();
    // HTTP starts off, so the first request (http.cgi) goes over HTTPS on 8443. The later calls
    // then show whether the record followed the camera's answer.
    CameraRecord alpha = makeCamera(kAlpha, {false, 80}, kHttpsOn);
    // HttpServiceGet overwrites the record's HTTP switch and port with what the camera reports.
    // CgiTarget::of then chooses HTTP, because the service is on.
    ASSERT_EQ(HttpServiceGet(alpha), 0);
    EXPECT_TRUE(alpha.http.isEnabled());
    EXPECT_EQ(alpha.http.port, 8080);
    EXPECT_EQ(CgiTarget::of(alpha).scheme, QStringLiteral("http"));
    EXPECT_EQ(CgiTarget::of(alpha).port, 8080);

    // Fills the record's network block from basicNetwork.cgi. An empty second DNS stays empty.
    ASSERT_EQ(BasicNetworkGet(alpha), 0);
    EXPECT_EQ(alpha.network.addressType, NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(alpha.network.ipAddress.text(), QStringLiteral("10.9.0.21"));
    EXPECT_EQ(alpha.network.subnetMask.text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(alpha.network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(alpha.network.dns1.text(), QStringLiteral("10.9.0.2"));
    EXPECT_TRUE(alpha.network.dns2.isEmpty());

    EXPECT_EQ(SystemProbe(CgiTarget::of(alpha)), 0);

    // Buddies are indexed slots. A disabled slot reads as {0, ""}, and later slots still read
    // after an empty one.
    MsnAccount account;
    ASSERT_EQ(MsnGet(alpha, account), 0);
    EXPECT_EQ(account.account, QByteArray("alpha@example.invalid"));
    EXPECT_EQ(account.password, QByteArray("msn-secret"));
    EXPECT_EQ(account.friendlyName, QByteArray("Alpha cam"));
    EXPECT_EQ(account.buddies[0], (MsnAccount::Buddy{1, "first@example.invalid"}));
    EXPECT_EQ(account.buddies[1], (MsnAccount::Buddy{0, ""}));
    EXPECT_EQ(account.buddies[4], (MsnAccount::Buddy{1, "fifth@example.invalid"}));

    // The two HTTP requests after http.cgi went to the reported service.
    const QList<QJsonObject> lines = testing_support::authenticatedRequests("alpha").mid(logged);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.first().value(QStringLiteral("protocol")).toString(), QStringLiteral("https"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].value(QStringLiteral("protocol")).toString(), QStringLiteral("http"));
}

TEST_F(CgiE2eTest, FeatureListGivesTheOfferedPages)
{
    // pages is a bit mask of optional-page flags, so a camera offering both features gives the OR
    // of the two flags.
    const struct
    {
        const char* ip;
        quint32 pages;
    } cases[] = {
        {kAlpha, kOptionalPageDiscovery | kOptionalPageMsn}, // both features offered
        {kDigest, kOptionalPageDiscovery},                   // MSNSetting off
    };
    for (const auto& c : cases) {
        // Reset for each case, so a value left by the previous camera cannot make a case pass.
        quint32 pages = 0;
        EXPECT_EQ(FeatureListGet(nativeCamera(c.ip), pages), 0) << c.ip;
        EXPECT_EQ(pages, c.pages) << c.ip;
    }
}

TEST_F(CgiE2eTest, LoginOutcomesOfEveryNativeCall)
{
    // Basic and digest cameras alike: a wrong password is -301 on every call, before the
    // values are looked at; a viewer may read, but a call that changes the camera (or the
    // discovery check) is refused with 403 (-1).
    const std::set<std::string> changing{"BasicNetworkSet", "DiscoveryCheck", "DiscoverySet",
                                         "MsnSet", "PostCgi"};
    // Each case runs every native call with one login. readExpected applies to calls outside the
    // changing set, changeExpected to those inside it.
    const struct
    {
        const char* ip;
        const char* user;
        const char* password;
        int readExpected;
        int changeExpected; // BasicNetworkSet is refused by the camera for an administrator
    } cases[] = {
        {kAlpha, "admin", "admin", 0, 0},
        {kAlpha, "admin", "wrong", result::kWrongUserId, result::kWrongUserId},
        {kAlpha, "viewer", "view-only", 0, result::kPending},
        {kDigest, "admin", "admin", 0, 0},
        {kDigest, "admin", "wrong", result::kWrongUserId, result::kWrongUserId},
        {kDigest, "nobody", "admin", result::kWrongUserId, result::kWrongUserId},
        {kDigest, "viewer", "view-only", 0, result::kPending},
    };
    // Seven logins times ten calls gives seventy checks. The record is rebuilt for every call, so
    // an earlier call cannot have moved its port or login.
    for (const auto& c : cases) {
        for (const NamedCall& named : nativeCalls()) {
            CameraRecord camera = nativeCamera(c.ip, c.password, c.user);
            // For example, kDigest with viewer/view-only gives 0 for MsnGet but kPending for
            // MsnSet, because only MsnSet is in the changing set.
            int expected = changing.count(named.name) ? c.changeExpected : c.readExpected;
            // Only an accepted login reaches the camera's own check of the block. So {kAlpha,
            // admin, admin} turns the 0 for BasicNetworkSet into kPending, while a wrong password
            // keeps -301 and a viewer keeps the 403 result.
            if (std::string(named.name) == "BasicNetworkSet" && expected == 0)
                expected = result::kPending; // statusCode 3: invalid network setting
            EXPECT_EQ(named.call(camera), expected)
                << named.name << " " << c.ip << " " << c.user << "/" << c.password;
        }
    }
    // The administrator's refused address block left the cameras where they were.
    EXPECT_EQ(SystemProbe(CgiTarget::of(nativeCamera(kAlpha))), 0);
    EXPECT_EQ(SystemProbe(CgiTarget::of(nativeCamera(kDigest))), 0);
}

TEST_F(CgiE2eTest, HttpStatusesBecomeResultCodes)
{
    // 404 from faults.cgiErrors -> -101; 500 -> -1; a video server has no native CGIs (404).
    const struct
    {
        const char* name;
        const char* ip;
        Call call;
        int expected;
    } cases[] = {
        {"featureList 404", kBroken,
         [](CameraRecord& c) {
             // Seeded with a nonzero value to show that a failed feature read clears the mask to 0
             // rather than leaving it.
             quint32 pages = 7;
             const int r = FeatureListGet(c, pages);
             EXPECT_EQ(pages, 0u);
             return r;
         },
         result::kCgiFileMissing},
        {"msn 404", kBroken,
         [](CameraRecord& c) {
             MsnAccount account;
             return MsnGet(c, account);
         },
         result::kCgiFileMissing},
        {"system 404", kBroken, [](CameraRecord& c) { return SystemProbe(CgiTarget::of(c)); },
         result::kCgiFileMissing},
        {"msn set 404", kBroken, [](CameraRecord& c) { return MsnSet(c, MsnAccount{}); },
         result::kCgiFileMissing},
        {"basicNetwork get 500", kBroken,
         [](CameraRecord& c) {
             const int r = BasicNetworkGet(c);
             // After a 500 the address type is unknown, so nothing from the failed answer is taken
             // into the block.
             EXPECT_EQ(c.network.addressType, NetworkBlock::kAddressTypeUnknown);
             return r;
         },
         result::kPending},
        {"basicNetwork set 500", kBroken,
         [](CameraRecord& c) {
             NetworkBlock dhcp;
             dhcp.addressType = NetworkBlock::kAddressTypeDhcp;
             return BasicNetworkSet(c, dhcp);
         },
         result::kPending},
        {"http 500", kBroken,
         [](CameraRecord& c) {
             const int r = HttpServiceGet(c);
             EXPECT_EQ(c.http.port, 8080); // left as it was
             return r;
         },
         result::kPending},
        {"channels 500", kBroken,
         [](CameraRecord& c) {
             CChannelsSetting channels;
             // Channel queries take scheme, host and port from the record, and the login
             // separately.
             return channels.Query(c.cgiScheme(), c.ipAddress(), c.cgiPort(),
                                   QStringLiteral("admin"), QStringLiteral("admin"));
         },
         result::kPending},
        {"native CGI of a video server", kServer,
         [](CameraRecord& c) { return SystemProbe(CgiTarget::of(c)); }, result::kCgiFileMissing},
    };
    for (const auto& c : cases) {
        // The video server needs its own record: HTTP on 8081, HTTPS off, model KTR-500C. Every
        // other case runs against the standard native record.
        CameraRecord camera =
            std::string(c.ip) == kServer
                ? makeCamera(kServer, {true, 8081}, {false, 443}, "admin", "KTR-500C")
                : nativeCamera(c.ip);
        EXPECT_EQ(c.call(camera), c.expected) << c.name;
    }
    // The broken camera is still up: its other CGIs answer.
    EXPECT_TRUE(
        answerOf(CgiTarget::of(nativeCamera(kBroken)), "upnp.cgi", QStringLiteral("action=get"))
            .contains(QStringLiteral("enabled=")));
}

TEST_F(CgiE2eTest, HttpOffSwitchesTheRecordToHttps)
{
    // HTTP is off on this camera: nothing listens on 8080.
    EXPECT_EQ(SystemProbe(CgiTarget::of(makeCamera(kSecure, kHttp8080, {true, 9443}))),
              result::kPending);

    // The count before the calls isolates the requests of this test in the shared log.
    const qsizetype logged = testing_support::authenticatedRequests("secure").size();
    // The record claims HTTP is off on 8080 while HTTPS runs on 9443. After HttpServiceGet, the
    // port is the camera's reported 80, not the record's old 8080.
    CameraRecord secure = makeCamera(kSecure, {false, 8080}, {true, 9443});
    ASSERT_EQ(HttpServiceGet(secure), 0);
    EXPECT_FALSE(secure.http.isEnabled());
    EXPECT_EQ(secure.http.port, 80);
    // With HTTP off, CgiTarget::of chooses HTTPS and its port.
    const CgiTarget target = CgiTarget::of(secure);
    EXPECT_EQ(target.scheme, QStringLiteral("https"));
    EXPECT_EQ(target.port, 9443);

    // The following call goes over HTTPS (self-signed certificate) and succeeds.
    ASSERT_EQ(BasicNetworkGet(secure), 0);
    EXPECT_EQ(secure.network.ipAddress.text(), QStringLiteral("10.9.0.23"));
    const QList<QJsonObject> lines = testing_support::authenticatedRequests("secure").mid(logged);
    // Two requests, http.cgi then basicNetwork.cgi, both over HTTPS with status 200. The second is
    // identified by its URL.
    ASSERT_EQ(lines.size(), 2);
    for (const QJsonObject& line : lines) {
        EXPECT_EQ(line.value(QStringLiteral("protocol")).toString(), QStringLiteral("https"));
        EXPECT_EQ(line.value(QStringLiteral("status")).toInt(), 200);
    }
    EXPECT_TRUE(lines[1]
                    .value(QStringLiteral("url"))
                    .toString()
                    .contains(QStringLiteral("basicNetwork.cgi")));
}

TEST_F(CgiE2eTest, StaticAddressSetMovesTheCamera)
{
    CameraRecord mover = nativeCamera(kMover);

    // A block the camera cannot use is refused, and the camera stays.
    NetworkBlock bad;
    bad.addressType = NetworkBlock::kAddressTypeStatic;
    bad.ipAddress.assign("10.9.0.75");
    bad.subnetMask.assign("255.0.255.0");
    // The camera refuses the non-contiguous mask with the same kPending that a 500 gives.
    EXPECT_EQ(BasicNetworkSet(mover, bad), result::kPending);

    NetworkBlock settings;
    settings.addressType = NetworkBlock::kAddressTypeStatic;
    settings.ipAddress.assign("10.9.0.75");
    settings.subnetMask.assign("255.255.255.0");
    settings.gateway.assign("10.9.0.1");
    settings.dns1.assign("10.9.0.2");
    ASSERT_EQ(BasicNetworkSet(mover, settings), 0);

    // Lets the event loop run before the camera is reached at its new address.
    base::PumpMessages(1500);
    mover.currentIpAddress = QStringLiteral("10.9.0.75");
    ASSERT_EQ(BasicNetworkGet(mover), 0);
    EXPECT_EQ(mover.network.addressType, NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(mover.network.ipAddress.text(), QStringLiteral("10.9.0.75"));
    EXPECT_EQ(mover.network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(mover.network.dns1.text(), QStringLiteral("10.9.0.2"));
    // Reads the simulator's stored state, which confirms the move on the camera's side and not
    // only in its answer.
    EXPECT_EQ(testing_support::camsimState("mover")
                  .value(QStringLiteral("address"))
                  .toObject()
                  .value(QStringLiteral("ip"))
                  .toString(),
              QStringLiteral("10.9.0.75"));
}

TEST_F(CgiE2eTest, ChannelsRoundTrip)
{
    // Channels are numbered from 1. channel(1) and channel(2) are the two streams that
    // channels.cgi reports.
    const CameraRecord chan = nativeCamera(kChan);
    CChannelsSetting channels;
    ASSERT_EQ(channels.Query(chan.cgiScheme(), chan.ipAddress(), chan.cgiPort(),
                             QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    EXPECT_EQ(channels.channel(1).videoCodecType, QByteArray("H264"));
    EXPECT_EQ(channels.channel(1).resolutionWidth, QByteArray("1920"));
    EXPECT_EQ(channels.channel(1).resolutionHeight, QByteArray("1080"));
    EXPECT_EQ(channels.channel(1).frameRate, QByteArray("30"));
    EXPECT_EQ(channels.channel(1).bitrateInKbps, QByteArray("4096"));
    EXPECT_EQ(channels.channel(2).videoCodecType, QByteArray("MJPEG"));
    EXPECT_EQ(channels.channel(2).resolutionWidth, QByteArray("640"));
    EXPECT_EQ(channels.channel(1).audioCodecType, QByteArray("G711"));
    // The object remembers the port it queried. UpdateChannels later posts to that same
    // connection.
    EXPECT_EQ(channels.port(), 8080);

    // A refused update changes nothing.
    const CChannelsSetting::Channel before = channels.channel(1);
    channels.channel(1).resolutionWidth = "1000";
    // The camera refuses a width of 1000 with kParameterWrong, and the camera's channels stay as
    // they were.
    EXPECT_EQ(channels.UpdateChannels(), result::kParameterWrong);
    channels.channel(1) = before;

    channels.channel(1).resolutionWidth = "1280";
    channels.channel(1).resolutionHeight = "720";
    channels.channel(1).frameRate = "15";
    channels.channel(1).bitrateInKbps = "2048";
    channels.channel(2).frameRate = "10";
    ASSERT_EQ(channels.UpdateChannels(), 0);

    // A separate object reads back, so the check does not depend on values cached by the object
    // that updated.
    CChannelsSetting readBack;
    ASSERT_EQ(readBack.Query(QStringLiteral("http"), QString::fromLatin1(kChan), 8080,
                             QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    // Whole channels are compared, so every field the update sent, not only the four changed ones,
    // must come back the same.
    EXPECT_EQ(readBack.channel(1), channels.channel(1));
    EXPECT_EQ(readBack.channel(2), channels.channel(2));
    EXPECT_EQ(readBack.channel(1).resolutionWidth, QByteArray("1280"));
    EXPECT_EQ(readBack.channel(2).frameRate, QByteArray("10"));
}

TEST_F(CgiE2eTest, DiscoveryNameCheckAndRegistration)
{
    CDiscoverySetting discovery;
    ASSERT_EQ(discovery.Query(QStringLiteral("http"), QString::fromLatin1(kChan), 8080,
                              QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    // Starts disabled with the name Old-Name. Both values are strings as the camera sent them,
    // except enabled.
    EXPECT_EQ(discovery.enabled(), 0);
    EXPECT_EQ(discovery.refreshTime(), QByteArray("30"));
    EXPECT_EQ(discovery.discoveryName(), QByteArray("Old-Name"));
    EXPECT_EQ(discovery.port(), 8080);

    // A taken name is refused differently by the two calls: the check reports kParameterWrong,
    // while the registration reports kDomainNameInUse. A malformed name gets kParameterWrong from
    // both.
    const struct
    {
        const char* name;
        int check;
        int apply;
    } cases[] = {
        {"TakenName", result::kParameterWrong, result::kDomainNameInUse},
        {"takenname", result::kParameterWrong, result::kDomainNameInUse}, // case-insensitive
        {"-bad-", result::kParameterWrong, result::kParameterWrong},      // not a name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(discovery.CheckName(QString::fromLatin1(c.name)), c.check) << c.name;
        EXPECT_EQ(discovery.ApplyDiscovery(1, QString::fromLatin1(c.name), 60), c.apply) << c.name;
        // A refused check or registration leaves the object's cached name untouched.
        EXPECT_EQ(discovery.discoveryName(), QByteArray("Old-Name")) << c.name;
    }

    EXPECT_EQ(discovery.CheckName(QStringLiteral("Front-Door")), 0);
    ASSERT_EQ(discovery.ApplyDiscovery(1, QStringLiteral("Front-Door"), 60), 0);
    // A successful ApplyDiscovery updates the object's own name and refresh time, without another
    // Query.
    EXPECT_EQ(discovery.discoveryName(), QByteArray("Front-Door"));
    EXPECT_EQ(discovery.refreshTime(), QByteArray("60"));

    // A fresh read confirms that the camera stored the registration, including enabled=1.
    CDiscoverySetting readBack;
    ASSERT_EQ(readBack.Query(QStringLiteral("http"), QString::fromLatin1(kChan), 8080,
                             QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    EXPECT_EQ(readBack.enabled(), 1);
    EXPECT_EQ(readBack.discoveryName(), QByteArray("Front-Door"));
    EXPECT_EQ(readBack.refreshTime(), QByteArray("60"));
}

TEST_F(CgiE2eTest, DiscoveryQueryTakesACameraWithoutAName)
{
    // A camera without a discovery name answers "username=" with nothing after it: it has
    // an empty name, and its page can register a first one.
    CDiscoverySetting discovery;
    ASSERT_EQ(discovery.Query(QStringLiteral("http"), QString::fromLatin1(kChan), 8080,
                              QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    // The same object is reused across cameras. A non-empty name here shows that the next Query
    // must clear it rather than keep it.
    EXPECT_FALSE(discovery.discoveryName().isEmpty());
    ASSERT_EQ(discovery.Query(QStringLiteral("http"), QString::fromLatin1(kBatch), 8080,
                              QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    EXPECT_TRUE(discovery.discoveryName().isEmpty());
    EXPECT_EQ(discovery.refreshTime(), QByteArray("10"));
    // The wrong password fails the read with -301, which also clears what the earlier successful
    // Query stored.
    EXPECT_EQ(discovery.Query(QStringLiteral("http"), QString::fromLatin1(kChan), 8080,
                              QStringLiteral("admin"), QStringLiteral("wrong")),
              result::kWrongUserId);
    EXPECT_TRUE(discovery.discoveryName().isEmpty()) << "a failed read resets the object";
}

TEST_F(CgiE2eTest, DiscoveryOnACameraThatCannotBeReached)
{
    CDiscoverySetting discovery;
    // Query succeeds on the broken camera because its Discovery.cgi answers. Only the name check
    // and the registration fail.
    ASSERT_EQ(discovery.Query(QStringLiteral("http"), QString::fromLatin1(kBroken), 8080,
                              QStringLiteral("admin"), QStringLiteral("admin")),
              0);
    EXPECT_EQ(discovery.CheckName(QStringLiteral("Far-Away")), result::kUnreachableFromOtherPcs);
    EXPECT_EQ(discovery.ApplyDiscovery(1, QStringLiteral("Far-Away"), 60),
              result::kUnreachableFromOtherPcs);
    // The failed registration keeps the name read from the camera.
    EXPECT_EQ(discovery.discoveryName(), QByteArray("Broken-Cam"));
    // Switching off needs no service.
    EXPECT_EQ(discovery.ApplyDiscovery(0, QString(), 10), 0);

    // SetConnection moves the checks to another camera, with the remembered login.
    discovery.SetConnection(QStringLiteral("https"), QString::fromLatin1(kChan), 8443);
    EXPECT_EQ(discovery.CheckName(QStringLiteral("Far-Away")), 0);
}

TEST_F(CgiE2eTest, MsnSetThenGet)
{
    const CameraRecord batch = nativeCamera(kBatch);
    MsnAccount account;
    account.account = "owner@example.invalid";
    account.password = "pa55";
    account.friendlyName = "Yard";
    // Only buddy slot 2 is filled. readBack is compared whole, so the other slots must come back
    // as the default empty entries.
    account.buddies[2] = {1, "third@example.invalid"};
    ASSERT_EQ(MsnSet(batch, account), 0);
    MsnAccount readBack;
    ASSERT_EQ(MsnGet(batch, readBack), 0);
    EXPECT_EQ(readBack, account);
}

TEST_F(CgiE2eTest, MassDeploymentPostsChangeTheCamera)
{
    const CgiTarget target = CgiTarget::of(nativeCamera(kBatch));
    QString answer;

    // UpnpNameBody renames the camera, and the new name shows as cameraName in system.cgi.
    ASSERT_EQ(PostCgi(target, "upnp.cgi", UpnpNameBody(QStringLiteral("Gate")), answer), 0);
    EXPECT_EQ(answer, QStringLiteral("statusCode=0\n"));
    EXPECT_TRUE(answerOf(target, "system.cgi", QStringLiteral("action=get"))
                    .contains(QStringLiteral("cameraName=Gate\n")));

    BatchSettings batch;
    batch.displayTimestamp = QStringLiteral("1");
    batch.timestampPosition = QStringLiteral("Left-Bottom");
    batch.displayText = QStringLiteral("Yard");
    batch.textPosition = QStringLiteral("Left-Top");
    ASSERT_EQ(PostCgi(target, "camera.cgi", CameraOverlayBody(batch), answer), 0);
    EXPECT_EQ(answer, QStringLiteral("statusCode=0\n"));
    // The overlay is checked in the simulator's stored settings, by their dotted key names. The
    // whole object is printed on failure.
    const QJsonObject settings =
        testing_support::camsimState("batch").value(QStringLiteral("cameraSettings")).toObject();
    EXPECT_EQ(settings.value(QStringLiteral("videoOverlay.displayString")).toVariant().toString(),
              QStringLiteral("Yard"))
        << QJsonDocument(settings).toJson().toStdString();
    EXPECT_EQ(settings.value(QStringLiteral("videoOverlay.osdWindow2.YPos")).toVariant().toString(),
              QStringLiteral("1"));

    BatchSettings streams;
    // stream1 maps to channel 1, so channel 2 must keep its defaults.
    BatchSettings::Stream& stream = streams.stream1;
    stream.videoCodec = QStringLiteral("MJPEG");
    stream.width = 800;
    stream.height = 600;
    stream.frameRate = QStringLiteral("12");
    stream.rateMode = QStringLiteral("0");
    stream.quality = QStringLiteral("5"); // sent as 50
    stream.transport = QStringLiteral("1");
    stream.audioEnable = QStringLiteral("0");
    ASSERT_EQ(PostCgi(target, "channels.cgi", ChannelsMassUpdateBody(streams), answer), 0);
    EXPECT_EQ(answer, QStringLiteral("statusCode=0\n"));
    CChannelsSetting channels;
    // The channel read uses the target's own fields, so it goes where the posts went.
    ASSERT_EQ(channels.Query(target.scheme, target.host, target.port, target.user, target.password),
              0);
    EXPECT_EQ(channels.channel(1).videoCodecType, QByteArray("MJPEG"));
    EXPECT_EQ(channels.channel(1).resolutionWidth, QByteArray("800"));
    EXPECT_EQ(channels.channel(1).resolutionHeight, QByteArray("600"));
    EXPECT_EQ(channels.channel(1).frameRate, QByteArray("12"));
    EXPECT_EQ(channels.channel(1).transportType, QByteArray("1"));
    EXPECT_EQ(channels.channel(2).videoCodecType, QByteArray("MJPEG")); // the default, untouched
    EXPECT_EQ(channels.channel(2).resolutionWidth, QByteArray("640"));

    // Last: the new administrator password counts from the next request on.
    ASSERT_EQ(PostCgi(target, "users.cgi",
                      UsersUpdateBody(QStringLiteral("admin"), QStringLiteral("n3w-pass")), answer),
              0);
    EXPECT_EQ(answer, QStringLiteral("statusCode=0\n"));
    // The target still carries the old password. From the request after users.cgi it fails with
    // -301.
    EXPECT_EQ(SystemProbe(target), result::kWrongUserId);
    const CgiTarget renewed = CgiTarget::of(nativeCamera(kBatch, "n3w-pass"));
    EXPECT_EQ(SystemProbe(renewed), 0);

    // Back to the fleet's password for the other tests of this camera.
    ASSERT_EQ(PostCgi(renewed, "users.cgi",
                      UsersUpdateBody(QStringLiteral("admin"), QStringLiteral("admin")), answer),
              0);
    EXPECT_EQ(SystemProbe(target), 0);
}

TEST_F(CgiE2eTest, VideoServerPropertiesFromParamCgi)
{
    // The login starts empty, so the test can see that ReadParamProperties writes it into the
    // record only after a login succeeds.
    CameraRecord server = makeCamera(kServer, {true, 8081}, {false, 443}, "", "KTR-500C", "");
    // The param.cgi path is chosen from the model name alone.
    ASSERT_TRUE(IsParamCgiDevice(server.modelName()));

    // A refused login leaves the record alone.
    EXPECT_EQ(ReadParamProperties(server, QStringLiteral("admin"), QStringLiteral("wrong")),
              result::kWrongUserId);
    EXPECT_TRUE(server.credentials.userName.isEmpty());
    EXPECT_TRUE(server.firmwareVersion().isEmpty());

    // On success the record gets the login used, the firmware version, the network block, both
    // ports and stream1.
    ASSERT_EQ(ReadParamProperties(server, QStringLiteral("admin"), QStringLiteral("admin")), 0);
    EXPECT_EQ(server.credentials.userName.text(), QStringLiteral("admin"));
    EXPECT_EQ(server.credentials.password.text(), QStringLiteral("admin"));
    EXPECT_EQ(server.firmwareVersion(), QStringLiteral("2.1.7"));

    EXPECT_EQ(server.network.addressType, NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(server.network.ipAddress.text(), QStringLiteral("10.9.0.50"));
    EXPECT_EQ(server.network.subnetMask.text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(server.network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(server.network.dns1.text(), QStringLiteral("10.9.0.2"));
    EXPECT_EQ(server.network.dns2.text(), QStringLiteral("10.9.0.3"));
    EXPECT_EQ(server.http.port, 8081);
    EXPECT_EQ(server.https.port, 443);

    // Stream values come from param.cgi lists: the first format and the first resolution are
    // chosen.
    const BatchSettings::Stream& stream = server.batch.stream1;
    EXPECT_EQ(stream.videoCodec, QStringLiteral("MJPEG")); // first of the format list
    EXPECT_EQ(stream.width, 640);                          // "vga" first
    EXPECT_EQ(stream.height, 480);
    EXPECT_EQ(stream.frameRate, QStringLiteral("12")); // the MJPEG rate
    EXPECT_EQ(stream.bitRate, QStringLiteral("2048"));
    EXPECT_EQ(stream.audioEnable, QStringLiteral("1"));
    EXPECT_EQ(stream.audioCodec, QStringLiteral("G711"));
    EXPECT_EQ(stream.transport, QStringLiteral("0"));
    EXPECT_EQ(stream.rateMode, QStringLiteral("0"));
    EXPECT_EQ(stream.quality, QStringLiteral("6"));
}

TEST_F(CgiE2eTest, ParamCredentialsProbeAndRequests)
{
    const struct
    {
        const char* user;
        const char* password;
        int expected;
    } cases[] = {
        {"admin", "admin", 0},
        {"admin", "wrong", result::kWrongUserId},
        {"nobody", "admin", result::kWrongUserId},
    };
    for (const auto& c : cases) {
        // The aggregate order is scheme, host, port, user, password.
        const CgiTarget target{QStringLiteral("http"), QString::fromLatin1(kServer), 8081,
                               QString::fromLatin1(c.user), QString::fromLatin1(c.password)};
        // Both the probe and pwdgrp requests turn a refused login into -301. An unknown user and a
        // wrong password are treated the same.
        EXPECT_EQ(ParamCredentialsProbe(target), c.expected) << c.user << "/" << c.password;
        EXPECT_EQ(PwdgrpRequest(target, QStringLiteral("action=get")), c.expected) << c.user;
    }

    // An update through ParamRequest renames the device; the list shows it.
    const CgiTarget admin{QStringLiteral("http"), QString::fromLatin1(kServer), 8081,
                          QStringLiteral("admin"), QStringLiteral("admin")};
    // ParamUpnpNetworkQuery builds the update query for the UPnP friendly name. The list request
    // afterwards reads the value from the device itself.
    ASSERT_EQ(ParamRequest(admin, ParamUpnpNetworkQuery(QStringLiteral("Server-Room"))), 0);
    EXPECT_TRUE(answerOf(admin, "admin/param.cgi",
                         QStringLiteral("action=list&group=Network.UPnP.FriendlyName"))
                    .contains(QStringLiteral("root.Network.UPnP.FriendlyName=Server-Room\n")));
}

TEST_F(OptionalPagesE2eTest, PageAfterConfigurationFollowsOfferedAndReadableSettings)
{
    const struct
    {
        const char* mac;
        const char* ip;
        app::PageId expected;
    } cases[] = {
        {"00:1A:2B:3C:5E:08", kNotify, app::PageId::MsnSetting},      // msn.cgi answers
        {"00:1A:2B:3C:5E:0A", kNoMsn, app::PageId::Congratulation},   // msn.cgi is missing
        {"00:1A:2B:3C:5E:06", kChan, app::PageId::InternetDiscovery}, // offered first
    };
    for (const auto& c : cases) {
        m_shown.clear();
        select(c.mac, c.ip);
        // Search is the page to return to. readStreamSettingsAndFeatures supplies what the camera
        // offers, and exactly one page should be requested.
        m_fixture.controller.continueAfterConfiguration(
            app::PageId::Search, m_fixture.controller.readStreamSettingsAndFeatures());
        // kChan offers both pages. The first offered page wins, so Discovery is shown before MSN.
        EXPECT_EQ(m_shown, QList<app::PageId>{c.expected}) << c.ip;
        // Whichever optional page is shown, its back page is the one passed to
        // continueAfterConfiguration.
        EXPECT_EQ(m_gate.backPage(c.expected), app::PageId::Search) << c.ip;
    }
}

TEST_F(OptionalPagesE2eTest, GateKeepsWhatItReadForThePages)
{
    // The gate reads MSN and discovery settings when the camera is selected, before any
    // continuation.
    select("00:1A:2B:3C:5E:08", kNotify);
    ASSERT_TRUE(m_gate.isAvailable(app::PageId::MsnSetting));
    const MsnAccount& account = m_gate.msnSettings().account();
    EXPECT_EQ(account.account, QByteArray("porch@example.invalid"));
    EXPECT_EQ(account.password, QByteArray("p0rch"));
    EXPECT_EQ(account.friendlyName, QByteArray("Porch"));
    EXPECT_EQ(account.buddies[0], (MsnAccount::Buddy{1, "owner@example.invalid"}));
    EXPECT_EQ(account.buddies[1], (MsnAccount::Buddy{0, ""}));
    ASSERT_TRUE(m_gate.isAvailable(app::PageId::InternetDiscovery));
    EXPECT_EQ(m_gate.discoverySettings().discoveryName(), QByteArray("Porch-Cam"));
    EXPECT_EQ(m_gate.discoverySettings().refreshTime(), QByteArray("60"));
    EXPECT_EQ(m_gate.discoverySettings().host(), QString::fromLatin1(kNotify));

    // A camera whose reads fail leaves nothing of the previous one behind.
    select("00:1A:2B:3C:5E:0A", kNoMsn);
    EXPECT_FALSE(m_gate.isAvailable(app::PageId::MsnSetting));
    EXPECT_EQ(m_gate.msnSettings().account(), MsnAccount{});
    EXPECT_FALSE(m_gate.isAvailable(app::PageId::InternetDiscovery));
    EXPECT_TRUE(m_gate.discoverySettings().discoveryName().isEmpty());
    EXPECT_TRUE(m_gate.discoverySettings().refreshTime().isEmpty());

    // A camera that has registered no name yet is offered the page, to register one.
    select("00:1A:2B:3C:5E:01", kAlpha);
    EXPECT_TRUE(m_gate.isAvailable(app::PageId::InternetDiscovery));
    EXPECT_TRUE(m_gate.discoverySettings().discoveryName().isEmpty());
    EXPECT_EQ(m_gate.discoverySettings().host(), QString::fromLatin1(kAlpha));

    // A camera that is not listed offers no page.
    m_fixture.controller.selectCamera(QStringLiteral("00:1A:2B:3C:5E:7F"));
    EXPECT_FALSE(m_gate.isAvailable(app::PageId::MsnSetting));
}
