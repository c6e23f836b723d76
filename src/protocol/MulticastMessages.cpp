/*
 * Builds the multicast requests and reads received datagrams and status texts, all as pure byte
 * functions over the block codec. A request is a FrameHeader followed by at most one block, laid
 * out by encode. A received datagram is first checked against requiredDatagramSize for its
 * command. Only then does parseCameraReply read the blocks at fixed offsets, so every read stays
 * in bounds.
 */
#include "protocol/MulticastMessages.h"

#include "camera/Ipv4Text.h"
#include "protocol/BlockCodec.h"
#include "protocol/MulticastCommand.h"

#include <span>
#include <type_traits>

namespace discovery {

// The asserts pin the layout: with a 64-byte header they fix the status block at 128 bytes,
// authentication at 68, network at 148 and each HTTP block at 8. Device information plus the
// 2-byte gap takes 600.
static_assert(kStatusMessageSize == 192);
static_assert(kAuthRequestSize == 132);
static_assert(kNetworkMessageSize == 212);
static_assert(kHttpInfoMessageSize == 80);
static_assert(kSearchReplyDeviceInfoOffset == 192);
static_assert(kSearchReplyNameOffset == 792);
static_assert(kSearchReplySize == 924);

namespace {

std::span<const std::byte> asBytes(QByteArrayView data)
{
    return std::as_bytes(std::span(data.data(), static_cast<std::size_t>(data.size())));
}

// The header followed by the blocks, each right after the previous one.
template <class... Blocks> QByteArray encode(const FrameHeader& header, const Blocks&... blocks)
{
    // The size is summed at compile time, e.g. 64 + 68 = 132 for an authentication request. The
    // buffer is exactly that long, so no writeBlock runs short of room and each returns the start
    // of the next block.
    constexpr std::size_t size = FrameHeader::kSize + (std::size_t{0} + ... + Blocks::kSize);
    QByteArray message(static_cast<qsizetype>(size), '\0');
    const auto bytes = std::as_writable_bytes(std::span(message.data(), size));
    [[maybe_unused]] std::size_t at = writeBlock(bytes, 0, header);
    ((at = writeBlock(bytes, at, blocks)), ...);
    return message;
}

// The header comes by value, so the caller's stored header keeps its own command.
QByteArray request(FrameHeader header, MulticastCommand command)
{
    header.command = command;
    return encode(header);
}

void setIfDottedQuad(FrameHeader::Ipv4& field, const FixedText<16>& text)
{
    if (const auto address = parseDottedQuad(text.bytes()))
        field = *address;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void setAddressPart(FrameHeader& header, const NetworkBlock& adapter)
{
    // The header's address type is 1 for DHCP and 0 for every other adapter type.
    header.addressType = adapter.addressType == NetworkBlock::kAddressTypeDhcp ? 1 : 0;
    setIfDottedQuad(header.ipAddress, adapter.ipAddress);
    setIfDottedQuad(header.subnetMask, adapter.subnetMask);
    setIfDottedQuad(header.gateway, adapter.gateway);
    setIfDottedQuad(header.dns1, adapter.dns1);
    setIfDottedQuad(header.dns2, adapter.dns2);
}

QByteArray searchRequest(const NetworkBlock& adapter)
{
    FrameHeader header;
    header.modelName.assign(kSearchRequestModelName);
    header.command = BD_SEARCH_REQ;
    setAddressPart(header, adapter);
    return encode(header);
}

QByteArray authRequest(FrameHeader header, const AuthBlock& credentials)
{
    header.command = BD_AUTH_REQ;
    return encode(header, credentials);
}

QByteArray networkQueryRequest(FrameHeader header)
{
    return request(header, BD_NETWORK_QUERY_REQ);
}

QByteArray networkConfigureRequest(FrameHeader header, const NetworkBlock& network)
{
    header.command = BD_NETWORK_CONF_REQ;
    return encode(header, network);
}

QByteArray netTypeDetectRequest(FrameHeader header)
{
    return request(header, BD_NETTYPE_DETECT_REQ);
}

QByteArray httpInformQueryRequest(FrameHeader header)
{
    return request(header, BD_HTTPINFORM_QUERY_REQ);
}

std::size_t requiredDatagramSize(quint16 command)
{
    switch (command) {
    case BD_SEARCH_ACK:
        return kSearchReplySize;
    case BD_AUTH_ACK:
    case BD_NETWORK_CONF_ACK:
    case BD_NETTYPE_DETECT_ACK:
    case BD_NETCONN_DETECT_ACK:
        return kStatusMessageSize;
    case BD_NETWORK_QUERY_ACK:
        return kNetworkMessageSize;
    case BD_HTTPINFORM_QUERY_ACK:
        return kHttpInfoMessageSize;
    default:
        // Commands that carry nothing read here, including BD_AUTH_TIMEOUT, BD_UNKNOWN_CMD_ACK and
        // any unknown number, need only the 64-byte header.
        return kHeaderOnlyMessageSize;
    }
}

std::optional<FrameHeader> parseHeader(QByteArrayView datagram)
{
    FrameHeader header;
    // readBlock returns the position unchanged, here 0, when fewer than 64 bytes are there.
    if (readBlock(asBytes(datagram), 0, header) == 0)
        return std::nullopt;
    return header;
}

std::optional<CameraReply> parseCameraReply(QByteArrayView datagram)
{
    const auto bytes = asBytes(datagram);
    CameraReply reply;
    const std::size_t body = readBlock(bytes, 0, reply.header);
    if (body == 0 || bytes.size() < requiredDatagramSize(reply.header.command))
        return std::nullopt;

    // The size check above covers every block read below.
    switch (reply.header.command) {
    case BD_SEARCH_ACK:
        readBlock(bytes, kSearchReplyStatusOffset, reply.status);
        readBlock(bytes, kSearchReplyDeviceInfoOffset, reply.deviceInfo);
        readBlock(bytes, kSearchReplyNameOffset, reply.name);
        break;
    case BD_AUTH_ACK:
    case BD_NETWORK_CONF_ACK:
    case BD_NETTYPE_DETECT_ACK:
    case BD_NETCONN_DETECT_ACK:
        readBlock(bytes, body, reply.status);
        break;
    case BD_NETWORK_QUERY_ACK:
        readBlock(bytes, body, reply.network);
        break;
    case BD_HTTPINFORM_QUERY_ACK:
        // The inner read returns 72, the end of the first HTTP block that starts at 64, and the
        // second block is read from there.
        readBlock(bytes, readBlock(bytes, body, reply.http), reply.https);
        break;
    default:
        break;
    }
    return reply;
}

QString searchReplyAddress(QByteArrayView statusText)
{
    const qsizetype equals = statusText.indexOf('=');
    if (equals < 0)
        return {};
    const QByteArrayView value = statusText.sliced(equals + 1);
    qsizetype end = 0;
    // Stops at the next "=" or line feed, or at the end of the text; "a=b=c" gives "b".
    while (end < value.size() && value[end] != '=' && value[end] != '\n')
        ++end;
    return QString::fromUtf8(value.first(end));
}

int privilegeLevel(QByteArrayView statusText)
{
    static constexpr QByteArrayView key("privilege=");
    qsizetype lineStart = 0;
    while (lineStart < statusText.size()) {
        qsizetype lineEnd = statusText.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = statusText.size();
        // Trimming drops leading blanks and a carriage return left before the line feed.
        const QByteArrayView line = statusText.sliced(lineStart, lineEnd - lineStart).trimmed();
        if (line.startsWith(key)) {
            const QByteArrayView rest = line.sliced(key.size());
            qsizetype digits = 0;
            while (digits < rest.size() && isDigit(rest[digits]))
                ++digits;
            bool ok = false;
            // A key with no digits after it, as in "privilege=x", fails here, and the search goes
            // on to the next line.
            const int level = rest.first(digits).toInt(&ok);
            if (ok)
                return level;
        }
        // After the last line, lineEnd equals the size, so this steps past the end and the loop
        // stops.
        lineStart = lineEnd + 1;
    }
    return -1;
}

} // namespace discovery
