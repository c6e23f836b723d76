/*
 * Tests the proxy bypass helpers. proxyBypassPattern turns an IP and mask into a wildcard pattern,
 * and withBypassEntries puts https and http entries for that pattern in front of a bypass list
 * unless the list already holds them. AddProxyBypass writes the result to both no_proxy and
 * NO_PROXY, but only when a proxy variable is set. The fixture clears the eight proxy variables
 * and captures log lines.
 */
#include "app/flows/ProxyBypass.h"

#include "support/EnvironmentScope.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

const QString kHttp = QStringLiteral("http://192.168.1.*");
const QString kHttps = QStringLiteral("https://192.168.1.*");

QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

class AddProxyBypassTest : public ::testing::Test
{
protected:
    // Clearing every proxy variable first keeps the host's proxy settings out of each test.
    AddProxyBypassTest() { m_environment.clear(); }

    testing_support::EnvironmentScope m_environment{{"http_proxy", "https_proxy", "HTTP_PROXY",
                                                     "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                                                     "no_proxy", "NO_PROXY"}};
    testing_support::LogCapture m_log;
};

} // namespace

TEST(ProxyBypassTest, PatternKeepsOctetsWhereTheMaskIsNotZero)
{
    struct Case
    {
        const char* ip;
        const char* mask;
        const char* pattern; // nullptr: none
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.*"},
        {"192.168.1.10", "255.255.255.255", "192.168.1.10"},
        {"10.20.30.40", "255.0.0.0", "10.*.*.*"},
        {"172.16.5.4", "255.255.240.0", "172.16.5.*"},
        {"010.020.030.040", "255.255.0.0", "10.20.*.*"},
        {"192.168.1", "255.255.255.0", nullptr},
        {"192.168.1.10", "255.255.255", nullptr},
        {"192.168.1.10", "", nullptr},
        {"192.168.1.x", "255.255.255.0", nullptr},
        {"192.168.1.300", "255.255.255.0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ip);
        const auto pattern =
            app::proxyBypassPattern(QString::fromUtf8(c.ip), QString::fromUtf8(c.mask));
        if (c.pattern == nullptr)
            EXPECT_EQ(pattern, std::nullopt);
        else
            EXPECT_EQ(pattern, QString::fromUtf8(c.pattern));
    }
}

TEST(ProxyBypassTest, EntriesGoInFrontUnlessTheListHoldsThem)
{
    struct Case
    {
        const char* list;
        const char* expected;
        QStringList added;
    };
    const Case cases[] = {
        {"", "https://192.168.1.*,http://192.168.1.*", {kHttp, kHttps}},
        {"localhost,.example.com",
         "https://192.168.1.*,http://192.168.1.*,localhost,.example.com",
         {kHttp, kHttps}},
        {"HTTP://192.168.1.*,localhost",
         "https://192.168.1.*,HTTP://192.168.1.*,localhost",
         {kHttps}},
        {"localhost, https://192.168.1.* ,http://192.168.1.*",
         "localhost, https://192.168.1.* ,http://192.168.1.*",
         {}},
        {"http://192.168.1.*.example,xhttps://192.168.1.*",
         "https://192.168.1.*,http://192.168.1.*,http://192.168.1.*.example,xhttps://192.168.1.*",
         {kHttp, kHttps}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const app::BypassListUpdate update =
            app::withBypassEntries(QString::fromUtf8(c.list), QStringLiteral("192.168.1.*"));
        EXPECT_EQ(update.list, QString::fromUtf8(c.expected));
        EXPECT_EQ(update.added, c.added);
        EXPECT_TRUE(
            app::withBypassEntries(update.list, QStringLiteral("192.168.1.*")).added.isEmpty());
    }
}

// The second and third calls also return true, yet the entries are added and logged only once,
// http first. The old "localhost" stays last in both variables.
TEST_F(AddProxyBypassTest, AddsTheSubnetOnceWhenAProxyIsInUse)
{
    qputenv("https_proxy", "http://proxy.test:3128");
    qputenv("no_proxy", "localhost");

    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(
            app::AddProxyBypass(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0")));
    }
    const QString expected = QStringLiteral("https://192.168.1.*,http://192.168.1.*,localhost");
    EXPECT_EQ(environment("no_proxy"), expected);
    EXPECT_EQ(environment("NO_PROXY"), expected);
    EXPECT_EQ(m_log.lines(),
              (QStringList{QStringLiteral("Lumeris::Add http://192.168.1.* to the proxy bypass "
                                          "list.\r\n"),
                           QStringLiteral("Lumeris::Add https://192.168.1.* to the proxy bypass "
                                          "list.\r\n")}));
}

// An empty http_proxy counts as no proxy, so the call returns false, nothing is logged and
// NO_PROXY is not created.
TEST_F(AddProxyBypassTest, WithoutProxyTheListIsLeftAlone)
{
    qputenv("no_proxy", "localhost");
    qputenv("http_proxy", "");

    EXPECT_FALSE(
        app::AddProxyBypass(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0")));
    EXPECT_EQ(environment("no_proxy"), QStringLiteral("localhost"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("NO_PROXY"));
    EXPECT_TRUE(m_log.lines().isEmpty());
}

// ALL_PROXY alone counts as a proxy, so each refusal here comes from the input: it is empty,
// over-long, has too few parts or is not numeric.
TEST_F(AddProxyBypassTest, BadInputIsRefusedAndChangesNothing)
{
    qputenv("ALL_PROXY", "socks5://proxy.test:1080");
    const char* cases[][2] = {
        {"", "255.255.255.0"},
        {"192.168.1.10", ""},
        {"192.168.100.1000x", "255.255.255.0"}, // 17 characters
        {"192.168.1.10", "255.255.255.0.000"},
        {"192.168.1", "255.255.255.0"},
        {"192.168.1.10", "mask"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_FALSE(app::AddProxyBypass(QString::fromUtf8(c[0]), QString::fromUtf8(c[1])));
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("no_proxy"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("NO_PROXY"));
}

// Only NO_PROXY is set, so its value is used. The two entries take 20 + 19 = 39 bytes, and full is
// max − 20 bytes, so the result would be max + 19 and nothing is stored.
TEST_F(AddProxyBypassTest, ListThatWouldOverflowIsNotStored)
{
    qputenv("http_proxy", "http://proxy.test:3128");
    const QByteArray full(app::kMaxProxyBypassListBytes - 20, 'a');
    qputenv("NO_PROXY", full);

    EXPECT_FALSE(
        app::AddProxyBypass(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0")));
    EXPECT_EQ(qgetenv("NO_PROXY"), full);
    EXPECT_FALSE(qEnvironmentVariableIsSet("no_proxy"));

    // One entry still fits: 12,000 bytes are allowed.
    const QByteArray entries("https://192.168.1.*,http://192.168.1.*,");
    // Here the https entry is already present, so only the 19-byte http entry is added to the max
    // − 19 bytes. The result is exactly the maximum, which is accepted.
    const QByteArray rest(app::kMaxProxyBypassListBytes - entries.size(), 'a');
    qputenv("NO_PROXY", "https://192.168.1.*," + rest);
    EXPECT_TRUE(
        app::AddProxyBypass(QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0")));
    EXPECT_EQ(qgetenv("no_proxy").size(), app::kMaxProxyBypassListBytes);
}
