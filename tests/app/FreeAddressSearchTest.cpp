/*
 * Tests the search for a free address in a subnet and the two settings builders that use it.
 * findFreeAddress takes an own address and a mask and calls the probe for each candidate host in
 * turn. It stops at the first host that does not answer, and calls the pause callback between
 * probes. FakeNetwork records the probe order and counts pauses, so each case checks both the
 * result and the exact sequence. recommendedStaticSettings and proposedStaticSettings wrap the
 * search and fill the remaining settings from an adapter or from the camera's current block.
 */
#include "app/rules/FreeAddressSearch.h"

#include "app/flows/NetworkPageFlow.h"
#include "app/flows/StaticIpPageFlow.h"

#include <gtest/gtest.h>
#include <optional>
#include <QSet>
#include <QStringList>
#include <utility>
#include <vector>

namespace {

// Answers for the occupied addresses (or for every address when `allAnswer`) and records
// what was asked.
struct FakeNetwork
{
    explicit FakeNetwork(QSet<QString> occupiedAddresses = {}, bool everyAddressAnswers = false)
        : occupied(std::move(occupiedAddresses)), allAnswer(everyAddressAnswers)
    {
    }

    QSet<QString> occupied;
    // When set, every probe answers, which simulates a full subnet.
    bool allAnswer = false;
    QStringList probed;
    int pauses = 0;

    // The probe returns true, meaning the address answered and is taken, for occupied addresses or
    // for all of them. It appends each probed address in order; the pause callback only counts
    // calls.
    std::optional<QString> search(const char* own, const char* mask)
    {
        return app::findFreeAddress(
            QString::fromUtf8(own), QString::fromUtf8(mask),
            [this](const QString& address) {
                probed << address;
                return allAnswer || occupied.contains(address);
            },
            [this] { ++pauses; });
    }
};

QSet<QString> addresses(std::initializer_list<const char*> texts)
{
    QSet<QString> set;
    for (const char* text : texts)
        set.insert(QString::fromUtf8(text));
    return set;
}

QStringList list(const std::vector<const char*>& texts)
{
    QStringList result;
    for (const char* text : texts)
        result << QString::fromUtf8(text);
    return result;
}

} // namespace

