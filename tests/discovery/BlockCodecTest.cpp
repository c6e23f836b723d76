/*
 * Tests the fixed-size binary block codec by comparing writeBlock output with byte images built by
 * WireImage at explicit offsets, and by reading those images back with readBlock. sample<Block>
 * gives one value of each block with every field set, and the same value is both encoded and
 * expected from decoding. Encoding goes into a buffer pre-filled with 0xAA, so any byte the
 * encoder skips stands out against the zeros it writes. The typed tests then run every block at an
 * odd offset and in buffers too small for it, checking that neighbouring bytes stay untouched and
 * that the returned position only advances on success.
 */
#include "protocol/BlockCodec.h"

#include "WireImage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace discovery;
using discovery_test::hex;
using discovery_test::WireImage;

namespace {

// 0xAA differs from the zero padding the encoder writes, so a byte left unwritten shows up in the
// hex comparison.
std::vector<std::byte> bufferOf(std::size_t size)
{
    return std::vector<std::byte>(size, std::byte{0xAA});
}

// writeBlock returns the position after the block; writing at 0 must therefore return exactly
// kSize.
template <class Block> QByteArray written(const Block& block)
{
    std::vector<std::byte> buffer = bufferOf(Block::kSize);
    EXPECT_EQ(writeBlock(buffer, 0, block), Block::kSize);
    return QByteArray(reinterpret_cast<const char*>(buffer.data()),
                      static_cast<qsizetype>(buffer.size()));
}

// readBlock also returns the end position; the block starts default-constructed, so fields the
// decoder skips would differ from the sample.
template <class Block> Block readFrom(const WireImage& image)
{
    Block block;
    EXPECT_EQ(readBlock(image.span(), 0, block), Block::kSize);
    return block;
}

// One value of each block with every field set; texts that fill their field show that
// none needs a terminating zero.
template <class Block> Block sample();

// The 64-byte header as the image shows it: a 16-byte model at 0, command at 16, the MAC text from
// 18 to 36, echo at 36, address type at 38, five 4-byte addresses from 39 to 59, and five reserved
// bytes from 59.
template <> FrameHeader sample()
{
    FrameHeader header;
    header.modelName.assign("KTR-500C-OUTDOOR"); // all 16 bytes
    header.command = 124;
    header.macAddress.assign("00:1A:2B:3C:4D:5E");
    header.echo = 0xBEEF;
    header.addressType = 1;
    header.ipAddress = {10, 9, 0, 21};
    header.subnetMask = {255, 255, 254, 0};
    header.gateway = {10, 9, 0, 1};
    header.dns1 = {192, 168, 7, 53};
    header.dns2 = {1, 2, 3, 4};
    return header;
}

template <> StatusBlock sample()
{
    // 128 bytes: a 2-byte result and 126 text bytes, filled completely here with no room for a
    // zero.
    StatusBlock status;
    status.result = 0x0302;
    status.text.assign(QByteArray(126, 's'));
    return status;
}

template <> DeviceInfoBlock sample()
{
    // Field widths follow from the offsets, e.g. the firmware text runs from 162 to 227 (65 bytes)
    // and the manufacturer from 438 to 470 (32 bytes); the 65- and 128-byte fills reach their
    // field ends.
    DeviceInfoBlock info;
    info.textAt0.assign(QByteArray(65, 'a'));
    info.textAt65.assign("b65");
    info.textAt130.assign(QByteArray(32, 'c'));
    info.firmwareVersion.assign("V2.4.1 build 0712");
    info.textAt227.assign(QByteArray(65, 'e'));
    info.textAt292.assign("f292");
    info.textAt357.assign(QByteArray(65, 'g'));
    info.textAt422.assign(QByteArray(16, 'h'));
    info.manufacturer.assign("Talvenor Optics");
    info.textAt470.assign(QByteArray(128, 'j'));
    return info;
}

template <> NameBlock sample()
{
    NameBlock name;
    name.valueAt0 = 0x01020304;
    // The name holds raw UTF-8 bytes; the two bytes of the accented letter must pass through
    // unchanged.
    name.cameraName.assign("Lobby \xC3\xA9ntrance");
    return name;
}

template <> AuthBlock sample()
{
    AuthBlock auth;
    auth.valueAt0 = 7;
    // The user name field runs from 4 to 34, so 29 characters leave one byte for the terminating
    // zero at 33; setUserName reports whether the value fitted.
    EXPECT_TRUE(auth.setUserName(QStringLiteral("abcdefghijklmnopqrstuvwxyz012"))); // 29
    EXPECT_TRUE(auth.setPassword(QStringLiteral("pass word")));
    // A negative level is written as its 32-bit two's-complement form: -2 becomes 0xFFFFFFFE at
    // offset 64.
    auth.privilegeLevel = -2;
    return auth;
}

template <> NetworkBlock sample()
{
    NetworkBlock network;
    // Static is written as type 0 in the image below. The five 16-byte address texts fill 4 to 84,
    // and the PPPoE texts take 30 bytes each from 88 and 118, the user name filling its field.
    network.addressType = NetworkBlock::kAddressTypeStatic;
    network.ipAddress.assign("192.168.100.200");
    network.subnetMask.assign("255.255.255.0");
    network.gateway.assign("192.168.100.1");
    network.dns1.assign("8.8.8.8");
    network.dns2.assign("255.255.255.255");
    network.valueAt84 = 0xA1B2C3D4;
    network.pppoeUserName.assign(QByteArray(30, 'u'));
    network.pppoePassword.assign("ppp secret");
    return network;
}

template <> HttpInfoBlock sample()
{
    // Both fields are four bytes wide: enabled as 1,0,0,0 and port 8443 = 0x20FB as FB,20,00,00,
    // low byte first.
    return HttpInfoBlock{.enabled = 1, .port = 8443};
}

// The NetworkBlock sample as laid out, with its address texts or with zeros there.
WireImage networkImage(quint32 addressType, bool withAddresses)
{
    // 148 bytes. Without addresses, offsets 4 to 84 keep the zeros the image starts with.
    WireImage image(148);
    image.u32(0, addressType);
    if (withAddresses) {
        image.text(4, "192.168.100.200")
            .text(20, "255.255.255.0")
            .text(36, "192.168.100.1")
            .text(52, "8.8.8.8")
            .text(68, "255.255.255.255");
    }
    return image.u32(84, 0xA1B2C3D4).text(88, QByteArray(30, 'u')).text(118, "ppp secret");
}

TEST(BlockCodecTest, FrameHeaderLayout)
{
    const WireImage image = WireImage(64)
                                .text(0, "KTR-500C-OUTDOOR")
                                .u16(16, 124)
                                .text(18, "00:1A:2B:3C:4D:5E")
                                .u16(36, 0xBEEF)
                                .bytes(38, {1})
                                .bytes(39, {10, 9, 0, 21})
                                .bytes(43, {255, 255, 254, 0})
                                .bytes(47, {10, 9, 0, 1})
                                .bytes(51, {192, 168, 7, 53})
                                .bytes(55, {1, 2, 3, 4});
    EXPECT_EQ(hex(written(sample<FrameHeader>())), hex(image.data()));
    EXPECT_EQ(readFrom<FrameHeader>(image), sample<FrameHeader>());
}

TEST(BlockCodecTest, HeaderReservedBytesAreSentAsZerosAndReadAsTheyCome)
{
    // Whatever the reserved field holds, the last five bytes written (59 to 63) are zeros, yet
    // reading keeps the five bytes found on the wire.
    FrameHeader header = sample<FrameHeader>();
    header.reserved = {1, 2, 3, 4, 5};
    EXPECT_EQ(written(header).sliced(59), QByteArray(5, '\0'));

    WireImage image(64);
    // The encoded header is copied in whole and only its reserved bytes are then overwritten.
    image.text(0, written(sample<FrameHeader>())).bytes(59, {9, 8, 7, 6, 5});
    EXPECT_EQ(readFrom<FrameHeader>(image).reserved, (std::array<quint8, 5>{9, 8, 7, 6, 5}));
}

TEST(BlockCodecTest, StatusBlockLayout)
{
    const WireImage image = WireImage(128).u16(0, 0x0302).text(2, QByteArray(126, 's'));
    EXPECT_EQ(hex(written(sample<StatusBlock>())), hex(image.data()));
    EXPECT_EQ(readFrom<StatusBlock>(image), sample<StatusBlock>());
}

TEST(BlockCodecTest, TextsAreSentZeroPaddedAfterTheirFirstZero)
{
    StatusBlock status;
    status.result = 3;
    // The explicit length 14 keeps the embedded zero and the bytes after it; a plain C-string
    // constructor would stop at the zero.
    const QByteArray held("OK\0stale bytes", 14);
    std::copy(held.begin(), held.end(), status.text.raw().begin());

    // Encoding stops at the first zero in the held bytes and pads the rest of the field with
    // zeros, so the stale bytes never reach the wire.
    EXPECT_EQ(hex(written(status)), hex(WireImage(128).u16(0, 3).text(2, "OK").data()));
}

TEST(BlockCodecTest, DeviceInfoBlockLayout)
{
    const WireImage image = WireImage(598)
                                .text(0, QByteArray(65, 'a'))
                                .text(65, "b65")
                                .text(130, QByteArray(32, 'c'))
                                .text(162, "V2.4.1 build 0712")
                                .text(227, QByteArray(65, 'e'))
                                .text(292, "f292")
                                .text(357, QByteArray(65, 'g'))
                                .text(422, QByteArray(16, 'h'))
                                .text(438, "Talvenor Optics")
                                .text(470, QByteArray(128, 'j'));
    EXPECT_EQ(hex(written(sample<DeviceInfoBlock>())), hex(image.data()));

    const auto info = readFrom<DeviceInfoBlock>(image);
    EXPECT_EQ(info, sample<DeviceInfoBlock>());
    EXPECT_EQ(info.firmwareVersion.text(), QStringLiteral("V2.4.1 build 0712"));
    EXPECT_EQ(info.manufacturer.text(), QStringLiteral("Talvenor Optics"));
    // A text that fills its whole 128-byte field reads back with length 128, with no terminator
    // needed.
    EXPECT_EQ(info.textAt470.length(), 128);
}

TEST(BlockCodecTest, NameBlockLayout)
{
    const WireImage image = WireImage(132).u32(0, 0x01020304).text(4, "Lobby \xC3\xA9ntrance");
    EXPECT_EQ(hex(written(sample<NameBlock>())), hex(image.data()));
    EXPECT_EQ(readFrom<NameBlock>(image), sample<NameBlock>());
}

TEST(BlockCodecTest, AuthBlockLayoutWithTheLongestUserName)
{
    const WireImage image = WireImage(68)
                                .u32(0, 7)
                                .text(4, "abcdefghijklmnopqrstuvwxyz012") // zero at 33
                                .text(34, "pass word")
                                .u32(64, 0xFFFFFFFE);
    EXPECT_EQ(hex(written(sample<AuthBlock>())), hex(image.data()));
    EXPECT_EQ(readFrom<AuthBlock>(image), sample<AuthBlock>());
}

TEST(BlockCodecTest, NetworkBlockLayoutStatic)
{
    const WireImage image = networkImage(0, true);
    EXPECT_EQ(hex(written(sample<NetworkBlock>())), hex(image.data()));
    EXPECT_EQ(readFrom<NetworkBlock>(image), sample<NetworkBlock>());
}

TEST(BlockCodecTest, NetworkBlockIsSentWithoutAddressesOnlyForDhcp)
{
    // For DHCP (type 1) the address texts go out as zeros while every other field, PPPoE texts
    // included, is kept.
    NetworkBlock dhcp = sample<NetworkBlock>();
    dhcp.addressType = NetworkBlock::kAddressTypeDhcp;
    EXPECT_EQ(hex(written(dhcp)), hex(networkImage(1, false).data()));

    // Any other type, the unknown one included, keeps its addresses.
    NetworkBlock unknown = sample<NetworkBlock>();
    // The unknown type is written as 0xFFFFFFFF and still sends its addresses.
    unknown.addressType = NetworkBlock::kAddressTypeUnknown;
    EXPECT_EQ(hex(written(unknown)), hex(networkImage(0xFFFFFFFF, true).data()));

    // Reading takes the addresses of a DHCP block as they come.
    const auto read = readFrom<NetworkBlock>(networkImage(1, true));
    EXPECT_EQ(read.addressType, NetworkBlock::kAddressTypeDhcp);
    EXPECT_EQ(read.ipAddress.text(), QStringLiteral("192.168.100.200"));
    EXPECT_EQ(read.dns2.text(), QStringLiteral("255.255.255.255"));
}

TEST(BlockCodecTest, HttpInfoBlockLayout)
{
    const WireImage image = WireImage(8).bytes(0, {1, 0, 0, 0, 0xFB, 0x20, 0, 0});
    EXPECT_EQ(hex(written(sample<HttpInfoBlock>())), hex(image.data()));
    EXPECT_EQ(readFrom<HttpInfoBlock>(image), sample<HttpInfoBlock>());
}

// Empty fixture; it exists only to carry each block type into the typed tests.
template <class Block> class EveryBlockTest : public testing::Test
{
};

using Blocks = testing::Types<FrameHeader, StatusBlock, DeviceInfoBlock, NameBlock, AuthBlock,
                              NetworkBlock, HttpInfoBlock>;
TYPED_TEST_SUITE(EveryBlockTest, Blocks);

TYPED_TEST(EveryBlockTest, RoundTripsAtAPositionLeavingTheRestOfTheBuffer)
{
    constexpr std::size_t size = TypeParam::kSize;
    constexpr std::size_t position = 7;
    // Position 7 is odd and five spare bytes follow the block, so a write that starts early or
    // runs long would change a 0xAA guard byte.
    std::vector<std::byte> buffer = bufferOf(position + size + 5);

    ASSERT_EQ(writeBlock(buffer, position, sample<TypeParam>()), position + size);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + position,
                            [](std::byte b) { return b == std::byte{0xAA}; }));
    EXPECT_TRUE(std::all_of(buffer.begin() + position + size, buffer.end(),
                            [](std::byte b) { return b == std::byte{0xAA}; }));
    // Bytes written at an offset must equal those written at 0; the layout must not depend on
    // position.
    EXPECT_EQ(hex(std::span(buffer).subspan(position, size)), hex(written(sample<TypeParam>())));

    TypeParam read;
    EXPECT_EQ(readBlock(buffer, position, read), position + size);
    EXPECT_EQ(read, sample<TypeParam>());
}

