/*
 * Decides from the PC adapter's settings and the camera's detected network type whether simple
 * mode uses DHCP, and otherwise builds static settings in the adapter's /24.
 */
#include "app/SimpleModeAddressing.h"

#include "discovery/MulticastMessages.h"

namespace app {

namespace {

bool hasNoLease(const discovery::FrameHeader& pc)
{
    const discovery::FrameHeader::Ipv4 linkLocalMask{255, 255, 0, 0};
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
    // A static PC still yields true when the camera detected some type other than the three named.
    if (pcAdapter.addressType == discovery::NetworkBlock::kAddressTypeStatic && dhcpOrStatic)
        return false;
    return true;
}

discovery::NetworkBlock simpleModeStaticSettings(const discovery::FrameHeader& pcAdapter, int host)
{
    discovery::FrameHeader::Ipv4 address = pcAdapter.ipAddress;
    // Only the last octet changes; the cast keeps the low 8 bits, so host 300 would become 44.
    address[3] = quint8(host);
    discovery::NetworkBlock settings;
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    setText(settings.ipAddress, address);
    setText(settings.subnetMask, pcAdapter.subnetMask);
    setText(settings.gateway, pcAdapter.gateway);
    setText(settings.dns1, pcAdapter.dns1);
    setText(settings.dns2, pcAdapter.dns2);
    return settings;
}

} // namespace app
