#pragma once

#include "app/rules/FreeAddressSearch.h"
#include "app/rules/PopupText.h"
#include "camera/NetworkBlock.h"

#include <QList>
#include <QString>

namespace app {

// The static address fields as entered: each empty (blank field) or a dotted quad of four
// octets 0-255. Any other text is refused with the field's own message.
struct StaticIpInput
{
    QString ip, mask, gateway, dns1, dns2;
};

struct StaticIpValidation
{
    bool accepted = false;
    QList<PopupText> messages; // in the order shown (two when both str11 checks fail)
    // When accepted: "%d.%d.%d.%d"; a gateway or DNS server that is blank or "0.0.0.0" is
    // empty (none).
    QString ip, mask, gateway, dns1, dns2;
};

// Checks the static address fields, the first failing rule winning:
//  1. IP first octet 0 or >= 224: str12.
//  2. mask last octet 255 (a /32, or not contiguous) or first octet 0: str13.
//  3. a DNS first octet > 223: str14.
//  4. gateway first octet >= 224: str15.
//  5. IP blank: str16.  6. mask blank: str17.
//  7. IP and mask combination, on the subnet the mask gives:
//     a. mask not contiguous: str10;
//     b. a /31, whose two addresses are its network and broadcast address: str9;
//     c. network part zero: str11; the subnet's network address (host part zero): str11
//        with its own text; both messages when both hold;
//     d. the subnet's broadcast address (host part all ones): str12;
//     e. a gateway (other than "0.0.0.0") that is not a host of the subnet: outside it, or
//        its network or broadcast address: str15.
// Every other host of the subnet is accepted.
// A blank field has no octets, so rules 1-4 pass it and 5/6 catch a blank IP or mask.
StaticIpValidation validateStaticIpInput(const StaticIpInput& input);

// The static settings to send for accepted input: type static and the five addresses.
discovery::NetworkBlock staticSettings(const StaticIpValidation& accepted);

// The address may be used when nobody answers it or it is the camera's own current address.
// Probes once.
bool staticAddressUsable(const QString& ip, const QString& cameraCurrentIp,
                         const AddressProbe& probe);

// The message for an address that another host answers ("str28").
PopupText addressInUseText();

} // namespace app
