// The fleet file: defaults, merging, derived values and the errors a wrong entry gets.

#include "FleetFile.h"

#include "CameraJsonWriter.h"
#include "CameraState.h"
#include "ParamTree.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace camsim {
namespace {

// A parse error is reported as a test failure and an empty fleet is returned, so the size
// assertions that follow stop the test.
std::vector<CameraConfig> parse(const char* json)
{
    QString error;
    auto fleet = parseFleet(QByteArray(json), &error);
    EXPECT_TRUE(fleet.has_value()) << error.toStdString();
    return fleet.value_or(std::vector<CameraConfig>{});
}

// The JSON must be refused; the message is returned for its path prefix to be checked.
QString parseError(const char* json)
{
    QString error;
    EXPECT_FALSE(parseFleet(QByteArray(json), &error).has_value()) << json;
    return error;
}

// A bare array with only the required keys: name, mac, model and address.ip.
const char* kMinimal =
    R"([{"name": "cam1", "mac": "00:1A:2B:3C:4D:01", "model": "TRV-8310",
         "address": {"ip": "10.9.0.21"}}])";

// Every default a bare entry receives. Several are derived rather than fixed: the broadcast name
// joins manufacturer and model; deviceInfo 0 holds the model and 65 the MAC without colons; the
// UPnP UDN ends in that MAC; friendlyName repeats the entry name; modelNumber repeats the
// firmware. Multicast and UPnP answers are on, broadcast off. The segment is "lan", and the
// address is static with a /24 mask and no gateway.
TEST(FleetFile, MinimalEntryGetsEveryDefault)
{
    const auto fleet = parse(kMinimal);
    ASSERT_EQ(fleet.size(), 1u);
    const CameraConfig& c = fleet[0];
    const CameraData& d = c.initial;
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(c.segment, QStringLiteral("lan"));
    EXPECT_EQ(d.identity.cameraName, QStringLiteral("cam1"));
    EXPECT_EQ(d.identity.firmware, QStringLiteral("1.0.0"));
    EXPECT_EQ(d.identity.manufacturer, QStringLiteral("Talvenor"));
    EXPECT_EQ(d.identity.broadcastName, QStringLiteral("TalvenorTRV-8310"));
    EXPECT_EQ(d.identity.deviceInfo.value(0), QStringLiteral("TRV-8310"));
    EXPECT_EQ(d.identity.deviceInfo.value(65), QStringLiteral("001A2B3C4D01"));
    EXPECT_EQ(d.identity.nameBlockValue, 1u);
    EXPECT_EQ(d.address.type, AddressType::Static);
    EXPECT_EQ(d.address.mask, QStringLiteral("255.255.255.0"));
    EXPECT_TRUE(d.address.gateway.isEmpty());
    ASSERT_EQ(d.users.size(), 1u);
    EXPECT_EQ(d.users[0].name, QStringLiteral("admin"));
    EXPECT_EQ(d.users[0].password, QStringLiteral("admin"));
    EXPECT_EQ(d.users[0].privilege, 1);
    EXPECT_TRUE(d.http.enabled);
    EXPECT_EQ(d.http.port, 80);
    EXPECT_FALSE(d.https.enabled);
    EXPECT_EQ(d.https.port, 443);
    EXPECT_EQ(d.certificate, QStringLiteral("self-signed"));
    EXPECT_TRUE(d.answers.multicast);
    EXPECT_TRUE(d.answers.upnp);
    EXPECT_FALSE(d.answers.broadcast);
    EXPECT_EQ(d.upnp.deviceType,
              QStringLiteral("urn:schemas-upnp-org:device:DigitalSecurityCamera:1"));
    EXPECT_TRUE(d.upnp.udn.endsWith(QStringLiteral("-001A2B3C4D01")));
    EXPECT_EQ(d.upnp.friendlyName, QStringLiteral("cam1"));
    EXPECT_EQ(d.upnp.modelNumber, QStringLiteral("1.0.0"));
    EXPECT_TRUE(d.features.orbisync && d.features.msnSetting);
    EXPECT_EQ(d.channels[0].value(QStringLiteral("video.format.codecType")),
              QStringLiteral("H264"));
    // Channel index 1, the second stream, defaults to 640 wide.
    EXPECT_EQ(d.channels[1].value(QStringLiteral("video.format.resolutionWidth")),
              QStringLiteral("640"));
    EXPECT_EQ(d.discovery.values.value(QStringLiteral("RefreshTime")), QStringLiteral("10"));
    EXPECT_TRUE(d.discovery.reachable);
    EXPECT_EQ(c.httpAuth, QStringLiteral("basic"));
    // No faults are set by default: no refusal, no dropped answers, no delay.
    EXPECT_FALSE(c.faults.refuseNetworkConfig.has_value());
    EXPECT_EQ(c.faults.dropAnswers.first, 0);
    EXPECT_EQ(c.faults.delayMs, 0);
    EXPECT_FALSE(c.dhcp.server);
    EXPECT_TRUE(c.networkType.isEmpty());
}

