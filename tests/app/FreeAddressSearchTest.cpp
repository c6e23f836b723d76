#include "app/FreeAddressSearch.h"

#include <gtest/gtest.h>
#include <optional>
#include <QSet>
#include <QStringList>
#include <vector>

namespace {

// Answers for the occupied host numbers of any /24 and records what was asked.
struct FakeNetwork
{
    QSet<int> occupied;
    QStringList probed;
    int pauses = 0;

    std::optional<int> search(const QString& base)
    {
        return app::findFreeHost(
            base,
            [this](const QString& address) {
                probed << address;
                return occupied.contains(address.section(u'.', 3).toInt());
            },
            [this] { ++pauses; });
    }
};

QSet<int> allHosts()
{
    QSet<int> hosts;
    for (int host = 1; host <= 254; ++host)
        hosts.insert(host);
    return hosts;
}

} // namespace

TEST(FreeAddressSearchTest, FindsFirstSilentHostAfterOwn)
{
    struct Case
    {
        const char* base;
        QSet<int> occupied;
        std::optional<int> expected;
        std::vector<const char*> probed;
    };
    const Case cases[] = {
        {"192.168.7.10", {}, 11, {"192.168.7.11"}},
        {"192.168.7.10", {11, 12}, 13, {"192.168.7.11", "192.168.7.12", "192.168.7.13"}},
        {"10.0.0.252", {253, 254, 1}, 2, {"10.0.0.253", "10.0.0.254", "10.0.0.1", "10.0.0.2"}},
        {"10.0.0.254", {1}, 2, {"10.0.0.1", "10.0.0.2"}},
        {"10.0.0.3", {4, 5}, 6, {"10.0.0.4", "10.0.0.5", "10.0.0.6"}},
        {"10.0.0.1", {2}, 3, {"10.0.0.2", "10.0.0.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        FakeNetwork network{c.occupied, {}, 0};
        EXPECT_EQ(network.search(QString::fromUtf8(c.base)), c.expected);
        QStringList probed;
        for (const char* address : c.probed)
            probed << QString::fromUtf8(address);
        EXPECT_EQ(network.probed, probed);
        EXPECT_EQ(network.pauses, probed.size() - 1); // between answered probes only
    }
}

TEST(FreeAddressSearchTest, FullSubnetProbesEveryOtherHostOnceAndFindsNone)
{
    FakeNetwork network{allHosts(), {}, 0};
    EXPECT_EQ(network.search(QStringLiteral("172.16.9.20")), std::nullopt);
    ASSERT_EQ(network.probed.size(), 253);
    EXPECT_EQ(network.probed.first(), QStringLiteral("172.16.9.21"));
    EXPECT_EQ(network.probed.last(), QStringLiteral("172.16.9.19"));
    EXPECT_FALSE(network.probed.contains(QStringLiteral("172.16.9.20")));
    EXPECT_FALSE(network.probed.contains(QStringLiteral("172.16.9.0")));
    EXPECT_FALSE(network.probed.contains(QStringLiteral("172.16.9.255")));
    EXPECT_EQ(network.pauses, 252);
}

TEST(FreeAddressSearchTest, OwnOctetOutsideTheCycleStillEnds)
{
    for (const char* base : {"172.16.9.0", "172.16.9.255"}) {
        SCOPED_TRACE(base);
        FakeNetwork network{allHosts(), {}, 0};
        EXPECT_EQ(network.search(QString::fromUtf8(base)), std::nullopt);
        EXPECT_EQ(network.probed.size(), 254);
        EXPECT_EQ(network.probed.first(), QStringLiteral("172.16.9.1"));
    }
}

TEST(FreeAddressSearchTest, BaseThatIsNoDottedQuadProbesNothing)
{
    for (const char* base : {"", "10.0.0", "10.0.0.300", "host.example"}) {
        SCOPED_TRACE(base);
        FakeNetwork network;
        EXPECT_EQ(network.search(QString::fromUtf8(base)), std::nullopt);
        EXPECT_TRUE(network.probed.isEmpty());
        EXPECT_EQ(app::hostInSameNetwork(QString::fromUtf8(base), 5), QString());
    }
}

TEST(FreeAddressSearchTest, FallbacksWhenNoHostIsFree)
{
    struct Case
    {
        int own;
        int proposal;       // network page
        int recommendation; // static page, for the connection-failure page
    };
    const Case cases[] = {
        {10, 20, 20},    {234, 244, 244}, {235, 244, 245}, {236, 246, 246}, {244, 254, 254},
        {245, 246, 246}, {250, 251, 251}, {252, 253, 253}, {253, 252, 252}, {254, 253, 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        EXPECT_EQ(app::proposalWithoutFreeHost(c.own), c.proposal);
        EXPECT_EQ(app::recommendationWithoutFreeHost(c.own), c.recommendation);
    }
}

TEST(FreeAddressSearchTest, HostInSameNetworkKeepsTheFirstThreeOctets)
{
    EXPECT_EQ(app::hostInSameNetwork(QStringLiteral("192.168.1.245"), 17),
              QStringLiteral("192.168.1.17"));
    EXPECT_EQ(app::hostInSameNetwork(QStringLiteral("010.001.002.003"), 254),
              QStringLiteral("10.1.2.254"));
}

TEST(FreeAddressSearchTest, FreeAddressFallsBackOnlyWhenTheSubnetIsFull)
{
    const auto answersFor = [](QSet<int> occupied) {
        return [occupied](const QString& address) {
            return occupied.contains(address.section(u'.', 3).toInt());
        };
    };
    EXPECT_EQ(app::freeAddressAfter(QStringLiteral("10.9.0.235"), answersFor({236, 237}), {},
                                    &app::proposalWithoutFreeHost),
              QStringLiteral("10.9.0.238"));
    EXPECT_EQ(app::freeAddressAfter(QStringLiteral("10.9.0.235"), answersFor(allHosts()), {},
                                    &app::proposalWithoutFreeHost),
              QStringLiteral("10.9.0.244"));
    EXPECT_EQ(app::freeAddressAfter(QStringLiteral("10.9.0.235"), answersFor(allHosts()), {},
                                    &app::recommendationWithoutFreeHost),
              QStringLiteral("10.9.0.245"));
    EXPECT_EQ(app::freeAddressAfter(QStringLiteral("no address"), answersFor({}), {},
                                    &app::proposalWithoutFreeHost),
              QString());
}
