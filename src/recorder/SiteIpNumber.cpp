/*
 * Trims surrounding blanks, then leaves all parsing to the numeric address parser.
 */
#include "recorder/SiteIpNumber.h"

#include "camera/Ipv4Text.h"

namespace recorder {

std::optional<quint32> SiteIpNumber(QStringView dottedAddress)
{
    return discovery::parseNumericAddress(dottedAddress.trimmed());
}

} // namespace recorder