// Models whose name starts with "KTR-500C" (so "-IR" too) switch the default from multicast to
// broadcast answers. The test is case-sensitive. An explicit answers object overrides only the
// keys it gives, so KTR-500C with multicast true keeps broadcast on as well.
TEST(FleetFile, ParamCgiModelsAnswerTheBroadcastSearchInsteadOfMulticast)
{
    struct Case
    {
        const char* model;
        const char* answers;
        bool multicast;
        bool broadcast;
    };
    const Case cases[] = {
        {"KTR-500C", "{}", false, true},
        {"KTR-500C-IR", "{}", false, true},
        {"ktr-500c", "{}", true, false}, // the class test is case-sensitive
        {"TRV-8310", "{}", true, false},
        {"KTR-500C", R"({"multicast": true})", true, true},
        {"TRV-8310", R"({"multicast": false, "broadcast": true})", false, true},
    };
    for (const Case& c : cases) {
        // Model and answers are pasted raw into the JSON text, so answers must be a complete JSON
        // object.
        const QByteArray json = QStringLiteral(R"([{"name": "v", "mac": "00:1A:2B:3C:4D:01",
            "model": "%1", "answers": %2, "address": {"ip": "10.9.0.30"}}])")
                                    .arg(QLatin1String(c.model), QLatin1String(c.answers))
                                    .toUtf8();
        const auto fleet = parse(json.constData());
        ASSERT_EQ(fleet.size(), 1u);
        EXPECT_EQ(fleet[0].initial.answers.multicast, c.multicast) << c.model << c.answers;
        EXPECT_EQ(fleet[0].initial.answers.broadcast, c.broadcast) << c.model << c.answers;
    }
}

// Defaults and entries merge key by key inside objects. The http port comes from defaults while
// enabled comes from the entry, and dropAnswers keeps the default seed under the entry's first.
// Plain values are overridden, as with firmware. A list from the entry replaces the default list
// whole, so "users": [] leaves no users.
TEST(FleetFile, DefaultsMergeUnderEveryEntryObjectByObject)
{
    const auto fleet = parse(R"({
        "defaults": {"firmware": "2.0", "http": {"port": 8080},
                     "users": [{"name": "root", "password": "pw", "privilege": 1}],
                     "faults": {"dropAnswers": {"first": 3, "seed": 9}}},
        "cameras": [
          {"name": "a", "mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"},
           "http": {"enabled": false}, "faults": {"dropAnswers": {"first": 1}}},
          {"name": "b", "mac": "00:1A:2B:3C:4D:02", "model": "M", "address": {"ip": "10.0.0.2"},
           "firmware": "3.0", "users": []}
        ]})");
    ASSERT_EQ(fleet.size(), 2u);
    EXPECT_EQ(fleet[0].initial.identity.firmware, QStringLiteral("2.0"));
    EXPECT_FALSE(fleet[0].initial.http.enabled);
    EXPECT_EQ(fleet[0].initial.http.port, 8080);
    EXPECT_EQ(fleet[0].faults.dropAnswers.first, 1);
    EXPECT_EQ(fleet[0].faults.dropAnswers.seed, 9u);
    ASSERT_EQ(fleet[0].initial.users.size(), 1u);
    EXPECT_EQ(fleet[0].initial.users[0].name, QStringLiteral("root"));
    EXPECT_EQ(fleet[1].index, 1);
    EXPECT_EQ(fleet[1].initial.identity.firmware, QStringLiteral("3.0"));
    EXPECT_TRUE(fleet[1].initial.http.enabled);
    EXPECT_TRUE(fleet[1].initial.users.empty()); // lists are replaced, not merged
}

