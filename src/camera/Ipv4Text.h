#pragma once

#include <array>
#include <optional>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace discovery {

// An IPv4 address as its four octets, most significant first.
using Ipv4Octets = std::array<quint8, 4>;

// "a.b.c.d" with four decimal parts of 0 to 255 (leading zeros allowed, never octal);
// nothing for any other text.
std::optional<Ipv4Octets> parseDottedQuad(QByteArrayView text);
QString dottedQuad(const Ipv4Octets& address);

// The address as a number, most significant octet first, and back as "a.b.c.d".
quint32 numericAddress(const Ipv4Octets& octets);
QString dottedQuad(quint32 address);
// A dotted quad as a number; std::nullopt when the text is none.
std::optional<quint32> parseNumericAddress(QStringView text);

} // namespace discovery
