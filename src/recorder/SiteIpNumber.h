#pragma once

#include <optional>
#include <QStringView>
#include <QtGlobal>

namespace recorder {

// The dotted IPv4 text as the site file holds it: one unsigned 32-bit number, the first
// part of the address in the most significant byte (192.168.1.10 -> 3232235786). Each
// part is decimal (leading zeros allowed, never octal) with blanks around the address
// tolerated. Nothing when the text is not four parts of 0 to 255, so that a malformed
// address never turns into some other valid address.
std::optional<quint32> SiteIpNumber(QStringView dottedAddress);

} // namespace recorder
