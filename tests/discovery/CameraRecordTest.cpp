/*
 * Checks that a default CameraRecord holds the expected field values, that its text accessors
 * decode the UTF-8 bytes stored in its fixed-size fields, and how it picks scheme and port from
 * the enabled flags of its HTTP and HTTPS blocks. The last part is one parameterized test fed four
 * combinations of enabled services.
 */
#include "camera/CameraRecord.h"

#include <gtest/gtest.h>
#include <ostream>

using discovery::CameraRecord;
using discovery::HttpInfoBlock;

namespace {

TEST(CameraRecordTest, NewRecordHasTheDocumentedDefaults)
{
    const CameraRecord record;
    EXPECT_EQ(record.matchMode, 0u);
    EXPECT_EQ(record.foundBy, 0u);
    EXPECT_EQ(record.seenBy, 0u);
    EXPECT_TRUE(record.valid);
    EXPECT_FALSE(record.busy);
    EXPECT_EQ(record.result, -1);
    EXPECT_EQ(record.timeLimitMs, 30000);
    EXPECT_EQ(record.network.addressType, -1);
    // Both web services start disabled, each with its standard port, so a new record describes a
    // camera with no service known to be on.
    EXPECT_EQ(record.http, (HttpInfoBlock{.enabled = 0, .port = 80}));
    EXPECT_EQ(record.https, (HttpInfoBlock{.enabled = 0, .port = 443}));
    EXPECT_EQ(record.credentials.privilegeLevel, 1);
    EXPECT_TRUE(record.macAddress().isEmpty());
    EXPECT_TRUE(record.manufacturer().isEmpty());
    EXPECT_TRUE(record.ipAddress().isEmpty());
}

TEST(CameraRecordTest, AccessorsDecodeTheUtf8Fields)
{
    CameraRecord record;
    record.header.macAddress.assignTerminated("00:11:22:AA:BB:CC");
    // The model name goes in with assign and the others with assignTerminated; the accessors must
    // decode the stored bytes the same way either way.
    record.header.modelName.assign("TC-2000\xC3\x9C"); // "TC-2000Ü"
    record.nameBlock.cameraName.assignTerminated("Kamera S\xC3\xBC"
                                                 "d");
    record.deviceInfo.firmwareVersion.assignTerminated("v2.1");
    record.manufacturerText.assignTerminated("Talvenor");

    EXPECT_EQ(record.macAddress(), QStringLiteral("00:11:22:AA:BB:CC"));
    EXPECT_EQ(record.modelName(), QString::fromUtf8("TC-2000\xC3\x9C"));
    EXPECT_EQ(record.cameraName(), QString::fromUtf8("Kamera S\xC3\xBC"
                                                     "d"));
    EXPECT_EQ(record.firmwareVersion(), QStringLiteral("v2.1"));
    EXPECT_EQ(record.manufacturer(), QStringLiteral("Talvenor"));
}

// One combination of HTTP and HTTPS blocks, with the full web address and the CGI scheme and port
// the record should derive from it.
struct ServiceCase
{
    HttpInfoBlock http;
    HttpInfoBlock https;
    const char* webAddress;
    const char* cgiScheme;
    int cgiPort;
};

// Prints a case by its flags and ports, so a failing parameter is named by its input.
void PrintTo(const ServiceCase& c, std::ostream* out)
{
    *out << "http " << c.http.enabled << "/" << c.http.port << ", https " << c.https.enabled << "/"
         << c.https.port;
}

class CameraRecordServiceTest : public testing::TestWithParam<ServiceCase>
{
};

// The web page prefers HTTPS; CGI requests prefer HTTP.
TEST_P(CameraRecordServiceTest, ChoosesSchemeAndPortByEnabledServices)
{
    const ServiceCase& c = GetParam();
    CameraRecord record;
    record.currentIpAddress = QStringLiteral("192.168.0.90");
    record.http = c.http;
    record.https = c.https;

    EXPECT_EQ(record.webAddress(), QString::fromUtf8(c.webAddress));
    EXPECT_EQ(record.cgiScheme(), QString::fromUtf8(c.cgiScheme));
    EXPECT_EQ(record.cgiPort(), c.cgiPort);
}

// Web uses HTTPS if enabled, else HTTP; CGI uses HTTP if enabled, else HTTPS. So with neither
// enabled they split (web at port 80, CGI at 443), and with both they split the other way (web at
// 444, CGI at 81).
INSTANTIATE_TEST_SUITE_P(
    Services, CameraRecordServiceTest,
    testing::Values(ServiceCase{{0, 80}, {0, 443}, "http://192.168.0.90:80", "https", 443},
                    ServiceCase{{1, 8080}, {0, 443}, "http://192.168.0.90:8080", "http", 8080},
                    ServiceCase{{0, 80}, {1, 8443}, "https://192.168.0.90:8443", "https", 8443},
                    ServiceCase{{1, 81}, {1, 444}, "https://192.168.0.90:444", "http", 81}));

} // namespace
