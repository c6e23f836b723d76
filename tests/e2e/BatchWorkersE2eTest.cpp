// The per-camera workers of Mass Deployment against simulated cameras: setting the
// addressing (multicast, native HTTP, param.cgi), waiting for a camera, pushing the batch
// settings and reading a camera's settings for the export. Runs in the PC namespace of a
// lab with adapter pc0 10.9.0.10/24 on "lan"; the fleet is batch-workers-fleet.json.
// Workers block, so the tests call them directly.
#include "base/PumpMessages.h"
#include "batch/ConfigureWorker.h"
#include "batch/ExportSettingsReader.h"
#include "batch/ParamConfigureWorker.h"
#include "batch/SetIpWorker.h"
#include "batch/WaitForCameraWorker.h"
#include "camera/CameraRecord.h"
#include "discovery/CMulticastSearch.h"
#include "platform/NetworkAdapters.h"
#include "support/CameraBuilder.h"
#include "support/CamsimOutput.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace discovery;

namespace {

// Builds a QString from a Latin-1 literal.
QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// Reads one string from an object in the simulator state. A missing object or key gives an empty
// string, as Qt's JSON accessors do.
QString stateText(const char* camera, const char* object, const char* key)
{
    return testing_support::camsimState(camera)
        .value(text(object))
        .toObject()
        .value(text(key))
        .toString();
}

// The request lines whose field has the value.
QList<QJsonObject> requestsWith(const char* camera, const char* field, const char* value)
{
    // Only authenticated requests are scanned, so an empty result means no authenticated request
    // of that kind reached the camera.
    QList<QJsonObject> matching;
    for (const QJsonObject& line : testing_support::authenticatedRequests(camera)) {
        if (line.value(text(field)).toString() == QLatin1String(value))
            matching << line;
    }
    return matching;
}

void setLogin(CameraRecord& camera, const char* password)
{
    // Both setters must accept the values; a refusal fails the test without stopping it.
    EXPECT_TRUE(camera.credentials.setUserName(QStringLiteral("admin")));
    EXPECT_TRUE(camera.credentials.setPassword(text(password)));
}

// A camera as the UPnP (or broadcast) search leaves it: address, HTTP service, model.
CameraRecord httpCamera(const char* ip, int port, const char* model = "TRV-8310",
                        quint32 foundBy = CameraRecord::kByUpnp)
{
    // The login is admin/admin; tests that need another password call setLogin() afterwards.
    return testing_support::CameraBuilder()
        .foundBy(foundBy)
        .currentIp(QLatin1StringView(ip))
        .http(port)
        .model(QLatin1StringView(model))
        .login("admin", "admin");
}

// dns2 is cleared so a value left from a search cannot travel with the static block.
void setStatic(NetworkBlock& network, const char* ip)
{
    network.addressType = NetworkBlock::kAddressTypeStatic;
    network.ipAddress.assign(ip);
    network.subnetMask.assign("255.255.255.0");
    network.gateway.assign("10.9.0.1");
    network.dns1.assign("10.9.0.2");
    network.dns2.clear();
}

class BatchWorkersE2eTest : public ::testing::Test
{
protected:
    // The camera as the multicast search found it, with the login admin/admin.
    CameraRecord searched(const char* mac)
    {
        // Runs a fresh multicast search on each call and polls query() until it returns 0 or 8 s
        // pass. The MAC check reports a miss without aborting, then the login is set to
        // admin/admin.
        CMulticastSearch search(&platform::enumerateNetworkAdapters);
        search.setBrands({QStringLiteral("talvenor")});
        search.start();
        CameraRecord camera;
        QElapsedTimer elapsed;
        elapsed.start();
        while (search.query(text(mac), camera) != 0 && elapsed.elapsed() < 8000)
            base::PumpMessages(50);
        EXPECT_EQ(camera.macAddress(), text(mac));
        setLogin(camera, "admin");
        return camera;
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
};

} // namespace

TEST_F(BatchWorkersE2eTest, MulticastSetIpMovesAStaticCameraThatIsThenFoundAgain)
{
    CameraRecord camera = searched("00:1A:2B:3C:6F:01");
    ASSERT_EQ(camera.foundBy, CameraRecord::kByMulticast);
    setStatic(camera.network, "10.9.0.131");

    // With a wrong password the worker ends at -301 and clears errorDetail. No authenticated
    // network-change request reaches the camera.
    setLogin(camera, "wrong");
    camera.errorDetail = QStringLiteral("from an earlier run");
    batch::SetIpWorker(&camera);
    EXPECT_EQ(camera.result, -301);
    EXPECT_TRUE(camera.errorDetail.isEmpty());
    EXPECT_TRUE(requestsWith("mstatic", "name", "BD_NETWORK_CONF_REQ").isEmpty());

    setLogin(camera, "admin");
    // SetIpWorker is given 5 s here; WaitForCameraWorker gets 10 s below.
    camera.timeLimitMs = 5000;
    batch::SetIpWorker(&camera);
    EXPECT_EQ(camera.result, 0);
    EXPECT_EQ(camera.http.port, 8080); // the services came with the multicast query
    EXPECT_EQ(stateText("mstatic", "address", "ip"), QStringLiteral("10.9.0.131"));

    camera.timeLimitMs = 10000;
    // Finds the camera again at its new address and refreshes the record's network block from it.
    batch::WaitForCameraWorker(&camera);
    EXPECT_EQ(camera.result, 0);
    EXPECT_EQ(camera.ipAddress(), QStringLiteral("10.9.0.131"));
    EXPECT_EQ(camera.network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(camera.network.addressType, NetworkBlock::kAddressTypeStatic);
}

// Switching to DHCP succeeds, but with no server the camera is expected to stay at 192.168.1.245.
// WaitForCameraWorker then ends at -5.
TEST_F(BatchWorkersE2eTest, DhcpWithoutAServerEndsAsNoUsableAddress)
{
    CameraRecord camera = searched("00:1A:2B:3C:6F:02");
    camera.network.addressType = NetworkBlock::kAddressTypeDhcp;
    batch::SetIpWorker(&camera);
    ASSERT_EQ(camera.result, 0);

    camera.timeLimitMs = 3000; // the engine gives 60 s
    QElapsedTimer elapsed;
    elapsed.start();
    batch::WaitForCameraWorker(&camera);
    EXPECT_EQ(camera.result, -5);
    EXPECT_EQ(camera.ipAddress(), QStringLiteral("192.168.1.245"));
    // The worker uses its whole 3 s limit but stops before 6 s.
    EXPECT_GE(elapsed.elapsed(), 3000);
    EXPECT_LT(elapsed.elapsed(), 6000);
    // Asked again while the time lasted, but paced.
    const auto queries = requestsWith("mdhcp", "name", "BD_NETWORK_QUERY_REQ").size();
    // Between 4 and 10 queries in 3 s means one roughly every 0.3 to 0.75 s.
    EXPECT_GE(queries, 4);
    EXPECT_LE(queries, 10);
}

TEST_F(BatchWorkersE2eTest, RefusedMulticastChangeAndASilentCamera)
{
    CameraRecord camera = searched("00:1A:2B:3C:6F:03");
    setStatic(camera.network, "10.9.0.133");
    batch::SetIpWorker(&camera);
    // The camera refuses the change with -401 and keeps its old address.
    EXPECT_EQ(camera.result, -401);
    EXPECT_EQ(stateText("mrefuse", "address", "ip"), QStringLiteral("10.9.0.33"));

    // A copy with a MAC no camera has. Both workers end at -2 once the 2 s limit passes; the limit
    // is set again before each call.
    CameraRecord absent = camera;
    absent.header.macAddress.assign("00:1A:2B:3C:6F:99");
    absent.timeLimitMs = 2000;
    batch::WaitForCameraWorker(&absent);
    EXPECT_EQ(absent.result, -2);
    absent.timeLimitMs = 2000;
    batch::SetIpWorker(&absent);
    EXPECT_EQ(absent.result, -2);
}

TEST_F(BatchWorkersE2eTest, NativeHttpSetIpReportsRefusalsAndMovesTheCamera)
{
    CameraRecord camera = httpCamera("10.9.0.41", 8080);
    setLogin(camera, "wrong");
    setStatic(camera.network, "10.9.0.141");
    batch::SetIpWorker(&camera);
    // The native HTTP path reports a wrong login with the same -301 as the multicast path.
    EXPECT_EQ(camera.result, -301);

    // Without a new address type only the services are read.
    setLogin(camera, "admin");
    // With the address type unknown, the worker only reads the HTTP service and never calls
    // basicNetwork.cgi.
    camera.network.addressType = NetworkBlock::kAddressTypeUnknown;
    batch::SetIpWorker(&camera);
    EXPECT_EQ(camera.result, 0);
    EXPECT_TRUE(camera.http.isEnabled());
    EXPECT_EQ(camera.http.port, 8080);
    EXPECT_TRUE(requestsWith("hnative", "command", "/cgi-bin/basicNetwork.cgi").isEmpty());

    // A block the camera refuses: statusCode 3, nothing moves.
    setStatic(camera.network, "10.9.0.141");
    // The camera rejects this mask. The worker returns -401 with the camera's reason in
    // errorDetail, and the address does not change.
    camera.network.subnetMask.assign("255.0.255.0");
    batch::SetIpWorker(&camera);
    EXPECT_EQ(camera.result, -401);
    EXPECT_EQ(camera.errorDetail, QStringLiteral("invalid network setting"));
    EXPECT_EQ(stateText("hnative", "address", "ip"), QStringLiteral("10.9.0.41"));

    setStatic(camera.network, "10.9.0.141");
    batch::SetIpWorker(&camera);
    // Success also clears the errorDetail left by the refusal before.
    EXPECT_EQ(camera.result, 0);
    EXPECT_TRUE(camera.errorDetail.isEmpty());
    EXPECT_EQ(stateText("hnative", "address", "ip"), QStringLiteral("10.9.0.141"));
    EXPECT_EQ(stateText("hnative", "address", "gateway"), QStringLiteral("10.9.0.1"));
}

// A video server found by broadcast goes through param.cgi instead. The https values preset below
// must be replaced by what the device reports: disabled, port 443.
TEST_F(BatchWorkersE2eTest, VideoServerSetIpThroughParamCgi)
{
    CameraRecord server =
        httpCamera("10.9.0.52", 8080, "TalvenorKTR-500C", CameraRecord::kByBroadcast);
    server.nameBlock.cameraName.assign("Shed 2");
    server.https = {.enabled = 1, .port = 1}; // read again from the device
    setStatic(server.network, "10.9.0.152");
    batch::SetIpWorker(&server);
    EXPECT_EQ(server.result, 0);
    EXPECT_EQ(server.http.port, 8080);
    EXPECT_TRUE(server.http.isEnabled());
    EXPECT_FALSE(server.https.isEnabled());
    EXPECT_EQ(server.https.port, 443);
    EXPECT_EQ(stateText("server2", "address", "ip"), QStringLiteral("10.9.0.152"));
    EXPECT_EQ(stateText("server2", "address", "type"), QStringLiteral("static"));
    // The camera name ends up in the device's UPnP friendly-name parameter.
    EXPECT_EQ(stateText("server2", "paramTree", "Network.UPnP.FriendlyName"),
              QStringLiteral("Shed 2"));
}

TEST_F(BatchWorkersE2eTest, ConfigureWorkerPushesOnlyWhatTheRowGives)
{
    CameraRecord camera = httpCamera("10.9.0.42", 8080);
    camera.nameBlock.cameraName.assign("Yard");
    BatchSettings& batch = camera.batch;
    batch.newCameraName = QStringLiteral("Yard"); // unchanged: no upnp.cgi
    batch.stream1.videoCodec = QStringLiteral("H264");
    batch.stream1.width = 1280;
    batch.stream1.height = 720;
    batch.stream1.frameRate = QStringLiteral("25");
    batch.stream1.quality = QStringLiteral("7");
    batch.stream1.rateMode = QStringLiteral("0");
    batch.stream1.transport = QStringLiteral("0");
    batch.stream1.audioEnable = QStringLiteral("1");
    batch.stream1.audioCodec = QStringLiteral("G711");
    batch.stream2.videoCodec = QStringLiteral("MJPEG");
    batch.stream2.width = 640;
    batch.stream2.height = 480;
    batch.stream2.frameRate = QStringLiteral("15");
    batch.stream2.bitRate = QStringLiteral("512");
    batch.stream2.rateMode = QStringLiteral("1");
    batch.stream2.transport = QStringLiteral("1");
    batch.stream2.audioEnable = QStringLiteral("1");
    batch.stream2.audioCodec = QStringLiteral("AAC");
    batch.displayTimestamp = QStringLiteral("1");
    batch.timestampPosition = QStringLiteral("Left-Bottom");
    batch.newPassword = QStringLiteral("n3w-pass");
    batch::ConfigureWorker(&camera);
    EXPECT_EQ(camera.result, 0) << camera.errorDetail.toStdString();

    EXPECT_TRUE(requestsWith("conf", "command", "/cgi-bin/upnp.cgi").isEmpty());
    const QList<QJsonObject> channels = requestsWith("conf", "method", "POST");
    QString channelsBody;
    for (const QJsonObject& line : channels) {
        if (line.value(QStringLiteral("command")).toString() ==
            QLatin1String("/cgi-bin/channels.cgi"))
            channelsBody = line.value(QStringLiteral("body")).toString();
    }
    EXPECT_TRUE(channelsBody.contains(
        QStringLiteral("&c1VideoFormatConstantBitrate=0&c1VideoFormatQuality=70&")))
        << channelsBody.toStdString();
    EXPECT_TRUE(channelsBody.contains(QStringLiteral("&c1AudioFormatCodecSubType=PCMU")));
    EXPECT_TRUE(channelsBody.contains(QStringLiteral("&c2VideoFormatBitrateInKbps=512")));
    // Stream 2's audio settings are not sent, although they are filled in above.
    EXPECT_FALSE(channelsBody.contains(QStringLiteral("c2Audio"))) << channelsBody.toStdString();

    const QJsonArray stateChannels =
        testing_support::camsimState("conf").value(QStringLiteral("channels")).toArray();
    EXPECT_EQ(stateChannels[0].toObject().value(QStringLiteral("video.format.quality")).toString(),
              QStringLiteral("70"));
    // The Left-Bottom timestamp position shows up as YPos "1" on the second OSD window.
    EXPECT_EQ(stateText("conf", "cameraSettings", "videoOverlay.osdWindow2.YPos"),
              QStringLiteral("1"));
    // After the password change, the record holds the new password.
    EXPECT_EQ(camera.credentials.password.text(), QStringLiteral("n3w-pass"));
    // The stream description is built from stream 1's codec, audio codec and size.
    EXPECT_EQ(
        camera.streamDescription,
        (StreamDescription{QStringLiteral("Stream 1"), QStringLiteral("H264"),
                           QStringLiteral("G711"), QStringLiteral("1280"), QStringLiteral("720")}));

    // A new name goes out; a size the camera does not have ends the run with its reason.
    batch.newCameraName = QStringLiteral("Gate");
    batch.newPassword.clear();
    // A size the camera does not have: the run ends at -403 with the camera's reason. The new name
    // was already applied, and across the test only one camera.cgi request was logged.
    batch.stream1.width = batch.stream1.height = 9999999;
    batch::ConfigureWorker(&camera);
    EXPECT_EQ(camera.result, -403);
    EXPECT_EQ(camera.errorDetail, QStringLiteral("video resolution error"));
    EXPECT_EQ(testing_support::camsimState("conf").value(QStringLiteral("cameraName")).toString(),
              QStringLiteral("Gate"));
    EXPECT_EQ(requestsWith("conf", "command", "/cgi-bin/camera.cgi").size(), 1);

    // An empty name is refused by the camera: -402 with its reason.
    batch.newCameraName.clear();
    // The record's name is set to what the camera now has, so the empty new name is the only
    // change sent.
    camera.nameBlock.cameraName.assign("Gate");
    batch::ConfigureWorker(&camera);
    EXPECT_EQ(camera.result, -402);
    EXPECT_EQ(camera.errorDetail, QStringLiteral("camera name is empty"));
}

TEST_F(BatchWorkersE2eTest, ParamConfigureWorkerUpdatesAVideoServer)
{
    CameraRecord server = httpCamera("10.9.0.51", 8081, "KTR-500C", CameraRecord::kByBroadcast);
    setLogin(server, "wrong");
    // A wrong login ends this worker at -403, not at the -301 of SetIpWorker.
    batch::ParamConfigureWorker(&server);
    EXPECT_EQ(server.result, -403);

    setLogin(server, "admin");
    server.batch.newCameraName = QStringLiteral("Depot");
    server.batch.newPassword = QStringLiteral("s3cret");
    server.batch.stream1.videoCodec = QStringLiteral("H264");
    server.batch.stream1.width = 790, // no name: snapped to svga .height = 590;
        server.batch.stream1.frameRate = QStringLiteral("20");
    server.batch.stream1.bitRate = QStringLiteral("1024");
    server.batch.stream1.audioEnable = QStringLiteral("1");
    server.batch.stream1.audioCodec = QStringLiteral("AMR");
    batch::ParamConfigureWorker(&server);
    EXPECT_EQ(server.result, 0);
    // The worker writes the resolution it chose back into the batch settings.
    EXPECT_EQ(server.batch.stream1.width, 800);
    EXPECT_EQ(server.batch.stream1.height, 600);
    // These lists are what the simulated server reports in its parameter tree after the update.
    EXPECT_EQ(stateText("server", "paramTree", "Image.I0.Appearance.Resolution"),
              QStringLiteral("1080p,svga,d1,cif"));
    EXPECT_EQ(stateText("server", "paramTree", "Properties.Image.Format"),
              QStringLiteral("H264,MJPEG"));
    EXPECT_EQ(stateText("server", "paramTree", "Properties.Audio.Format"),
              QStringLiteral("G711,AAC,AMR"));
    EXPECT_EQ(stateText("server", "paramTree", "Properties.Audio.Audio"), QStringLiteral("yes"));
    EXPECT_EQ(stateText("server", "paramTree", "Framerate.H264"), QStringLiteral("20"));
    EXPECT_EQ(stateText("server", "paramTree", "Image.I0.Appearance.H264Bitrate"),
              QStringLiteral("1024"));
    EXPECT_EQ(testing_support::camsimState("server").value(QStringLiteral("cameraName")).toString(),
              QStringLiteral("Depot"));
    const QJsonArray users =
        testing_support::camsimState("server").value(QStringLiteral("users")).toArray();
    EXPECT_EQ(users[0].toObject().value(QStringLiteral("password")).toString(),
              QStringLiteral("s3cret"));
    // The read-back after the password change used the new password.
    EXPECT_EQ(server.credentials.password.text(), QStringLiteral("s3cret"));
    // Unlike ConfigureWorker, the description here does not echo what was pushed; it shows MJPEG
    // at 1920x1080.
    EXPECT_EQ(server.streamDescription,
              (StreamDescription{QStringLiteral("Stream 1"), QStringLiteral("MJPEG"),
                                 QStringLiteral("G711"), QStringLiteral("1920"),
                                 QStringLiteral("1080")}));
}

TEST_F(BatchWorkersE2eTest, ExportSettingsReaderFillsTheBatchSettings)
{
    // Found by UPnP: addressing from basicNetwork.cgi, both streams from channels.cgi.
    CameraRecord upnp = httpCamera("10.9.0.43", 8080);
    batch::ExportSettingsReader(&upnp);
    EXPECT_EQ(upnp.result, 0);
    // The addressing comes back from the camera as a static block, including the second DNS
    // server.
    EXPECT_EQ(upnp.network.addressType, NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(upnp.network.ipAddress.text(), QStringLiteral("10.9.0.43"));
    EXPECT_EQ(upnp.network.dns2.text(), QStringLiteral("10.9.0.3"));
    EXPECT_EQ(upnp.batch.stream1.videoCodec, QStringLiteral("H264"));
    EXPECT_EQ(upnp.batch.stream1.width, 1920);
    EXPECT_EQ(upnp.batch.stream1.rateMode, QStringLiteral("1"));
    EXPECT_EQ(upnp.batch.stream1.bitRate, QStringLiteral("4096"));
    EXPECT_EQ(upnp.batch.stream2.videoCodec, QStringLiteral("MJPEG"));
    EXPECT_EQ(upnp.batch.stream2.height, 480);
    EXPECT_EQ(upnp.batch.stream2.quality, QStringLiteral("9")); // 90 / 10
    EXPECT_EQ(upnp.batch.stream2.audioEnable, QStringLiteral("1"));
    EXPECT_EQ(upnp.batch.stream2.audioCodec, QStringLiteral("AMR"));

    // Found by multicast: addressing and services over the multicast protocol.
    CameraRecord multicast = searched("00:1A:2B:3C:6F:04");
    // HTTP is cleared first, so port 8080 has to come from the multicast read.
    multicast.http = {};
    batch::ExportSettingsReader(&multicast);
    EXPECT_EQ(multicast.result, 0);
    EXPECT_EQ(multicast.network.dns1.text(), QStringLiteral("10.9.0.2"));
    EXPECT_EQ(multicast.http.port, 8080);
    EXPECT_EQ(multicast.batch.stream1.rateMode, QStringLiteral("0"));
    EXPECT_EQ(multicast.batch.stream1.quality, QStringLiteral("7")); // 70 / 10

    // A multicast camera that does not answer keeps no login.
    CameraRecord absent = multicast;
    absent.header.macAddress.assign("00:1A:2B:3C:6F:98");
    absent.timeLimitMs = 2000;
    batch::ExportSettingsReader(&absent);
    // After the 2 s limit the reader ends at -2.
    EXPECT_EQ(absent.result, -2);
    EXPECT_TRUE(absent.credentials.userName.isEmpty());
    EXPECT_TRUE(absent.credentials.password.isEmpty());
}

TEST_F(BatchWorkersE2eTest, ExportSettingsReaderOfAVideoServer)
{
    CameraRecord server = httpCamera("10.9.0.53", 8080, "KTR-500C", CameraRecord::kByBroadcast);
    batch::ExportSettingsReader(&server);
    EXPECT_EQ(server.result, 0);
    // For a video server the firmware version is read too, and the streams are not taken from
    // channels.cgi.
    EXPECT_EQ(server.firmwareVersion(), QStringLiteral("2.0.4"));
    EXPECT_EQ(server.batch.stream1.videoCodec, QStringLiteral("H264"));
    EXPECT_EQ(server.batch.stream1.width, 1920);
    EXPECT_EQ(server.batch.stream1.height, 1080);
    EXPECT_EQ(server.batch.stream1.audioCodec, QStringLiteral("G711"));
    EXPECT_EQ(server.network.addressType, NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(server.network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_TRUE(requestsWith("server3", "command", "/cgi-bin/channels.cgi").isEmpty());
}
