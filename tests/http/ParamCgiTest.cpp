/*
 * Tests the param.cgi layer in two ways. Pure functions either parse a list answer into a
 * CameraRecord or build update queries. Other calls go over HTTP to a TestHttpServer that demands
 * a login. The fixture builds a QCoreApplication before its log capture and server, because
 * members are built in declaration order. It then points a camera record at the server with the
 * one accepted login. Network tests check the return code, the fields of the record, and the
 * method and full URI the server received.
 */
#include "http/ParamCgi.h"

#include "camera/CameraRecord.h"
#include "http/TestHttpServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using http_test::TestHttpServer;

namespace {

// A full list answer, one key=value per line. It carries both H264 and Mjpeg frame rates and
// several formats, so the tests can see which competing value the parser picks.
const QByteArray kFullList = "root.Brand.Brand=Maker\n"
                             "root.Properties.Firmware.Version=4.40.1\n"
                             "root.Properties.Image.Format=jpeg,mjpeg,h264\n"
                             "root.Image.I0.Appearance.Resolution=720p,cif\n"
                             "root.Image.I0.Appearance.H264Bitrate=3000\n"
                             "root.Properties.Audio.Audio=yes\n"
                             "root.Properties.Audio.Format=g711,aac\n"
                             "root.Framerate.H264=25\n"
                             "root.Framerate.Mjpeg=12\n"
                             "root.Network.BootProto=DHCP\n"
                             "root.Network.IPAddress=192.168.3.7\n"
                             "root.Network.SubnetMask=255.255.255.0\n"
                             "root.Network.DefaultRouter=192.168.3.1\n"
                             "root.Network.DNSServer1=192.168.3.2\n"
                             "root.Network.DNSServer2=192.168.3.3\n"
                             "root.Network.Port=8000\n"
                             "root.HTTPS.Port=8443\n";

// Each network test gets a server that accepts only root/pass and a camera record already pointed
// at it with that login.
class ParamCgiTest : public ::testing::Test
{
protected:
    ParamCgiTest()
    {
        m_server.requireLogin("root", "pass");
        m_camera = http_test::cameraOn(m_server, "root", "pass");
    }

    int m_argc = 0;
    // Declared after m_argc because QCoreApplication keeps argc by reference, so the int must
    // outlive it. Declared before the server and log so they are built after the application
    // exists.
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
    TestHttpServer m_server;
    discovery::CameraRecord m_camera;
};

} // namespace

