// Simple mode's choice between DHCP and a static address, and the static settings it sends.
#include "app/SimpleModeAddressing.h"

#include <gtest/gtest.h>

using discovery::FrameHeader;

namespace {

FrameHeader pcAdapter(quint8 addressType, FrameHeader::Ipv4 address, FrameHeader::Ipv4 mask)
{
    FrameHeader header;
    header.addressType = addressType;
    header.ipAddress = address;
    header.subnetMask = mask;
    header.gateway = {10, 9, 0, 1};
    header.dns1 = {10, 9, 0, 2};
    header.dns2 = {10, 9, 0, 3};
    return header;
}

constexpr quint8 kStatic = 0;
constexpr quint8 kDhcp = 1;
constexpr FrameHeader::Ipv4 kPcAddress{10, 9, 0, 10};
constexpr FrameHeader::Ipv4 kClassC{255, 255, 255, 0};
constexpr FrameHeader::Ipv4 kNoLeaseAddress{169, 254, 10, 20};
constexpr FrameHeader::Ipv4 kNoLeaseMask{255, 255, 0, 0};

} // namespace

TEST(SimpleModeAddressing, ChoosesDhcpOnlyWhenThePcHasARealLease)
{
    struct Case
    {
        quint8 pcType;
        FrameHeader::Ipv4 address;
        FrameHeader::Ipv4 mask;
        const char16_t* detected;
        bool dhcp;
    };
    const Case cases[] = {
        {kDhcp, kPcAddress, kClassC, u"DHCP", true},
        {kDhcp, kPcAddress, kClassC, u"StaticIP", true},
        {kDhcp, kPcAddress, kClassC, u"PPPoE", false},
        {kStatic, kPcAddress, kClassC, u"DHCP", false},
        {kStatic, kPcAddress, kClassC, u"StaticIP", false},
        {kStatic, kPcAddress, kClassC, u"PPPoE", false},
        {kDhcp, kNoLeaseAddress, kNoLeaseMask, u"DHCP", false},
        {kStatic, kNoLeaseAddress, kNoLeaseMask, u"", false},
        // A 169.254 address with another mask is not the missing-lease case.
        {kDhcp, kNoLeaseAddress, kClassC, u"DHCP", true},
        // An unknown detection result falls back to DHCP.
        {kStatic, kPcAddress, kClassC, u"", true},
        {kStatic, kPcAddress, kClassC, u"dhcp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.detected).toStdString() + " pc type " +
                     std::to_string(c.pcType) + " pc " + std::to_string(c.address[0]));
        EXPECT_EQ(app::simpleModeUsesDhcp(pcAdapter(c.pcType, c.address, c.mask),
                                          QString::fromUtf16(c.detected)),
                  c.dhcp);
    }
}

TEST(SimpleModeAddressing, StaticSettingsTakeTheHostInThePcsNetworkAndItsServers)
{
    const discovery::NetworkBlock settings =
        app::simpleModeStaticSettings(pcAdapter(kDhcp, kNoLeaseAddress, kNoLeaseMask), 21);
    EXPECT_EQ(settings.addressType, discovery::NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(settings.ipAddress.text(), u"169.254.10.21");
    EXPECT_EQ(settings.subnetMask.text(), u"255.255.0.0");
    EXPECT_EQ(settings.gateway.text(), u"10.9.0.1");
    EXPECT_EQ(settings.dns1.text(), u"10.9.0.2");
    EXPECT_EQ(settings.dns2.text(), u"10.9.0.3");
}
