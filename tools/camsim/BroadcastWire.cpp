/*
 * Implements the search wire format both ways: encode inverts each byte of the text,
 * Base64-encodes it and appends one zero byte. decode checks that framing strictly, decodes the
 * Base64 with errors aborting and inverts the bytes back.
 */
#include "BroadcastWire.h"

namespace camsim::broadcast {

namespace {
QByteArray inverted(QByteArrayView bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(~std::uint8_t(bytes[i]));
    return out;
}
} // namespace

QByteArray requestText()
{
    return QByteArrayLiteral("Talvenor, 00, ????");
}

QByteArray encode(QByteArrayView text)
{
    QByteArray datagram = inverted(text).toBase64(QByteArray::Base64Encoding);
    datagram.append('\0');
    return datagram;
}

std::optional<QByteArray> decode(QByteArrayView datagram)
{
    if (datagram.isEmpty() || datagram.back() != '\0')
        return std::nullopt;
    const QByteArrayView text = datagram.chopped(1);
    // Base64 with padding always has a length that is a multiple of four, and an inner zero byte
    // would mean more than one terminator.
    if (text.isEmpty() || text.size() % 4 != 0 || text.contains('\0'))
        return std::nullopt;
    const auto result = QByteArray::fromBase64Encoding(
        text.toByteArray(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return inverted(*result);
}

QByteArray replyText(const QStringList& items)
{
    return items.join(QLatin1Char(',')).toUtf8();
}

} // namespace camsim::broadcast
