/*
 * Checks SubnetAddress::parse and the network address, broadcast address and host range it derives
 * from an address and a mask.
 */
#include "camera/SubnetAddress.h"

#include "camera/Ipv4Text.h"

#include <gtest/gtest.h>
#include <optional>

TEST(SubnetAddressTest, KnowsItsNetworkBroadcastAndHosts)
{
    const auto subnet = [](const char* address, const char* mask) {
        return discovery::SubnetAddress::parse(QString::fromUtf8(address), QString::fromUtf8(mask));
    };
    // Example /25: 130 AND 128 gives network .128, and broadcast .255, so hosts run from .129 to
    // .254.
    const std::optional<discovery::SubnetAddress> slash25 =
        subnet("192.168.1.130", "255.255.255.128");
    ASSERT_TRUE(slash25);
    EXPECT_EQ(discovery::dottedQuad(slash25->network()), QStringLiteral("192.168.1.128"));
    EXPECT_EQ(discovery::dottedQuad(slash25->broadcast()), QStringLiteral("192.168.1.255"));
    EXPECT_TRUE(slash25->hasHosts());
    EXPECT_TRUE(slash25->hasHost(slash25->network() + 1));
    EXPECT_TRUE(slash25->hasHost(slash25->broadcast() - 1));
    EXPECT_FALSE(slash25->hasHost(slash25->network()));
    EXPECT_FALSE(slash25->hasHost(slash25->broadcast()));
    EXPECT_FALSE(slash25->hasHost(slash25->network() - 1));

    // /31 and /32 leave no address between network and broadcast, while /30 leaves two hosts.
    EXPECT_FALSE(subnet("10.0.0.1", "255.255.255.254")->hasHosts());
    EXPECT_FALSE(subnet("10.0.0.1", "255.255.255.255")->hasHosts());
    EXPECT_TRUE(subnet("10.0.0.1", "255.255.255.252")->hasHosts());
    // A mask whose one-bits are not contiguous, or a mask text with three parts, gives no subnet.
    EXPECT_FALSE(subnet("10.0.0.1", "255.255.0.255"));
    EXPECT_FALSE(subnet("10.0.0.1", "10.0.0"));
    // Leading zeros are read as decimal, not octal.
    EXPECT_EQ(discovery::dottedQuad(subnet("010.001.002.003", "255.0.0.0")->address),
              QStringLiteral("10.1.2.3"));
}
