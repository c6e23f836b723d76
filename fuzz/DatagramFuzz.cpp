// Fuzz entry point of the search protocols' readers: any bytes as a datagram received on
// the multicast group, as the status text of an acknowledgement, as blocks at any
// position, and as a broadcast search reply.
#include "camera/Ipv4Text.h"
#include "protocol/BlockCodec.h"
#include "protocol/BroadcastCodec.h"
#include "protocol/MulticastMessages.h"

#include <array>
#include <cstdint>
#include <span>

using namespace discovery;

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A block read from any bytes, written and read again, writes the same bytes again:
// writing and reading agree on every field.
template <class Block> void roundTrip(std::span<const std::byte> bytes, std::size_t position)
{
    Block block;
    const std::size_t end = readBlock(bytes, position, block);
    check(end == position || end == position + Block::kSize);
    if (end == position)
        return;
    std::array<std::byte, Block::kSize> first{};
    std::array<std::byte, Block::kSize> second{};
    check(writeBlock(first, 0, block) == Block::kSize);
    Block again;
    check(readBlock(first, 0, again) == Block::kSize);
    check(writeBlock(second, 0, again) == Block::kSize);
    check(first == second);
}

void statusText(QByteArrayView text)
{
    check(searchReplyAddress(text).size() <= text.size());
    check(privilegeLevel(text) >= -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char*>(data),
                                  static_cast<qsizetype>(size));

    const auto header = parseHeader(datagram);
    check(header.has_value() == (size >= FrameHeader::kSize));
    const auto reply = parseCameraReply(datagram);
    if (header)
        check(reply.has_value() == (size >= requiredDatagramSize(header->command)));
    else
        check(!reply);
    if (reply) {
        check(reply->header == *header);
        statusText(reply->status.text.bytes());
        // What the wizard would send back to this camera is built from its header.
        check(networkQueryRequest(reply->header).size() == 64);
        check(authRequest(reply->header, AuthBlock{}).size() == 132);
        check(networkConfigureRequest(reply->header, reply->network).size() == 212);
    }

    statusText(datagram);
    if (const auto address = parseDottedQuad(datagram))
        check(parseDottedQuad(dottedQuad(*address).toLatin1()) == address);

    // Every block from a position taken from the first byte.
    const auto bytes = std::as_bytes(std::span(data, size));
    const std::size_t position = size > 0 ? data[0] : 0;
    roundTrip<FrameHeader>(bytes, position);
    roundTrip<StatusBlock>(bytes, position);
    roundTrip<DeviceInfoBlock>(bytes, position);
    roundTrip<NameBlock>(bytes, position);
    roundTrip<AuthBlock>(bytes, position);
    roundTrip<NetworkBlock>(bytes, position);
    roundTrip<HttpInfoBlock>(bytes, position);

    if (const auto slots = broadcast::decodeReply(datagram, "Talvenor")) {
        if (const auto record = broadcast::recordFromReply(*slots, "Talvenor"))
            check(!record->ipAddress().isEmpty());
    }
    return 0;
}
