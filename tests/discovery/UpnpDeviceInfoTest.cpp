/*
 * Checks upnpCameraRecord, which turns a UPnP device description into a CameraRecord marked as
 * found by UPnP. The tests show which properties reach the record: the friendly name, model name,
 * model number, manufacturer and report time are copied, the presentation URL picks the enabled
 * service, its port and the address written into the status text, and the UDN's last group gives
 * the MAC. Texts longer than their record fields are cut.
 */
#include "discovery/UpnpDeviceInfo.h"

#include "camera/CameraRecord.h"

#include <gtest/gtest.h>

using discovery::CameraRecord;
using discovery::HttpInfoBlock;
using discovery::UpnpDeviceInfo;

namespace {

// Every property is filled, including ones the record does not take, so the equality test below
// shows that those are dropped.
UpnpDeviceInfo lobbyDevice()
{
    UpnpDeviceInfo device;
    device.friendlyName = QStringLiteral("Lobby");
    device.udn = QStringLiteral("uuid:00000000-0000-1000-8000-001a2b3c4d01");
    device.presentationUrl = QStringLiteral("https://10.9.0.21:8443/");
    device.description = QStringLiteral("Talvenor TRV-8310 network camera");
    device.manufacturer = QStringLiteral("Talvenor");
    device.manufacturerUrl = QStringLiteral("http://www.talvenor.example/");
    device.modelName = QStringLiteral("TRV-8310");
    device.modelNumber = QStringLiteral("3.2.1");
    device.modelUrl = QStringLiteral("http://www.talvenor.example/products/TRV-8310");
    device.serialNumber = QStringLiteral("001A2B3C4D01");
    device.deviceType = QStringLiteral("urn:schemas-upnp-org:device:DigitalSecurityCamera:1");
    device.upc = QStringLiteral("123456789012");
    device.reportedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    return device;
}

TEST(UpnpDeviceInfoTest, DeviceBecomesACameraRecordFoundByUpnp)
{
    const UpnpDeviceInfo device = lobbyDevice();
    const CameraRecord record = discovery::upnpCameraRecord(device);

    EXPECT_EQ(record.nameBlock.valueAt0, 1u);
    EXPECT_EQ(record.cameraName(), QStringLiteral("Lobby"));
    EXPECT_EQ(record.status.text.text(), QStringLiteral("MyIP=10.9.0.21"));
    EXPECT_EQ(record.ipAddress(), QStringLiteral("10.9.0.21"));
    // The MAC is built from the UDN's last group and keeps that group's letter case.
    EXPECT_EQ(record.macAddress(), QStringLiteral("00:1a:2b:3c:4d:01"));
    EXPECT_EQ(record.modelName(), QStringLiteral("TRV-8310"));
    EXPECT_EQ(record.firmwareVersion(), QStringLiteral("3.2.1"));
    EXPECT_EQ(record.manufacturer(), QStringLiteral("Talvenor"));
    EXPECT_EQ(record.lastSeen, device.reportedAt);
    EXPECT_EQ(record.foundBy, CameraRecord::kByUpnp);
    EXPECT_TRUE(record.fromUpnp);

    // Only those properties reach the record: a record built by hand from them is equal.
    CameraRecord expected;
    expected.nameBlock.valueAt0 = 1;
    expected.nameBlock.cameraName.assign("Lobby");
    expected.status.text.assign("MyIP=10.9.0.21");
    expected.currentIpAddress = QStringLiteral("10.9.0.21");
    expected.header.macAddress.assign("00:1a:2b:3c:4d:01");
    expected.header.modelName.assign("TRV-8310");
    expected.deviceInfo.firmwareVersion.assign("3.2.1");
    expected.manufacturerText.assign("Talvenor");
    expected.lastSeen = device.reportedAt;
    expected.foundBy = CameraRecord::kByUpnp;
    expected.fromUpnp = true;
    // An https URL with port 8443 enables HTTPS on that port and leaves HTTP disabled with its
    // default of 80.
    expected.https = {.enabled = 1, .port = 8443};
    expected.http = {.enabled = 0, .port = 80};
    EXPECT_EQ(record, expected);
}

struct UrlCase
{
    const char* url;
    HttpInfoBlock http;
    HttpInfoBlock https;
    const char* status;
    const char* ip;
};

TEST(UpnpDeviceInfoTest, PresentationUrlChoosesTheServiceItsPortAndTheAddress)
{
    // The scheme is matched in any letter case. Without a port, HTTPS uses 443 and HTTP 80, and
    // the disabled service keeps its default port; an empty URL gives HTTP on 80, no status text
    // and no address.
    const UrlCase cases[] = {
        {"https://10.9.0.21:8443/", {0, 80}, {1, 8443}, "MyIP=10.9.0.21", "10.9.0.21"},
        {"HTTPS://10.9.0.22/", {0, 80}, {1, 443}, "MyIP=10.9.0.22", "10.9.0.22"},
        {"http://10.9.0.23/", {1, 80}, {0, 443}, "MyIP=10.9.0.23", "10.9.0.23"},
        {"http://10.9.0.24:8080/index.html", {1, 8080}, {0, 443}, "MyIP=10.9.0.24", "10.9.0.24"},
        {"http://10.9.0.25", {1, 80}, {0, 443}, "MyIP=10.9.0.25", "10.9.0.25"},
        {"", {1, 80}, {0, 443}, "", ""},
    };
    for (const UrlCase& c : cases) {
        UpnpDeviceInfo device;
        device.presentationUrl = QString::fromLatin1(c.url);
        const CameraRecord record = discovery::upnpCameraRecord(device);
        EXPECT_EQ(record.http, c.http) << c.url;
        EXPECT_EQ(record.https, c.https) << c.url;
        EXPECT_EQ(record.status.text.text(), QString::fromLatin1(c.status)) << c.url;
        EXPECT_EQ(record.ipAddress(), QString::fromLatin1(c.ip)) << c.url;
    }
}

TEST(UpnpDeviceInfoTest, MacComesFromALastUdnGroupOfTwelveCharactersOrMore)
{
    // The last '-'-separated group must hold at least 12 characters; its first 12 become the MAC,
    // joined in pairs by colons.
    const std::pair<const char*, const char*> cases[] = {
        {"uuid:00000000-0000-1000-8000-001A2B3C4D01", "00:1A:2B:3C:4D:01"},
        {"uuid:00000000-0000-1000-8000-001A2B3C4D01FF", "00:1A:2B:3C:4D:01"}, // first 12
        {"uuid:00000000-0000-1000-8000-001A2B3C4D0", ""},                     // 11 characters
        {"uuid:camera", ""},
        {"001A2B3C4D01", "00:1A:2B:3C:4D:01"}, // no "-": the whole text is the last group
        {"", ""},
    };
    for (const auto& [udn, mac] : cases) {
        UpnpDeviceInfo device;
        device.udn = QString::fromLatin1(udn);
        EXPECT_EQ(discovery::macFromUdn(device.udn), QString::fromLatin1(mac)) << udn;
        EXPECT_EQ(discovery::upnpCameraRecord(device).macAddress(), QString::fromLatin1(mac))
            << udn;
    }
}

TEST(UpnpDeviceInfoTest, LongTextsAreCutToTheirFields)
{
    UpnpDeviceInfo device;
    device.friendlyName = QString(200, u'n');
    device.modelName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    device.modelNumber = QString(100, u'9');
    const CameraRecord record = discovery::upnpCameraRecord(device);
    // Texts are cut to their field sizes: 128 characters of name, 16 of model name and 65 of model
    // number.
    EXPECT_EQ(record.cameraName(), QString(128, u'n'));
    EXPECT_EQ(record.modelName(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(record.firmwareVersion(), QString(65, u'9'));
}

} // namespace