// Feeds kFullList into a fresh record and checks stream 1. Only the first Image.Format entry,
// jpeg, is used, upper-cased to JPEG. The resolution 720p becomes 1280x720, Audio=yes becomes "1",
// and the first audio format g711 becomes G711. Transport, rate mode and quality are expected at
// 0, 0 and 6 although the list has no key for them.
TEST(ParamCgiPropertiesTest, ListAnswerFillsTheRecord)
{
    discovery::CameraRecord camera;
    http::StoreParamProperties(kFullList, camera);
    EXPECT_EQ(camera.firmwareVersion(), QStringLiteral("4.40.1"));
    const discovery::BatchSettings::Stream& stream = camera.batch.stream1;
    EXPECT_EQ(stream.videoCodec, QStringLiteral("JPEG"));
    EXPECT_EQ(stream.width, 1280);
    EXPECT_EQ(stream.height, 720);
    EXPECT_EQ(stream.bitRate, QStringLiteral("3000"));
    EXPECT_EQ(stream.frameRate, QStringLiteral("12")); // not H264: the Mjpeg rate
    EXPECT_EQ(stream.audioEnable, QStringLiteral("1"));
    EXPECT_EQ(stream.audioCodec, QStringLiteral("G711"));
    EXPECT_EQ(stream.transport, QStringLiteral("0"));
    EXPECT_EQ(stream.rateMode, QStringLiteral("0"));
    EXPECT_EQ(stream.quality, QStringLiteral("6"));
    // The single-value test below shows the same key giving 0 for none and 1 for a value that only
    // contains dhcp.
    EXPECT_EQ(camera.network.addressType, discovery::NetworkBlock::kAddressTypeDhcp);
    EXPECT_EQ(camera.network.ipAddress.text(), QStringLiteral("192.168.3.7"));
    EXPECT_EQ(camera.network.subnetMask.text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(camera.network.gateway.text(), QStringLiteral("192.168.3.1"));
    EXPECT_EQ(camera.network.dns1.text(), QStringLiteral("192.168.3.2"));
    EXPECT_EQ(camera.network.dns2.text(), QStringLiteral("192.168.3.3"));
    // Network.Port feeds the HTTP port and HTTPS.Port the HTTPS one.
    EXPECT_EQ(camera.http.port, 8000);
    EXPECT_EQ(camera.https.port, 8443);
}

// Small answers that each carry only a few keys, so each rule is seen on its own and absent keys
// can be checked to leave fields alone.
TEST(ParamCgiPropertiesTest, SingleValuesFollowTheirRules)
{
    // An answer paired with what the parser should leave behind. An empty string or -1 is what a
    // fresh record keeps when the answer has no key for that field.
    struct Case
    {
        QByteArray answer;
        const char* codec;
        const char* frameRate;
        const char* audio;
        qint32 addressType;
    };
    // Format h264 picks the H264 rate 30 over Mjpeg 5, and MJPEG picks 5. Audio=YES counts as on,
    // so the yes test ignores case. BootProto none gives 0, while xdhcpx, which merely contains
    // dhcp, gives 1.
    const Case cases[] = {
        {"root.Properties.Image.Format=h264\nroot.Framerate.H264=30\nroot.Framerate.Mjpeg=5\n",
         "H264", "30", "", -1},
        {"root.Properties.Image.Format=MJPEG\nroot.Framerate.H264=30\nroot.Framerate.Mjpeg=5\n",
         "MJPEG", "5", "", -1},
        {"root.Properties.Audio.Audio=YES\nroot.Network.BootProto=none\n", "", "", "1", 0},
        {"root.Properties.Audio.Audio=no\nroot.Network.BootProto=xdhcpx\n", "", "", "0", 1},
    };
    for (const Case& c : cases) {
        discovery::CameraRecord camera;
        // Values unlike any real size make it visible that an answer without a resolution line
        // keeps width and height instead of resetting them.
        camera.batch.stream1.width = 111;
        camera.batch.stream1.height = 222;
        http::StoreParamProperties(c.answer, camera);
        const discovery::BatchSettings::Stream& stream = camera.batch.stream1;
        EXPECT_EQ(stream.videoCodec, QString::fromLatin1(c.codec)) << c.answer.data();
        EXPECT_EQ(stream.frameRate, QString::fromLatin1(c.frameRate)) << c.answer.data();
        EXPECT_EQ(stream.audioEnable, QString::fromLatin1(c.audio)) << c.answer.data();
        EXPECT_EQ(camera.network.addressType, c.addressType) << c.answer.data();
        // No resolution line: width and height stay.
        EXPECT_EQ(stream.width, 111);
        EXPECT_EQ(stream.height, 222);
    }
    // An 80-byte firmware version is stored cut to 65 bytes, so the field holds at most 65.
    discovery::CameraRecord camera;
    http::StoreParamProperties("root.Properties.Firmware.Version=" + QByteArray(80, 'v') + '\n',
                               camera);
    EXPECT_EQ(camera.deviceInfo.firmwareVersion.bytes(), QByteArray(65, 'v'));
}

// ReadParamProperties takes the login to try separately from the record. A refused login (-301)
// must leave every field unchanged. An accepted one returns 0 and copies the password into the
// record along with the parsed values.
TEST_F(ParamCgiTest, SingleCameraReadTakesTheLoginOnSuccess)
{
    m_server.setAnswer("/cgi-bin/admin/param.cgi", kFullList);
    // A full copy, so the equality check covers every field and not only the parsed ones.
    const discovery::CameraRecord before = m_camera;
    EXPECT_EQ(http::ReadParamProperties(m_camera, QStringLiteral("root"), QStringLiteral("bad")),
              -301);
    EXPECT_EQ(m_camera, before);

    // The stored password differs from the one passed in, so the later check proves a successful
    // read writes the passed password into the record.
    m_camera.credentials.setPassword(QStringLiteral("old"));
    EXPECT_EQ(http::ReadParamProperties(m_camera, QStringLiteral("root"), QStringLiteral("pass")),
              0);
    // After both calls only one request is on record; the refused call does not appear among the
    // received requests.
    ASSERT_EQ(m_server.received().size(), 1);
    const TestHttpServer::Received request = m_server.received().first();
    EXPECT_EQ(request.method, "GET");
    // The single-camera read names five groups. The worker read below asks for the whole list
    // instead.
    EXPECT_EQ(request.uri, "/cgi-bin/admin/param.cgi?action=list&group=Properties"
                           "&group=Image.I0.Appearance&group=Properties.Audio&group=Network"
                           "&group=Framerate");
    EXPECT_EQ(m_camera.credentials.password.text(), QStringLiteral("pass"));
    EXPECT_EQ(m_camera.firmwareVersion(), QStringLiteral("4.40.1"));
}

// The worker variant uses the record's own login and lists everything. It must clear busy after
// success and after failure alike.
TEST_F(ParamCgiTest, WorkerReadListsEverythingAndReleasesTheRecord)
{
    m_server.setAnswer("/cgi-bin/admin/param.cgi", kFullList);
    EXPECT_EQ(http::ReadParamPropertiesOnWorker(m_camera), 0);
    ASSERT_EQ(m_server.received().size(), 1);
    EXPECT_EQ(m_server.received().first().uri, "/cgi-bin/admin/param.cgi?action=list");
    EXPECT_FALSE(m_camera.busy);
    EXPECT_EQ(m_camera.batch.stream1.audioCodec, QStringLiteral("G711"));

    // An HTTP 500 with an empty body gives -1. audioCodec is cleared first so that any write from
    // the failed read would show as a non-empty value.
    m_server.setAnswer("/cgi-bin/admin/param.cgi", "", 500);
    m_camera.batch.stream1.audioCodec.clear();
    EXPECT_EQ(http::ReadParamPropertiesOnWorker(m_camera), -1);
    EXPECT_TRUE(m_camera.batch.stream1.audioCodec.isEmpty());
    EXPECT_FALSE(m_camera.busy);
}

// Probe, update and pwdgrp requests all go out as GET with the whole query in the URI. The probe
// lists only the Brand group.
TEST_F(ParamCgiTest, ProbeAndUpdatesAreGetsWithTheWholeQuery)
{
    // The requests use the target's own login: changing target.password below is enough to make
    // the next probe return -301.
    http::CgiTarget target = http::CgiTarget::of(m_camera);
    m_server.setAnswer("/cgi-bin/admin/param.cgi", "root.Brand.Brand=Maker\n");
    m_server.setAnswer("/cgi-bin/admin/pwdgrp.cgi", "OK\n");
    EXPECT_EQ(http::ParamCredentialsProbe(target), 0);
    // Each fragment from ParamAudioParameters starts with '&', so it can follow action=update
    // directly. Passing false writes Audio=no.
    const QString update =
        QStringLiteral("action=update") + http::ParamAudioParameters(false, QStringLiteral("g711"));
    EXPECT_EQ(http::ParamRequest(target, update), 0);
    EXPECT_EQ(http::PwdgrpRequest(target, QStringLiteral("action=update&user=admin&pwd=x")), 0);
    const QList<TestHttpServer::Received> received = m_server.received();
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0].uri, "/cgi-bin/admin/param.cgi?action=list&group=Brand");
    EXPECT_EQ(received[1].uri, "/cgi-bin/admin/param.cgi?action=update"
                               "&root.Properties.Audio.Audio=no&root.Properties.Audio.Format=g711");
    EXPECT_EQ(received[2].uri, "/cgi-bin/admin/pwdgrp.cgi?action=update&user=admin&pwd=x");
    for (const TestHttpServer::Received& request : received)
        EXPECT_EQ(request.method, "GET");
    target.password = QStringLiteral("wrong");
    EXPECT_EQ(http::ParamCredentialsProbe(target), -301);
}

