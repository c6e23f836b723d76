/*
 * Checks the form of the address options on the command line and returns each value in one normal
 * form: MAC addresses in upper case, and addresses and masks as plain dotted quads. A refusal
 * carries a problem line that quotes the text. checkStaticAddress splits IP/MASK and reuses the
 * address and mask checks, so its problem lines are theirs.
 */
#include "cli/AddressArguments.h"

#include "camera/Ipv4Text.h"

#include <optional>
#include <QRegularExpression>

namespace cli {

namespace {

constexpr int kMaxPrefixLength = 32;

std::optional<discovery::Ipv4Octets> dottedQuad(const QString& text)
{
    // Characters outside Latin-1 become '?', which the parser refuses.
    return discovery::parseDottedQuad(text.toLatin1());
}

// The mask of a prefix length ("24" -> 255.255.255.0); nothing for any other text.
std::optional<discovery::Ipv4Octets> prefixMask(const QString& text)
{
    // One or two digits only, so "+24", " 24" and "024" are refused before toInt runs.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    if (!digits.match(text).hasMatch() || text.toInt() > kMaxPrefixLength)
        return std::nullopt;
    const int length = text.toInt();
    // A length of 0 is taken apart because shifting a 32-bit value by 32 is undefined. For 24 the
    // shift is 8: 0xFFFFFF00, that is 255.255.255.0.
    const quint32 bits = length == 0 ? 0 : ~quint32(0) << (kMaxPrefixLength - length);
    return discovery::Ipv4Octets{quint8(bits >> 24), quint8(bits >> 16), quint8(bits >> 8),
                                        quint8(bits)};
}

} // namespace

Checked<QString> checkMacAddress(const QString& text)
{
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    // The text passes unchanged apart from its case, so "00:1a:2b:3c:4d:5e" comes back as
    // "00:1A:2B:3C:4D:5E".
    if (mac.match(text).hasMatch())
        return {text.toUpper(), {}};
    return Checked<QString>::refused(
        QStringLiteral("\"%1\" is not a MAC address: expected six hex pairs separated by "
                       "colons, e.g. 00:1A:2B:3C:4D:5E")
            .arg(text));
}

Checked<QString> checkIpv4Address(const QString& what, const QString& text)
{
    if (const auto address = dottedQuad(text))
        return {discovery::dottedQuad(*address), {}};
    return Checked<QString>::refused(
        QStringLiteral("%1 \"%2\" is not an IPv4 address: expected four numbers from 0 to 255 "
                       "separated by dots, e.g. 10.9.0.40")
            .arg(what, text));
}

Checked<QString> checkSubnetMask(const QString& what, const QString& text)
{
    if (const auto mask = dottedQuad(text))
        return {discovery::dottedQuad(*mask), {}};
    if (const auto mask = prefixMask(text))
        return {discovery::dottedQuad(*mask), {}};
    return Checked<QString>::refused(
        QStringLiteral("%1 \"%2\" is not a subnet mask: expected four numbers from 0 to 255 "
                       "separated by dots (255.255.255.0) or a prefix length from 0 to 32 (24)")
            .arg(what, text));
}

Checked<StaticAddress> checkStaticAddress(const QString& text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        return Checked<StaticAddress>::refused(
            QStringLiteral("--static \"%1\" has no mask: expected IP/MASK, e.g. "
                           "10.9.0.40/255.255.255.0 or 10.9.0.40/24")
                .arg(text));
    }
    const Checked<QString> ip =
        checkIpv4Address(QStringLiteral("--static address"), text.first(slash));
    if (!ip.ok())
        return Checked<StaticAddress>::refused(ip.problem);
    const Checked<QString> mask =
        checkSubnetMask(QStringLiteral("--static mask"), text.sliced(slash + 1));
    if (!mask.ok())
        return Checked<StaticAddress>::refused(mask.problem);
    // Reached only when both parts passed. The first failing part's problem line is the one
    // returned.
    return {{ip.value, mask.value}, {}};
}

} // namespace cli