TEST(FreeAddressSearchTest, FindsFirstSilentHostAfterOwnWithinTheRealSubnet)
{
    struct Case
    {
        const char* own;
        const char* mask;
        QSet<QString> occupied;
        const char* expected; // nullptr: none free
        std::vector<const char*> probed;
    };
    const Case cases[] = {
        // A /24.
        {"192.168.7.10", "255.255.255.0", {}, "192.168.7.11", {"192.168.7.11"}},
        {"192.168.7.10", "255.255.255.0", addresses({"192.168.7.11", "192.168.7.12"}),
         "192.168.7.13", {"192.168.7.11", "192.168.7.12", "192.168.7.13"}},
        {"10.0.0.252", "255.255.255.0", addresses({"10.0.0.253", "10.0.0.254", "10.0.0.1"}),
         "10.0.0.2", {"10.0.0.253", "10.0.0.254", "10.0.0.1", "10.0.0.2"}},
        {"10.0.0.254", "255.255.255.0", addresses({"10.0.0.1"}), "10.0.0.2",
         {"10.0.0.1", "10.0.0.2"}},
        // A /16: the host numbers run on into the next octet, and wrap above the network.
        {"10.9.0.10", "255.255.0.0", {}, "10.9.0.11", {"10.9.0.11"}},
        {"10.9.0.254", "255.255.0.0", addresses({"10.9.0.255"}), "10.9.1.0",
         {"10.9.0.255", "10.9.1.0"}},
        {"10.9.255.253", "255.255.0.0", addresses({"10.9.255.254"}), "10.9.0.1",
         {"10.9.255.254", "10.9.0.1"}},
        // A /25: the upper half ends below its broadcast address .255, the lower half
        // below .127; both wrap to their first host.
        {"192.168.1.130", "255.255.255.128", {}, "192.168.1.131", {"192.168.1.131"}},
        {"192.168.1.253", "255.255.255.128", addresses({"192.168.1.254"}), "192.168.1.129",
         {"192.168.1.254", "192.168.1.129"}},
        {"192.168.1.125", "255.255.255.128", addresses({"192.168.1.126"}), "192.168.1.1",
         {"192.168.1.126", "192.168.1.1"}},
        // A /30 has two hosts: the other one is the only candidate.
        {"10.0.0.1", "255.255.255.252", {}, "10.0.0.2", {"10.0.0.2"}},
        {"10.0.0.2", "255.255.255.252", addresses({"10.0.0.1"}), nullptr, {"10.0.0.1"}},
        // An own address that is the network or broadcast address: every host a candidate.
        {"10.0.0.0", "255.255.255.252", addresses({"10.0.0.1"}), "10.0.0.2",
         {"10.0.0.1", "10.0.0.2"}},
        {"10.0.0.3", "255.255.255.252", addresses({"10.0.0.1"}), "10.0.0.2",
         {"10.0.0.1", "10.0.0.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + "/" + c.mask);
        FakeNetwork network(c.occupied);
        const std::optional<QString> found = network.search(c.own, c.mask);
        if (c.expected)
            EXPECT_EQ(found, QString::fromUtf8(c.expected));
        else
            EXPECT_EQ(found, std::nullopt);
        EXPECT_EQ(network.probed, list(c.probed));
        // Pauses equal probes minus one, because no pause follows the final probe, whether that
        // probe found a free host or ended the search.
        EXPECT_EQ(network.pauses, network.probed.size() - 1); // between answered probes only
    }
}

TEST(FreeAddressSearchTest, FullSubnetProbesEveryOtherHostOnceAndFindsNone)
{
    struct Case
    {
        const char* own;
        const char* mask;
        int probes;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"172.16.9.20", "255.255.255.0", 253, "172.16.9.21", "172.16.9.19"},
        {"172.16.9.0", "255.255.255.0", 254, "172.16.9.1", "172.16.9.254"},
        {"172.16.9.255", "255.255.255.0", 254, "172.16.9.1", "172.16.9.254"},
        {"192.168.1.130", "255.255.255.128", 125, "192.168.1.131", "192.168.1.129"},
        {"192.168.1.10", "255.255.255.128", 125, "192.168.1.11", "192.168.1.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + "/" + c.mask);
        FakeNetwork network({}, true);
        EXPECT_EQ(network.search(c.own, c.mask), std::nullopt);
        ASSERT_EQ(network.probed.size(), c.probes);
        EXPECT_EQ(network.probed.first(), QString::fromUtf8(c.first));
        EXPECT_EQ(network.probed.last(), QString::fromUtf8(c.last));
        EXPECT_FALSE(network.probed.contains(QString::fromUtf8(c.own)));
        // Turning the list into a set checks that no address was probed twice.
        EXPECT_EQ(QSet<QString>(network.probed.begin(), network.probed.end()).size(), c.probes);
        EXPECT_EQ(network.pauses, c.probes - 1);
    }
}

TEST(FreeAddressSearchTest, LargeSubnetIsProbedOnlyForTheHostsFollowingTheOwn)
{
    FakeNetwork network({}, true);
    EXPECT_EQ(network.search("10.9.255.200", "255.255.0.0"), std::nullopt);
    ASSERT_EQ(network.probed.size(), app::kMaxFreeAddressProbes);
    EXPECT_EQ(network.probed.at(0), QStringLiteral("10.9.255.201"));
    EXPECT_EQ(network.probed.at(53), QStringLiteral("10.9.255.254"));
    // The broadcast and network addresses are skipped at the wrap.
    EXPECT_EQ(network.probed.at(54), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(network.probed.last(), QStringLiteral("10.9.0.200"));
    EXPECT_FALSE(network.probed.contains(QStringLiteral("10.9.255.255")));
    EXPECT_FALSE(network.probed.contains(QStringLiteral("10.9.0.0")));

    FakeNetwork wide({}, true);
    EXPECT_EQ(wide.search("10.1.2.3", "255.0.0.0"), std::nullopt);
    ASSERT_EQ(wide.probed.size(), app::kMaxFreeAddressProbes);
    EXPECT_EQ(wide.probed.last(), QStringLiteral("10.1.3.1"));
}

TEST(FreeAddressSearchTest, NoSubnetWithHostsProbesNothing)
{
    // Every row leaves no subnet with another host in it. The search must return nothing before
    // the first probe.
    const std::pair<const char*, const char*> cases[] = {
        {"", "255.255.255.0"},
        {"10.0.0", "255.255.255.0"},
        {"10.0.0.300", "255.255.255.0"},
        {"host.example", "255.255.255.0"},
        {"10.0.0.1", ""},
        {"10.0.0.1", "255.0.255.0"},     // not contiguous
        {"10.0.0.1", "255.255.255.254"}, // a /31
        {"10.0.0.1", "255.255.255.255"}, // a /32
        {"0.0.0.0", "0.0.0.0"},          // an adapter without an address
    };
    for (const auto& [own, mask] : cases) {
        SCOPED_TRACE(std::string(own) + "/" + mask);
        FakeNetwork network;
        EXPECT_EQ(network.search(own, mask), std::nullopt);
        EXPECT_TRUE(network.probed.isEmpty());
    }
}

namespace {

// Builds an adapter whose first DNS server is its gateway. The recommendation test then expects
// that value in dns1.
platform::NetworkAdapter adapter(const char* address, const char* mask, const char* gateway)
{
    platform::NetworkAdapter entry;
    entry.ipAddress = QString::fromUtf8(address);
    entry.subnetMask = QString::fromUtf8(mask);
    entry.gateway = QString::fromUtf8(gateway);
    entry.dns1 = entry.gateway;
    return entry;
}

// Captures probed by reference, so the caller's list must outlive the returned probe. The probe
// answers only for the occupied addresses.
app::AddressProbe answering(QSet<QString> occupied, QStringList& probed)
{
    return [occupied, &probed](const QString& address) {
        probed << address;
        return occupied.contains(address);
    };
}

} // namespace

TEST(FreeAddressSearchTest, RecommendationUsesTheChosenAdapterAndItsMask)
{
    // The first adapter has no address. Each case picks an adapter by its address and expects the
    // search to run in that adapter's subnet, with its gateway and dns1 copied into the result.
    const QList<platform::NetworkAdapter> adapters = {
        adapter("0.0.0.0", "0.0.0.0", ""),
        adapter("192.168.7.10", "255.255.255.0", "192.168.7.1"),
        adapter("10.9.0.10", "255.255.0.0", "10.9.0.1"),
        adapter("172.16.5.130", "255.255.255.128", "172.16.5.129"),
    };
    struct Case
    {
        const char* chosen;
        const char* mask;
        QSet<QString> occupied;
        const char* ip;
        const char* gateway;
    };
    const Case cases[] = {
        {"10.9.0.10", "255.255.0.0", {}, "10.9.0.11", "10.9.0.1"},
        {"10.9.0.10", "255.255.0.0", addresses({"10.9.0.11"}), "10.9.0.12", "10.9.0.1"},
        {"172.16.5.130", "255.255.255.128", {}, "172.16.5.131", "172.16.5.129"},
        {"192.168.7.10", "255.255.255.0", {}, "192.168.7.11", "192.168.7.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        QStringList probed;
        const discovery::NetworkBlock settings = app::recommendedStaticSettings(
            adapters, QString::fromUtf8(c.chosen), QString::fromUtf8(c.mask),
            answering(c.occupied, probed), {});
        EXPECT_EQ(settings.ipAddress.text(), QString::fromUtf8(c.ip));
        EXPECT_EQ(settings.subnetMask.text(), QString::fromUtf8(c.mask));
        EXPECT_EQ(settings.gateway.text(), QString::fromUtf8(c.gateway));
        EXPECT_EQ(settings.dns1.text(), QString::fromUtf8(c.gateway));
    }

    // The subnet is full: no address is recommended rather than one in use.
    QSet<QString> upperHalf;
    // All 126 hosts of the upper half, .129 to .254, answer. With the own .130 excluded, 125 are
    // probed. The address is left empty, but the mask is still filled.
    for (int host = 129; host <= 254; ++host)
        upperHalf.insert(QStringLiteral("172.16.5.%1").arg(host));
    QStringList probed;
    const discovery::NetworkBlock full = app::recommendedStaticSettings(
        adapters, QStringLiteral("172.16.5.130"), QStringLiteral("255.255.255.128"),
        answering(upperHalf, probed), {});
    EXPECT_EQ(full.ipAddress.text(), QString());
    EXPECT_EQ(full.subnetMask.text(), QStringLiteral("255.255.255.128"));
    EXPECT_EQ(probed.size(), 125);

    // An adapter that went away since: its address and mask as the camera's header gave them.
    probed.clear();
    const discovery::NetworkBlock gone = app::recommendedStaticSettings(
        adapters, QStringLiteral("10.40.0.10"), QStringLiteral("255.255.255.0"),
        answering({}, probed), {});
    EXPECT_EQ(gone.ipAddress.text(), QStringLiteral("10.40.0.11"));
    EXPECT_EQ(gone.subnetMask.text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(gone.gateway.text(), QString());
}

TEST(FreeAddressSearchTest, ProposalFollowsTheCamerasRealMask)
{
    discovery::NetworkBlock current;
    current.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    current.ipAddress.assign("172.16.5.253");
    current.subnetMask.assign("255.255.255.128");
    current.gateway.assign("172.16.5.129");
    current.dns1.assign("172.16.5.2");
    current.dns2.assign("172.16.5.3");

    QStringList probed;
    // With own .253 and .254 taken, the next candidate lies past the last host, so the search
    // wraps to .129, the first host of the upper half. The mask, gateway and both DNS servers are
    // copied from current; only the address is replaced.
    discovery::NetworkBlock settings = app::proposedStaticSettings(
        QStringLiteral("172.16.5.253"), current, answering(addresses({"172.16.5.254"}), probed),
        {});
    EXPECT_EQ(settings.addressType, discovery::NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(settings.ipAddress.text(), QStringLiteral("172.16.5.129"));
    EXPECT_EQ(settings.subnetMask.text(), QStringLiteral("255.255.255.128"));
    EXPECT_EQ(settings.gateway.text(), QStringLiteral("172.16.5.129"));
    EXPECT_EQ(settings.dns1.text(), QStringLiteral("172.16.5.2"));
    EXPECT_EQ(settings.dns2.text(), QStringLiteral("172.16.5.3"));
    EXPECT_EQ(probed,
              (QStringList{QStringLiteral("172.16.5.254"), QStringLiteral("172.16.5.129")}));

    // Every probed host answers: no address is proposed; the user enters one.
    QSet<QString> upperHalf;
    // The same full upper half as above: 125 probes and no address proposed.
    for (int host = 129; host <= 254; ++host)
        upperHalf.insert(QStringLiteral("172.16.5.%1").arg(host));
    probed.clear();
    settings = app::proposedStaticSettings(QStringLiteral("172.16.5.253"), current,
                                           answering(upperHalf, probed), {});
    EXPECT_EQ(settings.ipAddress.text(), QString());
    EXPECT_EQ(settings.subnetMask.text(), QStringLiteral("255.255.255.128"));
    EXPECT_EQ(probed.size(), 125);
}
