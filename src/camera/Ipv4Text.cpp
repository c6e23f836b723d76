/*
 * Parses and prints IPv4 addresses as octets and as 32-bit numbers. Every text form passes through
 * parseDottedQuad, and every printed form passes through the numeric dottedQuad overload.
 */
#include "camera/Ipv4Text.h"

namespace discovery {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<Ipv4Octets> parseDottedQuad(QByteArrayView text)
{
    Ipv4Octets address{};
    qsizetype at = 0;
    // Reads four parts in turn. Each part after the first must start with a dot, and `at` carries
    // the read position from one part to the next.
    for (std::size_t part = 0; part < address.size(); ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        int value = 0;
        const qsizetype start = at;
        // A part stops after three digits. In "1.2.3.0255" the last part reads "025" as 25, so the
        // leftover "5" fails the end check.
        while (at < text.size() && isDigit(text[at]) && at - start < 3)
            value = value * 10 + (text[at++] - '0');
        // No digit at all, as in "1..2.3", or a value like 256, refuses the whole text.
        if (at == start || value > 255)
            return std::nullopt;
        address[part] = static_cast<quint8>(value);
    }
    if (at != text.size())
        return std::nullopt;
    return address;
}

QString dottedQuad(const Ipv4Octets& address)
{
    return dottedQuad(numericAddress(address));
}

quint32 numericAddress(const Ipv4Octets& octets)
{
    return quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8 |
           quint32(octets[3]);
}

QString dottedQuad(quint32 address)
{
    return QString::asprintf("%u.%u.%u.%u", address >> 24, (address >> 16) & 0xff,
                             (address >> 8) & 0xff, address & 0xff);
}

std::optional<quint32> parseNumericAddress(QStringView text)
{
    // Non-ASCII characters become non-digit bytes, so such text is refused.
    const std::optional<Ipv4Octets> octets = parseDottedQuad(text.toUtf8());
    if (!octets)
        return std::nullopt;
    return numericAddress(*octets);
}

} // namespace discovery
