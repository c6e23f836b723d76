// The UPnP description made from a camera, and which searches the device answers.

#include "UpnpDescription.h"

#include "FleetFile.h"
#include "SsdpSearchRules.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QXmlStreamReader>

namespace camsim {
namespace {

// Parses the JSON as a fleet and returns the first camera's initial data. If parsing fails, the
// test is marked failed with the parser's error and a default CameraData comes back, so the
// caller's checks still run and fail on their own.
CameraData camera(const char* json)
{
    QString error;
    const auto fleet = parseFleet(QByteArray(json), &error);
    EXPECT_TRUE(fleet.has_value()) << error.toStdString();
    return fleet ? fleet->front().initial : CameraData{};
}

// Element name -> text of root/device, read back with a real XML reader.
QMap<QString, QString> readBack(const QByteArray& xml)
{
    QMap<QString, QString> fields;
    QXmlStreamReader reader(xml);
    // Stack of open element names. Only elements three deep under root/device are collected;
    // deeper or other elements are just pushed and popped.
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            if (path.size() == 3 && path[0] == QStringLiteral("root") &&
                path[1] == QStringLiteral("device")) {
                EXPECT_EQ(reader.namespaceUri(), QStringLiteral("urn:schemas-upnp-org:device-1-0"));
                // readElementText consumes the element's end tag as well, so the name is popped
                // here and the end-element branch never sees it. A repeated field name overwrites
                // the earlier text.
                fields.insert(path[2], reader.readElementText());
                path.removeLast();
            }
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    // Unescaped "&" or "<", or characters XML 1.0 forbids, would show up here as a reader error.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return fields;
}

TEST(UpnpDescription, DefaultsOfAMinimalCamera)
{
    // Only name, MAC, model and IP are given; every other field comes from defaults.
    const CameraData c = camera(R"([{"name": "cam1", "mac": "00:1a:2B:3C:4D:01",
        "model": "TRV-8310", "address": {"ip": "10.9.0.21"}}])");
    const auto f = readBack(UpnpDescription::of(c).toXml());
    EXPECT_EQ(f.value(QStringLiteral("deviceType")),
              QStringLiteral("urn:schemas-upnp-org:device:DigitalSecurityCamera:1"));
    // The UDN keeps the MAC's twelve hex digits in the case the fleet file wrote them, while
    // serialNumber below upper-cases them.
    EXPECT_EQ(f.value(QStringLiteral("UDN")),
              QStringLiteral("uuid:00000000-0000-1000-8000-001a2B3C4D01")); // the MAC's own case
    EXPECT_EQ(f.value(QStringLiteral("friendlyName")), QStringLiteral("cam1"));
    EXPECT_EQ(f.value(QStringLiteral("manufacturer")), QStringLiteral("Talvenor"));
    EXPECT_EQ(f.value(QStringLiteral("manufacturerURL")),
              QStringLiteral("http://www.talvenor.example/"));
    EXPECT_EQ(f.value(QStringLiteral("modelURL")),
              QStringLiteral("http://www.talvenor.example/products/TRV-8310"));
    EXPECT_EQ(f.value(QStringLiteral("modelName")), QStringLiteral("TRV-8310"));
    EXPECT_EQ(f.value(QStringLiteral("modelNumber")), QStringLiteral("1.0.0"));
    EXPECT_EQ(f.value(QStringLiteral("modelDescription")),
              QStringLiteral("Talvenor TRV-8310 network camera"));
    EXPECT_EQ(f.value(QStringLiteral("serialNumber")), QStringLiteral("001A2B3C4D01"));
    EXPECT_EQ(f.value(QStringLiteral("presentationURL")), QStringLiteral("http://10.9.0.21:80/"));
    const QString upc = f.value(QStringLiteral("UPC"));
    ASSERT_EQ(upc.size(), 12);
    // UPC-A check: digits at indices 0, 2, …, 10 weigh 3, and the others, including the check
    // digit at index 11, weigh 1. For 036000291452: 3·(0+6+0+2+1+5) = 42, plus 3+0+0+9+4 = 16,
    // plus 2 gives 60, and 60 % 10 == 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += upc[i].digitValue() * (i % 2 == 0 && i < 11 ? 3 : 1);
    EXPECT_EQ(sum % 10, 0) << upc.toStdString(); // UPC-A check digit
}

TEST(UpnpDescription, PresentationUrlFollowsHttpsAndPorts)
{
    CameraData c = camera(R"([{"name": "cam1", "mac": "00:1A:2B:3C:4D:01", "model": "M",
        "address": {"ip": "10.9.0.21"}, "http": {"port": 8080},
        "https": {"enabled": true, "port": 8443}}])");
    // HTTPS, when enabled, takes precedence with its own port.
    EXPECT_EQ(UpnpDescription::of(c).presentationUrl, QStringLiteral("https://10.9.0.21:8443/"));
    c.https.enabled = false;
    EXPECT_EQ(UpnpDescription::of(c).presentationUrl, QStringLiteral("http://10.9.0.21:8080/"));
    c.http.enabled = false; // nothing better to offer: still the HTTP port
    c.address.ip = QStringLiteral("172.16.5.9");
    // The host always follows the current IP, and with both protocols off the URL falls back to
    // http on the HTTP port.
    EXPECT_EQ(UpnpDescription::of(c).presentationUrl, QStringLiteral("http://172.16.5.9:8080/"));
}

