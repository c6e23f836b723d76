/*
 * Checks the value conversions behind a site record. SiteIpNumber reads dotted IPv4 text as one
 * 32-bit number. PluginName picks a plugin name from manufacturer text by table order.
 * siteRecordForCamera and singleCameraSiteRecord fill the fixed array of site values from a
 * camera. The single-camera export differs from the site file record in its match key, in the
 * chosen stream's values, and in leaving the two OSD entries and the SyncUpnp entry empty.
 */
#include "CameraFixture.h"
#include "recorder/CredentialEncryption.h"
#include "recorder/PluginName.h"
#include "recorder/SiteIpNumber.h"
#include "recorder/SiteRecordFromCamera.h"

#include <gtest/gtest.h>

using recorder::SiteRecord;

TEST(SiteIpNumber, FirstPartIsTheMostSignificantByte)
{
    struct Case
    {
        const char16_t* text;
        std::optional<quint32> number;
    };
    const Case cases[] = {
        {u"192.168.1.10", 3232235786u},
        {u"0.0.0.0", 0u},
        {u"255.255.255.255", 4294967295u},
        {u"10.0.0.1", 167772161u},
        {u" 192.168.001.010\n", 3232235786u}, // blanks around, leading zeros are decimal
        {u"192.168.1.256", std::nullopt},     // would spill into the next byte
        {u"192.168.1", std::nullopt},
        {u"192.168.1.10.5", std::nullopt},
        {u"192.168..10", std::nullopt},
        {u"192.168.1.-1", std::nullopt},
        {u"192.168.1.1x", std::nullopt},
        {u"192.168.1.0010", std::nullopt},
        {u"", std::nullopt},
        {u"camera.local", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recorder::SiteIpNumber(QStringView(c.text)), c.number)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(PluginName, FirstKeyFoundInTheManufacturerWins)
{
    struct Case
    {
        const char16_t* manufacturer;
        const char16_t* plugin;
    };
    // Keys are matched case-sensitively and tried in a fixed table order. The first key of the
    // table found anywhere in the text wins, so Finest axis gives Axis rather than Fine. Text with
    // no key, including empty text, gives the default name.
    const Case cases[] = {
        {u"Talvenor Systems", u"Talvenor"},
        {u"NetworkCamera", u"Talvenor"},
        {u"axis communications", u"Axis"},
        {u"Axis Communications", u"Talvenor"}, // case-sensitive: "axis" is not found
        {u"Vivotek Inc.", u"VIVOTEK"},
        {u"ACTi Corporation", u"ACTi"},
        {u"Fine Co", u"Fine"},
        {u"Scallop Imaging", u"Scallop"},
        {u"Topica", u"TOPICA"},
        {u"Hikvision Digital", u"HIKVISION"},
        {u"Hikvision, also Vivotek", u"VIVOTEK"}, // table order, not text order
        {u"Finest axis", u"Axis"},
        {u"", u"Talvenor"},
        {u"Unknown Maker", u"Talvenor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recorder::PluginName(QStringView(c.manufacturer)), QString::fromUtf16(c.plugin))
            << QString::fromUtf16(c.manufacturer).toStdString();
}

TEST(SiteRecordFromCamera, ValuesOfTheSiteFileAndOfTheSingleCameraExport)
{
    const discovery::CameraRecord camera = recorder_test::camera(
        QStringLiteral("Lobby"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55");
    // The expected Password value is computed with the same encryption function rather than
    // written out.
    const QString password = QString::fromLatin1(*recorder::encryptPassword("kelpo"));
    const auto record = recorder::siteRecordForCamera(camera);
    ASSERT_TRUE(record);
    // The values follow the order of the SiteRecord indexes. The address is stored as the number
    // 3232235786, not as dotted text.
    const std::array<QString, SiteRecord::kValueCount> expected{
        QStringLiteral("Lobby"),
        QStringLiteral("1"),
        QString(),
        QStringLiteral("3232235786"),
        QStringLiteral("8080"),
        QStringLiteral("admin"),
        password,
        QStringLiteral("1"),
        QStringLiteral("TALVENOR IP Camera"),
        QStringLiteral("Stream 1"),
        QStringLiteral("Lobby"),
        QStringLiteral("2.1.7"),
        QStringLiteral("00:11:22:33:44:55"),
        QStringLiteral("TV-3100"),
        QStringLiteral("http"),
        QStringLiteral("G711"),
        QStringLiteral("H264"),
        QStringLiteral("1280"),
        QStringLiteral("720"),
        QStringLiteral("1"),
        QStringLiteral("1"),
        QStringLiteral("1"),
    };
    EXPECT_EQ(record->values, expected);
    // Both records match by IP, even though the single-camera record's match key reads NEW SITE.
    EXPECT_EQ(record->matchMode, SiteRecord::kMatchByIp);

    const discovery::StreamDescription chosen{.streamName = QStringLiteral("Stream2"),
                                              .videoCodec = QStringLiteral("MJPEG"),
                                              .audioCodec = QStringLiteral("AMR"),
                                              .videoWidth = QStringLiteral("640"),
                                              .videoHeight = QStringLiteral("480")};
    const auto single = recorder::singleCameraSiteRecord(camera, chosen);
    ASSERT_TRUE(single);
    std::array<QString, SiteRecord::kValueCount> singleExpected = expected;
    // Only these entries change from the site file record; the rest, including the numeric IP and
    // the encrypted password, stay the same.
    singleExpected[SiteRecord::MatchKey] = QStringLiteral("NEW SITE");
    singleExpected[SiteRecord::StreamType] = QStringLiteral("Stream2");
    singleExpected[SiteRecord::AudioCodec] = QStringLiteral("AMR");
    singleExpected[SiteRecord::VideoCodec] = QStringLiteral("MJPEG");
    singleExpected[SiteRecord::VideoWidth] = QStringLiteral("640");
    singleExpected[SiteRecord::VideoHeight] = QStringLiteral("480");
    singleExpected[SiteRecord::OsdSiteName] = QString();
    singleExpected[SiteRecord::OsdTime] = QString();
    singleExpected[SiteRecord::SyncUpnp] = QString();
    EXPECT_EQ(single->values, singleExpected);
    EXPECT_EQ(single->matchMode, SiteRecord::kMatchByIp);
}

TEST(SiteRecordFromCamera, PortIsTheHttpPortAndAMalformedAddressIsLeftEmpty)
{
    discovery::CameraRecord camera = recorder_test::camera(
        QStringLiteral("Gate"), QStringLiteral("192.168.1.300"), "00:11:22:33:44:66");
    // The Port value here is http.port even with HTTP disabled, whereas the site list export
    // writes that column empty.
    camera.http = {.enabled = 0, .port = 81}; // reached by https: the site file keeps port 81
    const auto record = recorder::siteRecordForCamera(camera);
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)[SiteRecord::Port], QStringLiteral("81"));
    EXPECT_EQ((*record)[SiteRecord::Ip], QString());
}
