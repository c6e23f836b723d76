#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>

namespace camsim::wire {

// The device side of the multicast configuration protocol (group 234.2.2.9, port 14675):
// a 64-byte frame header, optionally followed by fixed-size blocks. Numbers little-endian;
// texts zero-padded to their field, a text that fills its field has no terminator;
// addresses in the header are four octets, in blocks dotted texts.

constexpr std::uint32_t kGroup = 0xEA020209; // 234.2.2.9
constexpr std::uint16_t kPort = 14675;

constexpr int kHeaderSize = 64;
constexpr int kStatusBlockSize = 128;
constexpr int kDeviceInfoBlockSize = 598;
constexpr int kNameBlockSize = 132;
constexpr int kAuthBlockSize = 68;
constexpr int kNetworkBlockSize = 148;
constexpr int kHttpInfoBlockSize = 8;
constexpr int kSearchAckSize =
    kHeaderSize + kStatusBlockSize + kDeviceInfoBlockSize + 2 + kNameBlockSize;

enum Command : std::uint16_t
{
    SearchReq = 110,
    SearchAck = 111,
    AuthTimeout = 112,
    AuthReq = 113,
    AuthAck = 114,
    NetworkQueryReq = 115,
    NetworkQueryAck = 116,
    NetworkConfReq = 117,
    NetworkConfAck = 118,
    NetTypeDetectReq = 119,
    NetTypeDetectAck = 120,
    NetConnDetectReq = 121,
    NetConnDetectAck = 122,
    HttpInformQueryReq = 123,
    HttpInformQueryAck = 124,
    UnknownCmdAck = 216,
};

const char* commandName(std::uint16_t command);
// The camera's own answers (and BD_AUTH_TIMEOUT): never requests to act on.
bool isAcknowledgement(std::uint16_t command);

struct FrameHeader
{
    QByteArray model;
    std::uint16_t command = 0;
    QByteArray mac;
    std::uint16_t echo = 0;
    // Offsets 38..58: the sender's address type, IP, mask, gateway, DNS 1, DNS 2, kept as
    // the raw 21 bytes so an answer can give them back exactly.
    std::array<std::uint8_t, 21> addressPart{};
};

struct AuthBlock
{
    std::uint32_t value = 0;
    QByteArray user;
    QByteArray password;
    std::uint32_t privilege = 0;
};

struct NetworkBlock
{
    std::int32_t addressType = 0; // 1 DHCP, 0 static
    QByteArray ip;
    QByteArray mask;
    QByteArray gateway;
    QByteArray dns1;
    QByteArray dns2;
    std::uint32_t value = 0; // offset 84, carried as it is
    QByteArray pppoeUser;
    QByteArray pppoePassword;
};

// Field helpers, exposed for the responders' blocks.
void putText(QByteArray& buffer, int offset, int width, QByteArrayView text);
QByteArray getText(QByteArrayView buffer, int offset, int width);

QByteArray encodeHeader(const FrameHeader& header);
std::optional<FrameHeader> decodeHeader(QByteArrayView datagram); // nullopt when < 64 bytes
// The sender's address part as text, e.g. "static 10.9.0.10/255.255.255.0 gw 10.9.0.1 ...".
QByteArray describeAddressPart(const std::array<std::uint8_t, 21>& part);

QByteArray encodeStatusBlock(std::uint16_t result, QByteArrayView text);
// texts by their offset inside the block (0, 65, 130, 162, 227, ...)
QByteArray encodeDeviceInfoBlock(const std::array<std::pair<int, QByteArray>, 10>& texts);
QByteArray encodeNameBlock(std::uint32_t value, QByteArrayView name);
QByteArray encodeNetworkBlock(const NetworkBlock& block);
QByteArray encodeHttpInfoBlock(bool enabled, std::uint32_t port);

// Blocks read from `body` (the bytes after the header); nullopt when it is too short.
std::optional<AuthBlock> decodeAuthBlock(QByteArrayView body);
std::optional<NetworkBlock> decodeNetworkBlock(QByteArrayView body);

} // namespace camsim::wire