TEST(UpnpDescription, TextsAreEscapedAndAnEmptyManufacturerStaysEmpty)
{
    // Model, description and friendly name carry XML special characters. The manufacturer is set
    // explicitly to empty, deviceInfo key 470 supplies the description, and upnp overrides the
    // friendly name and UDN.
    CameraData c = camera(R"([{"name": "cam4", "mac": "00:1A:2B:3C:4D:04", "model": "A&B <1>",
        "manufacturer": "", "deviceInfo": {"470": "Dome \"outdoor\" & <IR>"},
        "upnp": {"friendlyName": "Side Door & <Yard> \u00e9", "udn": "uuid:short-1"},
        "address": {"ip": "10.9.0.24"}}])");
    // The literal is split because "\x1f2" would be read as one hex escape. U+0001 and U+001F are
    // dropped, leaving "v12".
    c.upnp.modelNumber = QStringLiteral("v1\x01\x1f"
                                        "2"); // no place for these in XML 1.0
    const auto f = readBack(UpnpDescription::of(c).toXml());
    EXPECT_EQ(f.value(QStringLiteral("friendlyName")),
              QStringLiteral("Side Door & <Yard> ") + QChar(0xe9));
    EXPECT_EQ(f.value(QStringLiteral("modelName")), QStringLiteral("A&B <1>"));
    EXPECT_EQ(f.value(QStringLiteral("modelDescription")),
              QStringLiteral("Dome \"outdoor\" & <IR>"));
    EXPECT_EQ(f.value(QStringLiteral("modelNumber")), QStringLiteral("v12"));
    EXPECT_EQ(f.value(QStringLiteral("UDN")), QStringLiteral("uuid:short-1"));
    // The element is still written, just empty, and both URLs derived from the manufacturer come
    // out empty too.
    ASSERT_TRUE(f.contains(QStringLiteral("manufacturer")));
    EXPECT_EQ(f.value(QStringLiteral("manufacturer")), QString());
    EXPECT_EQ(f.value(QStringLiteral("manufacturerURL")), QString());
    EXPECT_EQ(f.value(QStringLiteral("modelURL")), QString());
    c.upnp.friendlyName.clear();
    c.identity.deviceInfo.remove(470);
    // Without a deviceInfo description, the text is the model plus " network camera", with no
    // manufacturer prefix since the manufacturer is empty.
    EXPECT_EQ(UpnpDescription::of(c).modelDescription, QStringLiteral("A&B <1> network camera"));
}

TEST(SsdpSearchRules, TargetsTheDeviceAnswers)
{
    // matches answers ssdp:all and upnp:rootdevice outright. It answers the UDN only when the text
    // is exact, case included. It answers the device type when the prefix matches exactly and the
    // trailing version is a number no greater than the device's own.
    const QString camera = QStringLiteral("urn:schemas-upnp-org:device:DigitalSecurityCamera:1");
    const QString udn = QStringLiteral("uuid:00000000-0000-1000-8000-001A2B3C4D01");
    const struct
    {
        const char* st;
        bool answered;
    } cases[] = {
        {"ssdp:all", true},
        {"upnp:rootdevice", true},
        {"uuid:00000000-0000-1000-8000-001A2B3C4D01", true},
        {"uuid:00000000-0000-1000-8000-001a2b3c4d01", false}, // exact text only
        {"urn:schemas-upnp-org:device:DigitalSecurityCamera:1", true},
        {"urn:schemas-upnp-org:device:DigitalSecurityCamera:0", true}, // older version
        {"urn:schemas-upnp-org:device:DigitalSecurityCamera:2", false},
        {"urn:schemas-upnp-org:device:digitalsecuritycamera:1", false},
        {"urn:schemas-upnp-org:device:Basic:1", false},
        {"urn:schemas-upnp-org:device:DigitalSecurityCamera", false},
        {"urn:schemas-upnp-org:device:DigitalSecurityCamera:x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ssdp::matches(QString::fromLatin1(c.st), camera, udn), c.answered) << c.st;
}

TEST(SsdpSearchRules, SearchesGssdpDropsBeforeLookingAtTheTarget)
{
    const QString discover = QStringLiteral("\"ssdp:discover\"");
    const QString st = QStringLiteral("ssdp:all");
    // refusal returns an empty string when the search is answered, otherwise the reason. MX is
    // read like atoi: leading blanks and trailing junk are ignored, so " 3s" gives 3.
    EXPECT_EQ(ssdp::refusal(st, discover, QStringLiteral("2")), QString());
    EXPECT_EQ(ssdp::refusal(st, discover, QStringLiteral(" 3s")), QString()); // atoi reads 3
    EXPECT_EQ(ssdp::refusal(QString(), discover, QStringLiteral("2")), QStringLiteral("no ST"));
    // MAN must be the quoted text exactly, quotes and case included; an empty value is refused as
    // well.
    for (const char* man : {"ssdp:discover", "\"ssdp:Discover\"", ""})
        EXPECT_EQ(ssdp::refusal(st, QString::fromLatin1(man), QStringLiteral("2")),
                  QStringLiteral("MAN is not \"ssdp:discover\""))
            << man;
    // "x2" reads as 0 under atoi, so it is refused just like "0", "-1" and an empty value.
    for (const char* mx : {"", "0", "-1", "x2"})
        EXPECT_EQ(ssdp::refusal(st, discover, QString::fromLatin1(mx)),
                  QStringLiteral("no positive MX"))
            << mx;
}

} // namespace
} // namespace camsim
