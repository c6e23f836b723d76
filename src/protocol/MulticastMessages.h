#pragma once

#include "camera/AuthBlock.h"
#include "camera/FrameHeader.h"
#include "camera/NetworkBlock.h"
#include "protocol/CameraReply.h"

#include <cstddef>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Whole messages of the multicast configuration protocol: a FrameHeader at 0 followed by
// the blocks of its command. Pure functions on bytes; sockets live elsewhere.
namespace discovery {

// Sizes of the messages and where the search reply's blocks start.
inline constexpr std::size_t kHeaderOnlyMessageSize = FrameHeader::kSize;
inline constexpr std::size_t kStatusMessageSize = FrameHeader::kSize + StatusBlock::kSize;
inline constexpr std::size_t kAuthRequestSize = FrameHeader::kSize + AuthBlock::kSize;
inline constexpr std::size_t kNetworkMessageSize = FrameHeader::kSize + NetworkBlock::kSize;
inline constexpr std::size_t kHttpInfoMessageSize = FrameHeader::kSize + 2 * HttpInfoBlock::kSize;
inline constexpr std::size_t kSearchReplyStatusOffset = FrameHeader::kSize;
inline constexpr std::size_t kSearchReplyDeviceInfoOffset =
    kSearchReplyStatusOffset + StatusBlock::kSize;
inline constexpr std::size_t kSearchReplyPadding = 2; // between device information and name
inline constexpr std::size_t kSearchReplyNameOffset =
    kSearchReplyDeviceInfoOffset + DeviceInfoBlock::kSize + kSearchReplyPadding;
inline constexpr std::size_t kSearchReplySize = kSearchReplyNameOffset + NameBlock::kSize;

// The model name that search requests carry.
inline constexpr QByteArrayView kSearchRequestModelName("TRVXA");

// --- Requests (PC to group) ---

// Puts the sending adapter's settings into the header's address part. An address text
// that is not a dotted quad leaves its field as it was.
void setAddressPart(FrameHeader& header, const NetworkBlock& adapter);

// BD_SEARCH_REQ from a fresh header with the adapter's address part (64 bytes).
QByteArray searchRequest(const NetworkBlock& adapter);

// Requests to one camera are its stored header with the request's command, followed by
// the request's block, if any.
QByteArray authRequest(FrameHeader header, const AuthBlock& credentials);            // 132 bytes
QByteArray networkQueryRequest(FrameHeader header);                                  // 64
QByteArray networkConfigureRequest(FrameHeader header, const NetworkBlock& network); // 212
QByteArray netTypeDetectRequest(FrameHeader header);                                 // 64
QByteArray httpInformQueryRequest(FrameHeader header);                               // 64

// --- Received datagrams ---

// The bytes a datagram with this command needs for everything the wizard reads from it:
// the header alone for commands that carry nothing the wizard uses.
std::size_t requiredDatagramSize(quint16 command);

// The header of any datagram of at least 64 bytes.
std::optional<FrameHeader> parseHeader(QByteArrayView datagram);

// The header and the blocks its command carries; nothing when the datagram is shorter
// than its command needs. Bytes past those are ignored.
std::optional<CameraReply> parseCameraReply(QByteArrayView datagram);

// --- Status texts ---

// The camera's address from a search reply's status text: the text between the first
// "=" and the next "=" or line feed ("MyIP=10.9.0.21\n" gives "10.9.0.21"); empty when
// the text has no "=".
QString searchReplyAddress(QByteArrayView statusText);

// The privilege level in a status text: the decimal number that follows "privilege=" at
// the start of a line (leading blanks allowed), from the first line that has one; -1
// when no line does.
int privilegeLevel(QByteArrayView statusText);

} // namespace discovery