// The *Parameters builders return fragments, each starting with '&', for appending. The *Query
// functions return a whole query that begins with action=update.
TEST(ParamCgiQueryTest, UpdateParametersAndQueries)
{
    // With codec H264, the bitrate goes out as H264Bitrate and the frame rate under
    // Framerate.H264. The format and resolution lists pass through as given.
    EXPECT_EQ(http::ParamVideoParameters(QStringLiteral("H264,MJPEG"), QStringLiteral("1080p,720p"),
                                         QStringLiteral("H264"), QStringLiteral("2000"),
                                         QStringLiteral("30")),
              QStringLiteral("&root.Properties.Image.Format=H264,MJPEG"
                             "&root.Image.I0.Appearance.Resolution=1080p,720p"
                             "&root.Image.I0.Appearance.H264Bitrate=2000&root.Framerate.H264=30"));
    // Lists the device did not report and empty values are left out.
    EXPECT_EQ(http::ParamVideoParameters(std::nullopt, QStringLiteral("vga"),
                                         QStringLiteral("MJPEG"), QString(), QStringLiteral("15")),
              QStringLiteral("&root.Image.I0.Appearance.Resolution=vga&root.Framerate.Mjpeg=15"));
    // The codec is matched without case, since h264 still selects the H264Bitrate key. An empty
    // frame rate drops the Framerate key altogether.
    EXPECT_EQ(http::ParamVideoParameters(std::nullopt, std::nullopt, QStringLiteral("h264"),
                                         QStringLiteral("512"), QString()),
              QStringLiteral("&root.Image.I0.Appearance.H264Bitrate=512"));
    EXPECT_EQ(http::ParamAudioParameters(true, QStringLiteral("aac")),
              QStringLiteral("&root.Properties.Audio.Audio=yes&root.Properties.Audio.Format=aac"));
    // The friendly name is percent-encoded, so the space in "Hall 1" becomes %20. Both UPnP
    // switches are sent as yes.
    EXPECT_EQ(http::ParamUpnpParameters(QStringLiteral("Hall 1")),
              QStringLiteral("&root.Network.UPnP.Enabled=yes&root.Network.UPnP.FriendlyName="
                             "Hall%201&root.Network.UPnP.NATTraversal.Enabled=yes"));
    // The network query form drops the root. prefix. The plain name Hall needs no encoding.
    EXPECT_EQ(http::ParamUpnpNetworkQuery(QStringLiteral("Hall")),
              QStringLiteral("action=update&Network.UPnP.Enabled=yes&Network.UPnP.FriendlyName="
                             "Hall&Network.UPnP.NATTraversal.Enabled=yes"));

    // DHCP sends only BootProto=dhcp. Static sends none plus every address, and the unset second
    // DNS server still appears with an empty value.
    discovery::NetworkBlock settings;
    settings.addressType = discovery::NetworkBlock::kAddressTypeDhcp;
    EXPECT_EQ(http::ParamAddressingQuery(settings),
              QStringLiteral("action=update&Network.BootProto=dhcp"));
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    settings.ipAddress.assign("10.0.0.7");
    settings.subnetMask.assign("255.0.0.0");
    settings.gateway.assign("10.0.0.1");
    settings.dns1.assign("10.0.0.2");
    EXPECT_EQ(http::ParamAddressingQuery(settings),
              QStringLiteral("action=update&Network.BootProto=none&Network.IPAddress=10.0.0.7"
                             "&Network.SubnetMask=255.0.0.0&Network.DefaultRouter=10.0.0.1"
                             "&Network.DNSServer1=10.0.0.2&Network.DNSServer2="));
    // A full device-type string containing the model is recognised. The bare lower-case model on
    // its own is not.
    EXPECT_TRUE(discovery::IsParamCgiDevice(QStringLiteral("Video Server KTR-500C/2")));
    EXPECT_FALSE(discovery::IsParamCgiDevice(QStringLiteral("ktr-500c")));
}

