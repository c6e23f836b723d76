// What the cameras of one process share on one interface: who holds which address, and the
// routing table each subnet gets while cameras are in it.

#include "SharedLink.h"

#include <gtest/gtest.h>

namespace camsim {
namespace {

TEST(SharedLink, AnAddressGoesOnWithItsFirstHolderAndOffWithItsLast)
{
    SharedLink link(QStringLiteral("eth0"));
    EXPECT_TRUE(link.claim(0x0A090015));
    EXPECT_FALSE(link.claim(0x0A090015)); // a second camera on the same address
    EXPECT_TRUE(link.claim(0x0A090016));
    EXPECT_FALSE(link.release(0x0A090015));
    EXPECT_TRUE(link.release(0x0A090015));
    EXPECT_FALSE(link.release(0x0A090015)); // held by nobody any more
    EXPECT_TRUE(link.release(0x0A090016));
}

std::string joined(const std::vector<QStringList>& commands)
{
    QStringList lines;
    for (const QStringList& command : commands)
        lines << command.join(QLatin1Char(' '));
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST(SharedLink, EachSubnetRoutesThroughATableOfItsOwn)
{
    SharedLink link(QStringLiteral("eth0"));
    const SharedLink::Subnet lan{0x0A090000, 16, 0x0A090001}; // 10.9.0.0/16 via 10.9.0.1
    const SharedLink::Subnet foreign{0xAC100000, 16, 0};      // 172.16.0.0/16, no gateway
    EXPECT_EQ(joined(link.enter(lan)),
              "route replace 10.9.0.0/16 dev eth0 table 1000\n"
              "route replace default via 10.9.0.1 dev eth0 onlink table 1000\n"
              "rule add from 10.9.0.0/16 table 1000 priority 1000");
    EXPECT_EQ(joined(link.enter(lan)), "");
    EXPECT_EQ(joined(link.enter(foreign)), "route replace 172.16.0.0/16 dev eth0 table 1001\n"
                                           "route replace unreachable default table 1001\n"
                                           "rule add from 172.16.0.0/16 table 1001 priority 1001");
    EXPECT_EQ(joined(link.leave(lan)), "");
    EXPECT_EQ(joined(link.leave(lan)), "rule del priority 1000\nroute flush table 1000");
    EXPECT_EQ(joined(link.leave(lan)), ""); // nobody left in it
    // The same subnet with another gateway is another table.
    EXPECT_EQ(link.enter({0x0A090000, 16, 0x0A0900FE}).size(), 3u);
    EXPECT_EQ(joined(link.leave(foreign)), "rule del priority 1001\nroute flush table 1001");
}

} // namespace
} // namespace camsim
