/*
 * Converts between dotted IPv4 text and host-order 32-bit values and does the mask arithmetic the
 * simulator needs. All of the functions are pure and keep no state.
 */
#include "Ipv4.h"

#include <QStringList>

namespace camsim::ipv4 {

std::optional<std::uint32_t> parse(const QString& dotted)
{
    const QStringList parts = dotted.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        const int octet = part.toInt();
        if (octet > 255)
            return std::nullopt;
        value = (value << 8) | static_cast<std::uint32_t>(octet);
    }
    return value;
}

QString format(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

std::optional<int> prefixLength(std::uint32_t mask)
{
    int length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)))
        ++length;
    // Zero is handled apart because shifting ~0u by 32 is undefined. 0xFFFFFF00 counts 24 ones and
    // matches; 0xFF00FF00 counts 8, expects 0xFF000000 and fails.
    const std::uint32_t expected = length == 0 ? 0u : ~0u << (32 - length);
    if (mask != expected)
        return std::nullopt;
    return length;
}

bool sameSubnet(std::uint32_t a, std::uint32_t b, std::uint32_t mask)
{
    return (a & mask) == (b & mask);
}

} // namespace camsim::ipv4
