/*
 * Encodes and decodes the binary frames of the multicast configuration protocol: a fixed-size
 * header followed by fixed-layout blocks. Integers are little-endian, and texts sit in fixed-width
 * fields padded with zero bytes. The put and get helpers do no bounds checks. Each encoder
 * therefore allocates its block at full size first, and each decoder checks the length before
 * reading.
 */
#include "MulticastWire.h"

#include <cstring>
#include <QtEndian>

namespace camsim::wire {

namespace {

// The buffer must already reach offset plus two bytes.
void putU16(QByteArray& buffer, int offset, std::uint16_t value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

void putU32(QByteArray& buffer, int offset, std::uint32_t value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

std::uint16_t getU16(QByteArrayView buffer, int offset)
{
    return qFromLittleEndian<std::uint16_t>(buffer.data() + offset);
}

std::uint32_t getU32(QByteArrayView buffer, int offset)
{
    return qFromLittleEndian<std::uint32_t>(buffer.data() + offset);
}

} // namespace

// Gives the protocol name of a command for the request log, or "unknown" for any other value.
const char* commandName(std::uint16_t command)
{
    switch (command) {
    case SearchReq:
        return "BD_SEARCH_REQ";
    case SearchAck:
        return "BD_SEARCH_ACK";
    case AuthTimeout:
        return "BD_AUTH_TIMEOUT";
    case AuthReq:
        return "BD_AUTH_REQ";
    case AuthAck:
        return "BD_AUTH_ACK";
    case NetworkQueryReq:
        return "BD_NETWORK_QUERY_REQ";
    case NetworkQueryAck:
        return "BD_NETWORK_QUERY_ACK";
    case NetworkConfReq:
        return "BD_NETWORK_CONF_REQ";
    case NetworkConfAck:
        return "BD_NETWORK_CONF_ACK";
    case NetTypeDetectReq:
        return "BD_NETTYPE_DETECT_REQ";
    case NetTypeDetectAck:
        return "BD_NETTYPE_DETECT_ACK";
    case NetConnDetectReq:
        return "BD_NETCONN_DETECT_REQ";
    case NetConnDetectAck:
        return "BD_NETCONN_DETECT_ACK";
    case HttpInformQueryReq:
        return "BD_HTTPINFORM_QUERY_REQ";
    case HttpInformQueryAck:
        return "BD_HTTPINFORM_QUERY_ACK";
    case UnknownCmdAck:
        return "BD_UNKNOWN_CMD_ACK";
    default:
        return "unknown";
    }
}

bool isAcknowledgement(std::uint16_t command)
{
    // AuthTimeout counts as an acknowledgement, so handle() never answers it.
    switch (command) {
    case SearchAck:
    case AuthTimeout:
    case AuthAck:
    case NetworkQueryAck:
    case NetworkConfAck:
    case NetTypeDetectAck:
    case NetConnDetectAck:
    case HttpInformQueryAck:
    case UnknownCmdAck:
        return true;
    default:
        return false;
    }
}

void putText(QByteArray& buffer, int offset, int width, QByteArrayView text)
{
    // The whole field is zeroed, then at most width bytes are copied. A text of exactly width
    // bytes fills the field with no terminating zero, and longer texts are cut.
    const qsizetype length = std::min<qsizetype>(text.size(), width);
    std::memset(buffer.data() + offset, 0, size_t(width));
    std::memcpy(buffer.data() + offset, text.data(), size_t(length));
}

QByteArray getText(QByteArrayView buffer, int offset, int width)
{
    const QByteArrayView field = buffer.sliced(offset, width);
    // Reading stops at the first zero byte; a field without one yields all width bytes, which
    // matches a full-width text written by putText.
    const qsizetype end = field.indexOf('\0');
    return (end < 0 ? field : field.first(end)).toByteArray();
}

QByteArray encodeHeader(const FrameHeader& h)
{
    // Layout: model in 16 bytes at 0, command at 16, MAC in 18 bytes at 18, echo at 36, and the
    // raw address part from 38.
    QByteArray buffer(kHeaderSize, '\0');
    putText(buffer, 0, 16, h.model);
    putU16(buffer, 16, h.command);
    putText(buffer, 18, 18, h.mac);
    putU16(buffer, 36, h.echo);
    std::memcpy(buffer.data() + 38, h.addressPart.data(), h.addressPart.size());
    return buffer;
}

std::optional<FrameHeader> decodeHeader(QByteArrayView datagram)
{
    // The length is checked once here, so the fixed-offset reads below stay inside the datagram.
    if (datagram.size() < kHeaderSize)
        return std::nullopt;
    FrameHeader h;
    h.model = getText(datagram, 0, 16);
    h.command = getU16(datagram, 16);
    h.mac = getText(datagram, 18, 18);
    h.echo = getU16(datagram, 36);
    std::memcpy(h.addressPart.data(), datagram.data() + 38, h.addressPart.size());
    return h;
}

QByteArray describeAddressPart(const std::array<std::uint8_t, 21>& p)
{
    auto address = [&p](int at) {
        return QByteArray::number(p[size_t(at)]) + '.' + QByteArray::number(p[size_t(at + 1)]) +
               '.' + QByteArray::number(p[size_t(at + 2)]) + '.' +
               QByteArray::number(p[size_t(at + 3)]);
    };
    const QByteArray type = p[0] == 1   ? "dhcp"
                            : p[0] == 0 ? "static"
                                        : "type" + QByteArray::number(p[0]);
    return type + ' ' + address(1) + '/' + address(5) + " gw " + address(9) + " dns " +
           address(13) + ' ' + address(17);
}

QByteArray encodeStatusBlock(std::uint16_t result, QByteArrayView text)
{
    // A 16-bit result at 0 and a 126-byte text at 2; an empty text leaves the text field all zero.
    QByteArray block(kStatusBlockSize, '\0');
    putU16(block, 0, result);
    putText(block, 2, 126, text);
    return block;
}

QByteArray encodeDeviceInfoBlock(const std::array<std::pair<int, QByteArray>, 10>& texts)
{
    static constexpr std::array<std::pair<int, int>, 10> kFields = {{{0, 65},
                                                                     {65, 65},
                                                                     {130, 32},
                                                                     {162, 65},
                                                                     {227, 65},
                                                                     {292, 65},
                                                                     {357, 65},
                                                                     {422, 16},
                                                                     {438, 32},
                                                                     {470, 128}}};
    QByteArray block(kDeviceInfoBlockSize, '\0');
    // A text is written only where its offset equals a table entry's offset, using that entry's
    // width. A text at any other offset is left out, and fields without a text stay zero.
    for (const auto& [offset, text] : texts) {
        for (const auto& [fieldOffset, width] : kFields) {
            if (fieldOffset == offset)
                putText(block, offset, width, text);
        }
    }
    return block;
}

QByteArray encodeNameBlock(std::uint32_t value, QByteArrayView name)
{
    QByteArray block(kNameBlockSize, '\0');
    // A 32-bit value at 0 and the name in 128 bytes at 4.
    putU32(block, 0, value);
    putText(block, 4, 128, name);
    return block;
}

QByteArray encodeNetworkBlock(const NetworkBlock& b)
{
    // Uses the same offsets as decodeNetworkBlock, so a block encoded here decodes back to the
    // same values, with texts cut to their field widths.
    QByteArray block(kNetworkBlockSize, '\0');
    putU32(block, 0, std::uint32_t(b.addressType));
    putText(block, 4, 16, b.ip);
    putText(block, 20, 16, b.mask);
    putText(block, 36, 16, b.gateway);
    putText(block, 52, 16, b.dns1);
    putText(block, 68, 16, b.dns2);
    putU32(block, 84, b.value);
    putText(block, 88, 30, b.pppoeUser);
    putText(block, 118, 30, b.pppoePassword);
    return block;
}

QByteArray encodeHttpInfoBlock(bool enabled, std::uint32_t port)
{
    QByteArray block(kHttpInfoBlockSize, '\0');
    // Two 32-bit words: 1 or 0 for enabled, then the port.
    putU32(block, 0, enabled ? 1 : 0);
    putU32(block, 4, port);
    return block;
}

std::optional<AuthBlock> decodeAuthBlock(QByteArrayView body)
{
    if (body.size() < kAuthBlockSize)
        return std::nullopt;
    // A 32-bit word at 0, 30-byte texts at 4 and 34, and a 32-bit word at 64.
    return AuthBlock{getU32(body, 0), getText(body, 4, 30), getText(body, 34, 30),
                     getU32(body, 64)};
}

std::optional<NetworkBlock> decodeNetworkBlock(QByteArrayView body)
{
    if (body.size() < kNetworkBlockSize)
        return std::nullopt;
    NetworkBlock b;
    // The address type word is read as signed; handle() accepts only 0 and 1.
    b.addressType = std::int32_t(getU32(body, 0));
    b.ip = getText(body, 4, 16);
    b.mask = getText(body, 20, 16);
    b.gateway = getText(body, 36, 16);
    b.dns1 = getText(body, 52, 16);
    b.dns2 = getText(body, 68, 16);
    b.value = getU32(body, 84);
    b.pppoeUser = getText(body, 88, 30);
    b.pppoePassword = getText(body, 118, 30);
    return b;
}

} // namespace camsim::wire
