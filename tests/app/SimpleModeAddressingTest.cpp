// Simple mode's choice between DHCP and a static address, and the static settings it sends.
#include "app/rules/SimpleModeAddressing.h"

#include "camera/Ipv4Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <QSet>
#include <QStringList>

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
    // pcType is the adapter's address type, detected is the text result of the network detection,
    // and dhcp is the expected choice.
    struct Case
    {
        quint8 pcType;
        FrameHeader::Ipv4 address;
        FrameHeader::Ipv4 mask;
        const char16_t* detected;
        bool dhcp;
    };
    // Reading the rows: a DHCP adapter gets DHCP when detection says "DHCP" or "StaticIP", but not
    // for "PPPoE" or a missing lease. A static adapter gets DHCP only when detection is blank or
    // unrecognised. Matching is case-sensitive: "dhcp" is unrecognised and so falls back to DHCP,
    // while "DHCP" on a static adapter gives false.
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
        // The first octet is enough to tell the 10.x rows from the 169.254 rows in the trace.
        SCOPED_TRACE(QString::fromUtf16(c.detected).toStdString() + " pc type " +
                     std::to_string(c.pcType) + " pc " + std::to_string(c.address[0]));
        EXPECT_EQ(app::simpleModeUsesDhcp(pcAdapter(c.pcType, c.address, c.mask),
                                          QString::fromUtf16(c.detected)),
                  c.dhcp);
    }
}

namespace {

// Static settings for the PC adapter (address and mask as the controller keeps them), with
// the occupied addresses answering the probe.
std::optional<discovery::NetworkBlock> staticSettings(const char* address, const char* mask,
                                                      QSet<QString> occupied,
                                                      QStringList* probed = nullptr)
{
    // The address and mask are passed both parsed into the header and as text; both must be valid
    // dotted quads because the parse result is dereferenced. The final argument is passed empty.
    const FrameHeader header =
        pcAdapter(kStatic, *discovery::parseDottedQuad(address),
                  *discovery::parseDottedQuad(mask));
    return app::simpleModeStaticSettings(
        header, QString::fromUtf8(address), QString::fromUtf8(mask),
        [&](const QString& candidate) {
            // Every candidate is recorded, in order, when the caller wants the list; a candidate
            // counts as taken when it is in the occupied set.
            if (probed)
                *probed << candidate;
            return occupied.contains(candidate);
        },
        {});
}

} // namespace

TEST(SimpleModeAddressing, StaticSettingsTakeTheHostInThePcsNetworkAndItsServers)
{
    const std::optional<discovery::NetworkBlock> settings =
        staticSettings("169.254.10.20", "255.255.0.0", {});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->addressType, discovery::NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(settings->ipAddress.text(), u"169.254.10.21");
    EXPECT_EQ(settings->subnetMask.text(), u"255.255.0.0");
    EXPECT_EQ(settings->gateway.text(), u"10.9.0.1");
    EXPECT_EQ(settings->dns1.text(), u"10.9.0.2");
    EXPECT_EQ(settings->dns2.text(), u"10.9.0.3");
}

TEST(SimpleModeAddressing, StaticAddressIsAFreeHostOfThePcsRealSubnet)
{
    struct Case
    {
        const char* pc;
        const char* mask;
        QSet<QString> occupied;
        const char* expected;
    };
    const Case cases[] = {
        {"10.9.0.10",
         "255.255.255.0",
         {QStringLiteral("10.9.0.11"), QStringLiteral("10.9.0.12")},
         "10.9.0.13"},
        // A /16: past the PC's third octet, never its network or broadcast address.
        {"10.9.0.10", "255.255.0.0", {}, "10.9.0.11"},
        {"10.9.0.254", "255.255.0.0", {}, "10.9.0.255"},
        {"10.9.255.253", "255.255.0.0", {QStringLiteral("10.9.255.254")}, "10.9.0.1"},
        // A /25: the upper half wraps below its broadcast address .255 to .129.
        {"192.168.1.253", "255.255.255.128", {QStringLiteral("192.168.1.254")}, "192.168.1.129"},
        {"192.168.1.126", "255.255.255.128", {}, "192.168.1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pc) + "/" + c.mask);
        QStringList probed;
        const std::optional<discovery::NetworkBlock> settings =
            staticSettings(c.pc, c.mask, c.occupied, &probed);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->ipAddress.text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(settings->subnetMask.text(), QString::fromUtf8(c.mask));
        // The PC's own address is never offered as a candidate.
        EXPECT_FALSE(probed.contains(QString::fromUtf8(c.pc)));
    }
}

TEST(SimpleModeAddressing, NoFreeHostGivesNoSettings)
{
    QSet<QString> all;
    for (int host = 129; host <= 254; ++host)
        all.insert(QStringLiteral("192.168.1.%1").arg(host));
    QStringList probed;
    EXPECT_EQ(staticSettings("192.168.1.130", "255.255.255.128", all, &probed), std::nullopt);
    // 126 hosts minus the PC's own address gives 125 probes before giving up.
    EXPECT_EQ(probed.size(), 125);
    // A PC adapter whose subnet has no host to give is not probed.
    probed.clear();
    // A /31 leaves no host to hand out, so the search returns nothing without probing.
    EXPECT_EQ(staticSettings("10.9.0.10", "255.255.255.254", {}, &probed), std::nullopt);
    EXPECT_TRUE(probed.isEmpty());
}
