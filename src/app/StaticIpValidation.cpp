/*
 * Validates the static IP page's address fields and maps each failure to a popup key with its
 * built-in text. Each field is read once as blank, parsed octets, or unparsable text. Per-field
 * octet rules run first, then presence of IP and mask, then the IP and mask combination. The first
 * failing step returns its messages. An accepted result carries the IP, mask and gateway reprinted
 * from their parsed octets. staticAddressUsable adds a single probe and accepts the camera's own
 * address even when it answers.
 */
#include "app/StaticIpValidation.h"

#include "discovery/MulticastMessages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace app {

namespace {

using Octets = discovery::FrameHeader::Ipv4;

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
    // A default Field is blank with no octets, which is what readField returns for empty text.
    bool blank = true;
    std::optional<Octets> octets;
};

Field readField(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Unparsable text leaves octets empty with blank false, which breaks then treats as a failure
    // of that field's rule.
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

// Each octet a run of leading one bits, and nothing after the first octet that is not 255.
bool isContiguousMask(const Octets& mask)
{
    constexpr std::array<int, 9> kAllowed = {255, 254, 252, 248, 240, 224, 192, 128, 0};
    bool partial = false;
    for (const int octet : mask) {
        if (partial && octet != 0)
            return false;
        if (std::find(kAllowed.begin(), kAllowed.end(), octet) == kAllowed.end())
            return false;
        // An octet of 0 also sets partial, so every later octet must then be 0.
        partial = octet != 255;
    }
    return true;
}

// A mask octet whose bits the IP octet all sets, short of 255 (an all-ones subnet number).
bool hasAllOnesSubnetOctet(const Octets& ip, const Octets& mask)
{
    for (std::size_t i = 0; i < ip.size(); ++i) {
        const int network = ip[i] & mask[i];
        if (mask[i] != 0 && network == mask[i] && network != 255)
            return true;
    }
    return false;
}

bool networkPartIsZero(const Octets& ip, const Octets& mask)
{
    for (std::size_t i = 0; i < ip.size(); ++i) {
        if ((ip[i] & mask[i]) != 0)
            return false;
    }
    return true;
}

bool hostPartIsZero(const Octets& ip, const Octets& mask)
{
    for (std::size_t i = 0; i < ip.size(); ++i) {
        if ((ip[i] & ~mask[i] & 0xff) != 0)
            return false;
    }
    return true;
}

// Messages of the IP and mask combination check; none when the combination is valid.
QList<PopupText> combinationMessages(const Octets& ip, const Octets& mask)
{
    // A non-contiguous mask or an all-ones subnet octet yields str10 alone; the zero-part checks
    // then do not run.
    if (!isContiguousMask(mask) || hasAllOnesSubnetOctet(ip, mask))
        return {invalidCombinationText()};
    QList<PopupText> messages;
    if (networkPartIsZero(ip, mask))
        messages.append(networkPartZeroText());
    if (hostPartIsZero(ip, mask))
        messages.append(hostPartZeroText());
    return messages;
}

QString formatted(const Octets& address)
{
    return QString::asprintf("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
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

    if (breaks(ip, [](const Octets& o) { return o[3] == 255 || o[0] >= 224 || o[0] == 0; }))
        return refused({invalidIpText()});
    if (breaks(mask, [](const Octets& o) { return o[3] == 255 || o[0] == 0; }))
        return refused({invalidSubnetMaskText()});
    // DNS allows a first octet up to 223, the same bound as the >= 224 tests for the IP and
    // gateway.
    const auto badDns = [](const Octets& o) { return o[0] > 223; };
    if (breaks(dns1, badDns) || breaks(dns2, badDns))
        return refused({invalidDnsText()});
    if (breaks(gateway, [](const Octets& o) { return o[0] >= 224; }))
        return refused({invalidGatewayText()});
    // Rules 1-4 let blank fields through, so only here does a blank IP or mask fail. Past both
    // checks each has parsed octets, which the dereferences below rely on.
    if (ip.blank)
        return refused({missingIpText()});
    if (mask.blank)
        return refused({missingMaskText()});
    QList<PopupText> combination = combinationMessages(*ip.octets, *mask.octets);
    if (!combination.isEmpty())
        return refused(std::move(combination));
    if ((*ip.octets)[3] == 0)
        return refused({invalidMaskText()});

    StaticIpValidation result;
    result.accepted = true;
    result.ip = formatted(*ip.octets);
    result.mask = formatted(*mask.octets);
    if (gateway.octets && *gateway.octets != Octets{})
        result.gateway = formatted(*gateway.octets);
    return result;
}

bool staticAddressUsable(const QString& ip, const QString& cameraCurrentIp,
                         const AddressProbe& probe)
{
    // The probe runs even for the camera's own address, which is then accepted whether it answers
    // or not.
    const bool answers = probe(ip);
    return !answers || ip == cameraCurrentIp;
}

PopupText addressInUseText()
{
    return popupText(u"str28", u"This IP has been used.");
}

} // namespace app
