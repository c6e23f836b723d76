/*
 * Checks the static IP page's address fields and turns accepted input into the settings to send.
 * validateStaticIpInput reads each field into a Field and applies rules in a fixed order:
 * single-field octet rules first, then the blank checks, then the IP and mask combination. It
 * returns either the popup texts of the first rule that fails or the five addresses rewritten as
 * dotted quads. staticSettings copies those quads into a static NetworkBlock. Each popup helper
 * pairs a text key with its built-in English text.
 */
#include "app/rules/StaticIpValidation.h"

#include "camera/Ipv4Text.h"
#include "camera/SubnetAddress.h"

#include <optional>
#include <utility>

namespace app {

namespace {

using discovery::numericAddress;
using discovery::SubnetAddress;
using Octets = discovery::Ipv4Octets;

PopupText popupText(const char16_t* key, const char16_t* defaultText)
{
    return {QString::fromUtf16(key), QString::fromUtf16(defaultText)};
}

PopupText invalidMaskText()
{
    return popupText(u"str9", u"Invalid subnet mask. Please enter a valid mask.");
}
PopupText invalidCombinationText()
{
    return popupText(u"str10", u"Invalid IP or subnet mask address.");
}
PopupText networkPartZeroText()
{
    return popupText(u"str11",
                     u"The combination of IP address and subnet mask is invalid. All of the bits "
                     u"in the network address portion of the IP address are set to 0. Please "
                     u"enter a valid combination of IP address and subnet mask.");
}
// The same key as networkPartZeroText(); its built-in text is kept as the product has it.
PopupText hostPartZeroText()
{
    return popupText(u"str11",
                     u"The combination of IP address and subnet mask is invalid. All of the bits "
                     u"in the network address portion of the IP naddress are set to 0. Please "
                     u"enter a valid combination of IP address and subnet mask.");
}
PopupText invalidIpText()
{
    return popupText(u"str12", u"Invalid IP address.");
}
PopupText invalidSubnetMaskText()
{
    return popupText(u"str13", u"Invalid subnet mask address.");
}
PopupText invalidDnsText()
{
    return popupText(u"str14", u"Invalid DNS address.");
}
PopupText invalidGatewayText()
{
    return popupText(u"str15", u"Invalid Default Gateway address.");
}
PopupText missingIpText()
{
    return popupText(u"str16", u"The adapter requires at least one IP address.");
}
PopupText missingMaskText()
{
    return popupText(u"str17", u"You have entered an address with no subnet mask.");
}

// One address field: blank, a dotted quad, or any other text.
struct Field
{
    bool blank = true;
    std::optional<Octets> octets;
};

// An empty text gives the default Field, which is blank with no octets. Any other text is not
// blank. Its octets stay empty when it does not parse as a dotted quad, and breaks() then refuses
// it whatever the rule.
Field readField(const QString& text)
{
    if (text.isEmpty())
        return {};
    return {false, discovery::parseDottedQuad(text.toUtf8())};
}

// Whether the field breaks its octet rule: a blank field never does, a text that is not a
// dotted quad always does.
template <typename Rule> bool breaks(const Field& field, Rule rule)
{
    if (field.blank)
        return false;
    return !field.octets || rule(*field.octets);
}

// Messages of the IP and mask combination check; none when the IP is a usable host of the
// subnet its mask gives and the gateway, when there is one, another of its addresses.
QList<PopupText> combinationMessages(const Octets& ipOctets, const Octets& maskOctets,
                                     const std::optional<Octets>& gatewayOctets)
{
    const SubnetAddress subnet{numericAddress(ipOctets), numericAddress(maskOctets)};
    if (!SubnetAddress::isContiguousMask(subnet.mask))
        return {invalidCombinationText()};
    if (!subnet.hasHosts())
        return {invalidMaskText()};
    QList<PopupText> messages;
    // Both zero checks append rather than return, so one input can yield both str11 texts; the
    // broadcast and gateway checks run only when neither held.
    if (subnet.network() == 0)
        messages.append(networkPartZeroText());
    if (subnet.address == subnet.network())
        messages.append(hostPartZeroText());
    if (!messages.isEmpty())
        return messages;
    if (subnet.address == subnet.broadcast())
        return {invalidIpText()};
    const bool hasGateway = gatewayOctets && *gatewayOctets != Octets{};
    if (hasGateway && !subnet.hasHost(numericAddress(*gatewayOctets)))
        return {invalidGatewayText()};
    return {};
}

QString formatted(const Octets& address)
{
    return QString::asprintf("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

// A field's address as "%d.%d.%d.%d"; empty for a blank field and for "0.0.0.0" (none).
QString formattedOrEmpty(const Field& field)
{
    return field.octets && *field.octets != Octets{} ? formatted(*field.octets) : QString();
}

StaticIpValidation refused(QList<PopupText> messages)
{
    StaticIpValidation result;
    result.messages = std::move(messages);
    return result;
}

} // namespace

StaticIpValidation validateStaticIpInput(const StaticIpInput& input)
{
    const Field ip = readField(input.ip);
    const Field mask = readField(input.mask);
    const Field gateway = readField(input.gateway);
    const Field dns1 = readField(input.dns1);
    const Field dns2 = readField(input.dns2);

    if (breaks(ip, [](const Octets& o) { return o[0] >= 224 || o[0] == 0; }))
        return refused({invalidIpText()});
    if (breaks(mask, [](const Octets& o) { return o[3] == 255 || o[0] == 0; }))
        return refused({invalidSubnetMaskText()});
    const auto badDns = [](const Octets& o) { return o[0] > 223; };
    // Both DNS servers share one rule and one message. If the first is bad, the second is not
    // looked at.
    if (breaks(dns1, badDns) || breaks(dns2, badDns))
        return refused({invalidDnsText()});
    if (breaks(gateway, [](const Octets& o) { return o[0] >= 224; }))
        return refused({invalidGatewayText()});
    if (ip.blank)
        return refused({missingIpText()});
    if (mask.blank)
        return refused({missingMaskText()});
    // Both octets are present here. A non-blank field without octets was already refused by
    // breaks, and a blank IP or mask by the two checks above.
    QList<PopupText> combination = combinationMessages(*ip.octets, *mask.octets, gateway.octets);
    if (!combination.isEmpty())
        return refused(std::move(combination));

    StaticIpValidation result;
    result.accepted = true;
    // Only after every check passes are the fields rewritten from their parsed octets, so the
    // stored text is the canonical dotted quad rather than what was typed.
    result.ip = formatted(*ip.octets);
    result.mask = formatted(*mask.octets);
    result.gateway = formattedOrEmpty(gateway);
    result.dns1 = formattedOrEmpty(dns1);
    result.dns2 = formattedOrEmpty(dns2);
    return result;
}

discovery::NetworkBlock staticSettings(const StaticIpValidation& accepted)
{
    discovery::NetworkBlock settings;
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    settings.ipAddress.assign(accepted.ip.toLatin1());
    settings.subnetMask.assign(accepted.mask.toLatin1());
    settings.gateway.assign(accepted.gateway.toLatin1());
    settings.dns1.assign(accepted.dns1.toLatin1());
    settings.dns2.assign(accepted.dns2.toLatin1());
    return settings;
}

// The probe runs before the comparison, so it runs once even when ip is the camera's own address.
// That address may answer (the camera itself) and still be usable.
bool staticAddressUsable(const QString& ip, const QString& cameraCurrentIp,
                         const AddressProbe& probe)
{
    const bool answers = probe(ip);
    return !answers || ip == cameraCurrentIp;
}

PopupText addressInUseText()
{
    return popupText(u"str28", u"This IP has been used.");
}

} // namespace app