TYPED_TEST(EveryBlockTest, WithoutRoomNothingIsWrittenOrRead)
{
    constexpr std::size_t size = TypeParam::kSize;
    struct Case
    {
        std::size_t bufferSize;
        std::size_t position;
    };
    // Cases: an empty buffer, one byte short from the start, one byte short at the end, a position
    // past the end, and a position so large that position + size wraps round to a small number, so
    // the room check must not rely on that sum.
    const Case cases[] = {
        {0, 0},
        {size - 1, 0},
        {size + 9, 10},                                  // one byte short at the end
        {size, size + 1},                                // position past the end
        {size, std::numeric_limits<std::size_t>::max()}, // no overflow into "room"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bufferSize << " bytes, position " << c.position);
        std::vector<std::byte> buffer = bufferOf(c.bufferSize);
        // On failure the returned position equals the one passed in and the buffer keeps all its
        // 0xAA bytes.
        EXPECT_EQ(writeBlock(buffer, c.position, sample<TypeParam>()), c.position);
        EXPECT_EQ(buffer, bufferOf(c.bufferSize));

        // The block starts as the sample, so a partial read would show as a changed field.
        TypeParam block = sample<TypeParam>();
        EXPECT_EQ(readBlock(std::span<const std::byte>(buffer), c.position, block), c.position);
        EXPECT_EQ(block, sample<TypeParam>());
    }
}

} // namespace
