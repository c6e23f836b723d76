/*
 * Each test starts with all eight proxy variables cleared. It then sets them one by one and checks
 * what readProxySettings reports about proxy use and the bypass list. It also checks that
 * writeProxyBypassList sets both the upper- and lower-case bypass variables.
 */
#include "platform/ProxySettings.h"

#include "support/EnvironmentScope.h"

#include <gtest/gtest.h>

namespace {

class ProxySettingsTest : public ::testing::Test
{
protected:
    // Clears every listed variable so that the test's own environment does not decide the results.
    ProxySettingsTest() { m_environment.clear(); }

    testing_support::EnvironmentScope m_environment{{"http_proxy", "https_proxy", "HTTP_PROXY",
                                                     "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                                                     "no_proxy", "NO_PROXY"}};
};

} // namespace

TEST_F(ProxySettingsTest, AnyNonEmptyProxyVariableMeansAProxyIsInUse)
{
    EXPECT_FALSE(platform::readProxySettings().directAndProxy);
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        SCOPED_TRACE(name);
        // A variable that is set but empty does not count as a proxy.
        qputenv(name, "");
        EXPECT_FALSE(platform::readProxySettings().directAndProxy);
        qputenv(name, "http://proxy.test:3128");
        EXPECT_TRUE(platform::readProxySettings().directAndProxy);
        qunsetenv(name);
    }
    // A bypass list alone does not mean a proxy is in use.
    qputenv("no_proxy", "localhost");
    EXPECT_FALSE(platform::readProxySettings().directAndProxy);
}

TEST_F(ProxySettingsTest, BypassListPrefersLowerCaseUnlessEmpty)
{
    EXPECT_EQ(platform::readProxySettings().bypassList, QString());
    qputenv("NO_PROXY", "upper");
    EXPECT_EQ(platform::readProxySettings().bypassList, QStringLiteral("upper"));
    // An empty lower-case no_proxy falls back to NO_PROXY.
    qputenv("no_proxy", "");
    EXPECT_EQ(platform::readProxySettings().bypassList, QStringLiteral("upper"));
    qputenv("no_proxy", "lower");
    EXPECT_EQ(platform::readProxySettings().bypassList, QStringLiteral("lower"));
}

TEST_F(ProxySettingsTest, WriteSetsBothVariablesAndRefusesNul)
{
    qputenv("no_proxy", "old");
    // Non-ASCII text is stored as UTF-8 in both variables.
    EXPECT_TRUE(platform::writeProxyBypassList(QStringLiteral("http://10.0.0.*,kamera-ü")));
    EXPECT_EQ(qgetenv("no_proxy"), QByteArray("http://10.0.0.*,kamera-\xc3\xbc"));
    EXPECT_EQ(qgetenv("NO_PROXY"), qgetenv("no_proxy"));
    EXPECT_EQ(platform::readProxySettings().bypassList, QStringLiteral("http://10.0.0.*,kamera-ü"));

    // A string with a NUL in it is refused, and the earlier value stays in place.
    EXPECT_FALSE(platform::writeProxyBypassList(QStringLiteral("a") + QChar(0) + u'b'));
    EXPECT_EQ(qgetenv("no_proxy"), QByteArray("http://10.0.0.*,kamera-\xc3\xbc"));
}