TEST(FleetFile, DhcpAddressComesFromTheServerOrTheFallback)
{
    const auto fleet = parse(R"({
        "defaults": {"model": "M", "address": {"type": "dhcp"}},
        "cameras": [
          {"name": "none", "mac": "00:1A:2B:3C:4D:01"},
          {"name": "lease", "mac": "00:1A:2B:3C:4D:02",
           "dhcp": {"server": true, "lease": {"ip": "10.9.0.150", "gateway": "10.9.0.1"}}},
          {"name": "pool", "mac": "00:1A:2B:3C:4D:03",
           "dhcp": {"server": true, "pool": {"first": "10.9.0.100", "mask": "255.255.0.0"}}},
          {"name": "static", "mac": "00:1A:2B:3C:4D:04", "address": {"type": "static", "ip": "10.9.0.9"},
           "dhcp": {"server": true, "pool": {"first": "10.9.0.100"}}}
        ]})");
    ASSERT_EQ(fleet.size(), 4u);
    struct Expected
    {
        AddressType type;
        const char* ip;
        const char* mask;
        const char* gateway;
    };
    const Expected expected[] = {
        {AddressType::Dhcp, "192.168.1.245", "255.255.255.0", ""},
        {AddressType::Dhcp, "10.9.0.150", "255.255.255.0", "10.9.0.1"},
        {AddressType::Dhcp, "10.9.0.102", "255.255.0.0", ""}, // first + index 2
        {AddressType::Static, "10.9.0.9", "255.255.255.0", ""},
    };
    for (size_t i = 0; i < 4; ++i) {
        const Ipv4Settings& a = fleet[i].initial.address;
        EXPECT_EQ(a.type, expected[i].type) << i;
        EXPECT_EQ(a.ip, QLatin1String(expected[i].ip)) << i;
        EXPECT_EQ(a.mask, QLatin1String(expected[i].mask)) << i;
        EXPECT_EQ(a.gateway, QLatin1String(expected[i].gateway)) << i;
    }
    EXPECT_EQ(fleet[3].dhcp.lease.ip, QStringLiteral("10.9.0.103"));
}

// An explicit echo of 0 is kept. A missing echo is derived from the MAC text and is never 0. It
// differs between MACs, and also for the same MAC written in lower case (c against d).
TEST(FleetFile, EchoIsKeptOrDerivedFromTheMac)
{
    const auto fleet = parse(R"({"defaults": {"model": "M", "address": {"ip": "10.0.0.1"}},
        "cameras": [
          {"name": "a", "mac": "00:1A:2B:3C:4D:01", "echo": 0},
          {"name": "b", "mac": "00:1A:2B:3C:4D:01"},
          {"name": "c", "mac": "00:1A:2B:3C:4D:02"},
          {"name": "d", "mac": "00:1a:2b:3c:4d:02"}
        ]})");
    ASSERT_EQ(fleet.size(), 4u);
    EXPECT_EQ(fleet[0].echo, 0);
    EXPECT_NE(fleet[1].echo, 0);
    EXPECT_NE(fleet[1].echo, fleet[2].echo);
    EXPECT_NE(fleet[2].echo, fleet[3].echo);
    // A fresh parse with another name and index still gives b's echo, so only the MAC text feeds
    // it.
    EXPECT_EQ(parse(R"([{"name": "x", "mac": "00:1A:2B:3C:4D:01", "model": "M",
                         "address": {"ip": "10.0.0.1"}}])")[0]
                  .echo,
              fleet[1].echo); // the same every run
}

