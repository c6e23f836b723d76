/*
 * Chooses Simple mode's addressing for a camera from the PC adapter it answered through, and
 * builds the static settings when DHCP is not used. The static settings take a free host from
 * findFreeAddress, the adapter's mask, and the gateway and DNS servers carried in the camera's
 * header.
 */
#include "app/rules/SimpleModeAddressing.h"

#include "camera/Ipv4Text.h"
#include "camera/SubnetAddress.h"

namespace app {

namespace {

bool hasNoLease(const discovery::FrameHeader& pc)
{
    const discovery::FrameHeader::Ipv4 linkLocalMask{255, 255, 0, 0};
    // A link-local address with a /16 mask is what a PC gets when no DHCP server answered.
    return pc.ipAddress[0] == 169 && pc.ipAddress[1] == 254 && pc.subnetMask == linkLocalMask;
}

void setText(discovery::FixedText<16>& field, const discovery::FrameHeader::Ipv4& address)
{
    field.assign(discovery::dottedQuad(address).toLatin1());
}

} // namespace

bool simpleModeUsesDhcp(const discovery::FrameHeader& pcAdapter, const QString& detectedType)
{
    const bool dhcpOrStatic = detectedType == u"DHCP" || detectedType == u"StaticIP";
    if (hasNoLease(pcAdapter) || detectedType == u"PPPoE")
        return false;
    // A static PC whose camera reported some other type than "DHCP" or "StaticIP" still gets DHCP.
    if (pcAdapter.addressType == discovery::NetworkBlock::kAddressTypeStatic && dhcpOrStatic)
        return false;
    return true;
}

std::optional<discovery::NetworkBlock>
simpleModeStaticSettings(const discovery::FrameHeader& pcAdapter, const QString& adapterAddress,
                         const QString& adapterMask, const AddressProbe& probe,
                         const ProbePause& pause)
{
    const std::optional<QString> address =
        findFreeAddress(adapterAddress, adapterMask, probe, pause);
    if (!address)
        return std::nullopt;
    // This parse uses the same inputs that findFreeAddress already parsed successfully, so subnet
    // holds a value here.
    const std::optional<discovery::SubnetAddress> subnet =
        discovery::SubnetAddress::parse(adapterAddress, adapterMask);
    discovery::NetworkBlock settings;
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    settings.ipAddress.assign(address->toLatin1());
    // The mask is written in the parsed dotted form rather than as the adapter's text.
    settings.subnetMask.assign(discovery::dottedQuad(subnet->mask).toLatin1());
    setText(settings.gateway, pcAdapter.gateway);
    setText(settings.dns1, pcAdapter.dns1);
    setText(settings.dns2, pcAdapter.dns2);
    return settings;
}

} // namespace app