// Group answers list members as name="user,user". The user admin is updated even though that name
// is not listed in any group. guard (in camctrl) and viewer (in listen) are updated as members.
// bob, listed only under other, and gua, a prefix of guard, are added with a fixed sgrp list. The
// password n&w is encoded as n%26w in every query.
TEST(ParamCgiQueryTest, PasswordQueryDependsOnGroupMembership)
{
    const QByteArray groups = "admin=\"root\"\nI/O=\"\"\ncamctrl=\"ops,guard\"\n"
                              "talk=\"\"\nlisten=\"viewer\"\nother=\"bob\"\n";
    const std::tuple<const char*, const char*> cases[] = {
        {"admin", "action=update&user=admin&pwd=n%26w"},
        {"guard", "action=update&user=guard&pwd=n%26w"},
        {"viewer", "action=update&user=viewer&pwd=n%26w"},
        {"bob", "action=add&user=bob&pwd=n%26w&sgrp=dido:camctrl:talk:listen"},
        {"gua", "action=add&user=gua&pwd=n%26w&sgrp=dido:camctrl:talk:listen"},
    };
    for (const auto& [user, query] : cases) {
        EXPECT_EQ(
            http::PwdgrpPasswordQuery(QString::fromLatin1(user), QStringLiteral("n&w"), groups),
            QString::fromLatin1(query))
            << user;
    }
    // An empty group answer makes nobody a member.
    EXPECT_FALSE(http::IsGroupMember("", QStringLiteral("guard")));
}