// Each message begins with the JSON path of the offending value and a colon. The cases cover a
// five-group MAC, a missing model or address, an octet of 256, a non-contiguous mask, port 0, echo
// 65536, probability 2, and a CGI name without "/cgi-bin/". They also cover a DHCP server with
// neither pool nor lease, and a third channel.
TEST(FleetFile, WrongEntriesAreRefusedWithThePathOfTheValue)
{
    struct Case
    {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {R"("mac": "00:1A:2B:3C:4D", "model": "M", "address": {"ip": "10.0.0.1"})",
         "cameras[0].mac"},
        {R"("mac": "00:1A:2B:3C:4D:01", "address": {"ip": "10.0.0.1"})", "cameras[0].model"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M")", "cameras[0].address"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.256"})",
         "cameras[0].address.ip"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1", "mask": "255.0.255.0"})",
         "cameras[0].address.mask"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"type": "ppp"})",
         "cameras[0].address.type"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "http": {"port": 0})",
         "cameras[0].http.port"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "https": {"certificate": "none"})",
         "cameras[0].https.certificate"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "echo": 65536)",
         "cameras[0].echo"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "networkType": "dhcp")",
         "cameras[0].networkType"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "httpAuth": "ntlm")",
         "cameras[0].httpAuth"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "users": [{"password": "x"}])",
         "cameras[0].users[0]"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "deviceInfo": {"162": "fw"})",
         "cameras[0].deviceInfo.162"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "paramTree": {"root.Network.IPAddress": "1.2.3.4"})",
         "cameras[0].paramTree.root.Network.IPAddress"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "faults": {"dropAnswers": {"probability": 2}})",
         "cameras[0].faults.dropAnswers.probability"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "faults": {"cgiErrors": {"/cgi-bin/a.cgi": 42}})",
         "cameras[0].faults.cgiErrors./cgi-bin/a.cgi"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "faults": {"dropCgiAnswers": {"/cgi-bin/a.cgi": -1}})",
         "cameras[0].faults.dropCgiAnswers./cgi-bin/a.cgi"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "faults": {"endlessAnswers": ["/cgi-bin/a.cgi", "b.cgi"]})",
         "cameras[0].faults.endlessAnswers[1]"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"type": "dhcp"}, "dhcp": {"server": true})",
         "cameras[0].dhcp.server"},
        {R"("mac": "00:1A:2B:3C:4D:01", "model": "M", "address": {"ip": "10.0.0.1"}, "channels": [{}, {}, {}])",
         "cameras[0].channels"},
    };
    // Each entry is completed with the name "cam1" and wrapped in a one-element array.
    for (const Case& c : cases) {
        const QByteArray json = QByteArray(R"([{"name": "cam1", )") + c.entry + "}]";
        const QString error = parseError(json.constData());
        EXPECT_TRUE(error.startsWith(QLatin1String(c.message) + QLatin1Char(':')))
            << c.entry << "\n  gave: " << error.toStdString();
    }
    // A repeated name is reported on the later entry.
    EXPECT_TRUE(parseError(R"([{"name": "a", "mac": "00:1A:2B:3C:4D:01", "model": "M",
        "address": {"ip": "10.0.0.1"}}, {"name": "a", "mac": "00:1A:2B:3C:4D:02", "model": "M",
        "address": {"ip": "10.0.0.2"}}])")
                    .contains(QLatin1String("cameras[1].name")));
    // An empty list, an unknown top-level key and text that is not JSON are each refused with a
    // message.
    EXPECT_FALSE(parseError("[]").isEmpty());
    EXPECT_FALSE(parseError("{\"cameras\": [], \"extra\": 1}").isEmpty());
    EXPECT_FALSE(parseError("not json").isEmpty());
}

