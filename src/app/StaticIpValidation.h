#pragma once

#include "app/FreeAddressSearch.h"

#include <QList>
#include <QString>

namespace app {

// The static address fields as entered: each empty (blank field) or a dotted quad of four
// octets 0-255. Any other text is refused with the field's own message.
struct StaticIpInput
{
    QString ip, mask, gateway, dns1, dns2;
};

// A "UI_PopupMessage" key with its built-in default.
struct PopupText
{
    QString key;
    QString defaultText;
};

struct StaticIpValidation
{
    bool accepted = false;
    QList<PopupText> messages; // in the order shown (two when both str11 checks fail)
    QString ip, mask, gateway; // "%d.%d.%d.%d"; gateway "0.0.0.0" becomes empty; when accepted
};

// Checks the static address fields, the first failing rule winning:
//  1. IP last octet 255, first octet 0 or >= 224: str12.
//  2. mask last octet 255 or first octet 0: str13.
//  3. a DNS first octet > 223: str14.
//  4. gateway first octet >= 224: str15.
//  5. IP blank: str16.  6. mask blank: str17.
//  7. IP and mask combination: str10 (mask not contiguous, or a subnet octet all ones),
//     str11 (network part zero), str11 with its own text (host part zero).
//  8. IP last octet 0: str9.
// A blank field has no octets, so rules 1-4 pass it and 5/6 catch a blank IP or mask.
// DNS addresses are checked but not handed on.
StaticIpValidation validateStaticIpInput(const StaticIpInput& input);

// The address may be used when nobody answers it or it is the camera's own current address.
// Probes once.
bool staticAddressUsable(const QString& ip, const QString& cameraCurrentIp,
                         const AddressProbe& probe);

// The message for an address that another host answers ("str28").
PopupText addressInUseText();

} // namespace app