// cameraToJson output parsed again must give identical JSON, so every field set here survives a
// dump and reload. Channel values are written back as strings, so the number 12 returns as "12".
TEST(FleetFile, StateDumpFormReadsBackAsTheSameCamera)
{
    const auto fleet = parse(R"([{"name": "cam1", "segment": "far", "mac": "00:1A:2B:3C:4D:01",
        "model": "TRV-8310", "cameraName": "Lobby", "firmware": "3.2", "echo": 4660,
        "address": {"ip": "10.9.0.21", "gateway": "10.9.0.1", "dns1": "10.9.0.53"},
        "users": [{"name": "viewer", "password": "v", "privilege": 3, "groups": ["talk"]}],
        "https": {"enabled": true, "port": 8443, "certificate": "expired"},
        "deviceInfo": {"470": "note"}, "channels": [{"video.format.frameRate": 12}],
        "discovery": {"username": "me", "takenNames": ["taken"], "reachable": false},
        "msn": {"account": "a@b", "buddies": [{"enabled": true, "account": "c@d"}]},
        "paramTree": {"Brand.Brand": "X"}, "httpAuth": "digest",
        "faults": {"refuseNetworkConfig": 5, "delayMs": 10, "cgiErrors": {"/cgi-bin/x.cgi": 500},
                   "dropCgiAnswers": {"/cgi-bin/Discovery.cgi?action=set": 2},
                   "firmwareAfterUpgrade": "3.3", "upgradeAnswerStatus": 500}}])");
    ASSERT_EQ(fleet.size(), 1u);
    const QJsonObject first = cameraToJson(fleet[0], fleet[0].initial);
    const QByteArray again = "[" + QJsonDocument(first).toJson(QJsonDocument::Compact) + "]";
    const auto reread = parse(again.constData());
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(cameraToJson(reread[0], reread[0].initial), first);
    EXPECT_EQ(first.value(QStringLiteral("channels"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("video.format.frameRate"))
                  .toString(),
              QStringLiteral("12"));
    EXPECT_EQ(reread[0].faults.upgradeAnswerStatus, 500);
    EXPECT_EQ(
        reread[0].faults.dropCgiAnswers.value(QStringLiteral("/cgi-bin/Discovery.cgi?action=set")),
        2);
}

// The effective parameter tree is built from the live state, not the fleet file. After an Address
// change to DHCP it shows the new IP and mask. The fifth address field fills DNSServer1, while the
// empty gateway leaves DefaultRouter empty. Ports, firmware and short name come from the camera. A
// paramTree override keeps its value with the "root." prefix dropped.
TEST(ParamTree, NetworkPortsAndFirmwareFollowTheLiveCamera)
{
    const auto fleet = parse(R"([{"name": "vs1", "mac": "00:1A:2B:3C:4D:31", "model": "KTR-500C",
        "firmware": "V1.0.7", "address": {"ip": "10.9.0.30", "gateway": "10.9.0.1"},
        "http": {"port": 8000}, "paramTree": {"root.Framerate.H264": "25"}}])");
    ASSERT_EQ(fleet.size(), 1u);
    CameraState state(fleet[0]);
    state.modify(StateChange::Address, [](CameraData& d) {
        d.address = {AddressType::Dhcp,
                     QStringLiteral("10.9.0.150"),
                     QStringLiteral("255.255.0.0"),
                     {},
                     QStringLiteral("10.9.0.1"),
                     {}};
    });
    // The snapshot is taken after modify, so it holds the changed address.
    const QMap<QString, QString> tree = paramtree::effective(state.snapshot());
    const QMap<QString, QString> expected = {
        {QStringLiteral("Network.BootProto"), QStringLiteral("dhcp")},
        {QStringLiteral("Network.IPAddress"), QStringLiteral("10.9.0.150")},
        {QStringLiteral("Network.SubnetMask"), QStringLiteral("255.255.0.0")},
        {QStringLiteral("Network.DefaultRouter"), QString()},
        {QStringLiteral("Network.DNSServer1"), QStringLiteral("10.9.0.1")},
        {QStringLiteral("Network.Port"), QStringLiteral("8000")},
        {QStringLiteral("HTTPS.Port"), QStringLiteral("443")},
        {QStringLiteral("Properties.Firmware.Version"), QStringLiteral("V1.0.7")},
        {QStringLiteral("Framerate.H264"), QStringLiteral("25")},
        {QStringLiteral("Brand.ProdShortName"), QStringLiteral("KTR-500C")},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(tree.value(it.key()), it.value()) << it.key().toStdString();
}

} // namespace
} // namespace camsim
