/*
 * Checks the multicast discovery codec in both directions: request builders are compared byte for
 * byte with images assembled by WireImage, and camera replies are parsed back field by field.
 * cameraHeaderImage builds one reply header that cameraHeader parses into a FrameHeader, and each
 * request builder is expected to reproduce that stored header with only its command changed, so
 * request and reply images share their leading 64 bytes. Further tables fix how many bytes each
 * reply command needs before it parses, how dotted quads, the search-reply address and the
 * privilege level are read from text, and the command number-to-name catalogue.
 */
#include "protocol/MulticastMessages.h"

#include "camera/Ipv4Text.h"
#include "protocol/MulticastCommand.h"
#include "WireImage.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace discovery;
using discovery_test::hex;
using discovery_test::WireImage;

namespace {

// Returns the first size bytes as a view, so a datagram can be cut short without copying; size
// must lie between zero and the array's length, as QByteArrayView::first requires.
QByteArrayView view(const QByteArray& bytes, qsizetype size)
{
    return QByteArrayView(bytes).first(size);
}

// A camera's header as its search reply delivered it: full 16-byte model name, echo,
// and the PC-side address part echoed back.
WireImage cameraHeaderImage(qsizetype size, quint16 command, char fill = '\0')
{
    // Fields sit at fixed offsets: model name at 0, command at 16, the 17-character MAC text at 18
    // followed by a zero at 35, echo at 36 and the address part from 38. Bytes past 64 keep fill,
    // which lets the size tests show that nothing beyond a command's needed length is read.
    return WireImage(size, fill)
        .text(0, "KTR-500C-OUTDOOR")
        .u16(16, command)
        .text(18, "00:1A:2B:3C:4D:5E")
        .bytes(35, {0})
        .u16(36, 0x5A17)
        .bytes(38, {0, 10, 9, 0, 10, 255, 255, 255, 0, 10, 9, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0})
        .bytes(59, {0, 0, 0, 0, 0});
}

// Parses the 64-byte search-reply image back into a FrameHeader. A parse failure is recorded as a
// test failure, and a default header is returned so that the caller's comparison fails instead of
// reading an empty optional.
FrameHeader cameraHeader()
{
    const auto header = parseHeader(cameraHeaderImage(64, BD_SEARCH_ACK).data());
    EXPECT_TRUE(header.has_value());
    return header.value_or(FrameHeader{});
}

TEST(MulticastMessagesTest, SearchRequestMatchesTheReferenceDatagram)
{
    // Static adapter 10.9.0.10/24 with gateway 10.9.0.1, no DNS servers.
    NetworkBlock adapter;
    adapter.addressType = NetworkBlock::kAddressTypeStatic;
    adapter.ipAddress.assign("10.9.0.10");
    adapter.subnetMask.assign("255.255.255.0");
    adapter.gateway.assign("10.9.0.1");

    // The reference is 64 bytes, the header length, so any change in field order, offset or
    // padding made by searchRequest shows up in this comparison; comparing hex text prints both
    // datagrams readably on a mismatch.
    const QByteArray reference =
        QByteArray::fromHex("545256584100000000000000000000006e000000000000000000000000000000"
                            "000000000000000a09000affffff000a09000100000000000000000000000000");
    EXPECT_EQ(hex(searchRequest(adapter)), hex(reference));
}

TEST(MulticastMessagesTest, AddressPartTakesOnlyDottedQuads)
{
    FrameHeader header;
    header.addressType = 0;
    header.ipAddress = {1, 1, 1, 1};
    header.subnetMask = {2, 2, 2, 2};
    header.gateway = {3, 3, 3, 3};
    header.dns1 = {4, 4, 4, 4};
    header.dns2 = {5, 5, 5, 5};

    NetworkBlock adapter;
    adapter.addressType = NetworkBlock::kAddressTypeDhcp;
    adapter.ipAddress.assign("172.16.5.9");
    adapter.subnetMask.assign("255.255.0");
    adapter.gateway.assign("");
    adapter.dns1.assign("8.8.4.4");
    adapter.dns2.assign("1.2.3.400");
    // setAddressPart copies the adapter's type, and each address only when its text parses as a
    // dotted quad; otherwise the header keeps its earlier value, as shown by the three-part mask,
    // the empty gateway and DNS 2 with a part above 255.
    setAddressPart(header, adapter);

    // The DHCP adapter type is written into the header as 1.
    EXPECT_EQ(header.addressType, 1);
    EXPECT_EQ(header.ipAddress, (FrameHeader::Ipv4{172, 16, 5, 9}));
    EXPECT_EQ(header.subnetMask, (FrameHeader::Ipv4{2, 2, 2, 2}));
    EXPECT_EQ(header.gateway, (FrameHeader::Ipv4{3, 3, 3, 3}));
    EXPECT_EQ(header.dns1, (FrameHeader::Ipv4{8, 8, 4, 4}));
    EXPECT_EQ(header.dns2, (FrameHeader::Ipv4{5, 5, 5, 5}));
}

TEST(MulticastMessagesTest, DottedQuads)
{
    // Only four decimal parts from 0 to 255, joined by single dots, are accepted; empty, missing
    // or extra parts, values over 255, surrounding whitespace and letters each give nullopt.
    const struct
    {
        const char* text;
        std::optional<FrameHeader::Ipv4> address;
    } cases[] = {
        {"10.9.0.21", FrameHeader::Ipv4{10, 9, 0, 21}},
        {"255.255.255.255", FrameHeader::Ipv4{255, 255, 255, 255}},
        {"0.0.0.0", FrameHeader::Ipv4{0, 0, 0, 0}},
        {"", std::nullopt},
        {"10.9.0", std::nullopt},
        {"10.9.0.21.5", std::nullopt},
        {"10.9.0.256", std::nullopt},
        {"1000.9.0.1", std::nullopt},
        {"10..0.1", std::nullopt},
        {"10.9.0.", std::nullopt},
        {" 10.9.0.1", std::nullopt},
        {"10.9.0.1\n", std::nullopt},
        {"a.b.c.d", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDottedQuad(c.text), c.address);
    }
    // dottedQuad goes the other way and prints each byte in decimal without padding.
    EXPECT_EQ(dottedQuad({192, 168, 1, 245}), QStringLiteral("192.168.1.245"));
}

TEST(MulticastMessagesTest, AuthRequestIsTheStoredHeaderAndTheCredentials)
{
    AuthBlock credentials;
    // The 29-character user name fills the 30-byte field from 68 to 98 and still leaves one zero
    // byte before the password.
    ASSERT_TRUE(credentials.setUserName(QStringLiteral("abcdefghijklmnopqrstuvwxyz012")));
    ASSERT_TRUE(credentials.setPassword(QStringLiteral("kelpo")));

    // Expected layout: the stored header with command BD_AUTH_REQ, a zero word at 64, user name at
    // 68, password at 98, and a word with value 1 at 128, for 132 bytes.
    const WireImage expected = cameraHeaderImage(132, BD_AUTH_REQ)
                                   .u32(64, 0)
                                   .text(68, "abcdefghijklmnopqrstuvwxyz012")
                                   .text(98, "kelpo")
                                   .u32(128, 1);
    EXPECT_EQ(hex(authRequest(cameraHeader(), credentials)), hex(expected.data()));
}

TEST(MulticastMessagesTest, NetworkConfigureRequestSendsDhcpWithoutAddresses)
{
    NetworkBlock network;
    network.addressType = NetworkBlock::kAddressTypeDhcp;
    network.ipAddress.assign("10.9.0.99");
    network.subnetMask.assign("255.255.255.0");
    network.gateway.assign("10.9.0.1");
    network.dns1.assign("10.9.0.1");
    network.dns2.assign("10.9.0.2");
    network.valueAt84 = 5;
    network.pppoeUserName.assign("dsl");

    // With DHCP chosen, only the type word (1), valueAt84 at 148 and the PPPoE user name at 152
    // appear; the addresses set above stay zero in the expected image, so the builder must leave
    // them out.
    const WireImage expected =
        cameraHeaderImage(212, BD_NETWORK_CONF_REQ).u32(64, 1).u32(148, 5).text(152, "dsl");
    EXPECT_EQ(hex(networkConfigureRequest(cameraHeader(), network)), hex(expected.data()));
}

TEST(MulticastMessagesTest, HeaderOnlyRequestsCarryTheirCommand)
{
    const struct
    {
        // std::function lets the three builders share one table; each must return exactly the
        // 64-byte stored header carrying its own command.
        std::function<QByteArray(FrameHeader)> build;
        quint16 command;
    } cases[] = {
        {networkQueryRequest, 115},
        {netTypeDetectRequest, 119},
        {httpInformQueryRequest, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(hex(c.build(cameraHeader())), hex(cameraHeaderImage(64, c.command).data()));
    }
}

TEST(MulticastMessagesTest, SearchReplyFieldByField)
{
    // A 924-byte search reply: status result at 64 and its text at 66, the device-info block from
    // 192 with firmware at 192+162 and manufacturer at 192+438, then the name block's value word
    // at 792 and the camera name at 796.
    const WireImage image = cameraHeaderImage(924, 111)
                                .u16(64, 0)
                                .text(66, "MyIP=10.9.0.21\n")
                                .text(192, "first device text")
                                .text(192 + 162, "V2.4.1 build 0712")
                                .text(192 + 438, "Talvenor Optics")
                                .bytes(790, {0xEE, 0xEE}) // padding, not read
                                .u32(792, 0x00000002)
                                .text(796, "Lobby");

    const auto reply = parseCameraReply(image.data());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->header.modelName.text(), QStringLiteral("KTR-500C-OUTDOOR"));
    EXPECT_EQ(reply->header.command, 111);
    EXPECT_EQ(reply->header.macAddress.text(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(reply->header.echo, 0x5A17);
    EXPECT_EQ(reply->header.addressType, 0);
    EXPECT_EQ(reply->header.ipAddress, (FrameHeader::Ipv4{10, 9, 0, 10}));
    EXPECT_EQ(reply->header.subnetMask, (FrameHeader::Ipv4{255, 255, 255, 0}));
    EXPECT_EQ(reply->status.result, 0);
    // The camera's own address is taken from the status text after its '=' and before the newline.
    EXPECT_EQ(searchReplyAddress(reply->status.text.bytes()), QStringLiteral("10.9.0.21"));
    EXPECT_EQ(reply->deviceInfo.textAt0.text(), QStringLiteral("first device text"));
    EXPECT_EQ(reply->deviceInfo.firmwareVersion.text(), QStringLiteral("V2.4.1 build 0712"));
    EXPECT_EQ(reply->deviceInfo.manufacturer.text(), QStringLiteral("Talvenor Optics"));
    EXPECT_EQ(reply->name.valueAt0, 2u);
    EXPECT_EQ(reply->name.cameraName.text(), QStringLiteral("Lobby"));
}

TEST(MulticastMessagesTest, AcknowledgementBlocks)
{
    // Each of these four acknowledgements carries only a status block, a 16-bit result at 64 and
    // its text from 66, inside a 192-byte datagram.
    for (const quint16 command : {114, 118, 120, 122}) {
        SCOPED_TRACE(command);
        const auto reply = parseCameraReply(
            cameraHeaderImage(192, command).u16(64, 0x0103).text(66, "OK\nprivilege=1\n").data());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->header.command, command);
        EXPECT_EQ(reply->status.result, 0x0103);
        EXPECT_EQ(reply->status.text.bytes(), QByteArray("OK\nprivilege=1\n"));
        // The status text's privilege= line yields level 1 here.
        EXPECT_EQ(privilegeLevel(reply->status.text.bytes()), 1);
    }

    // The network-query answer is 212 bytes: type word at 64, five 16-byte address texts from 68,
    // valueAt84 at 148, the PPPoE user name at 152 and a 30-byte password at 182.
    const auto network = parseCameraReply(cameraHeaderImage(212, 116)
                                              .u32(64, 0)
                                              .text(68, "10.9.0.77")
                                              .text(84, "255.255.0.0")
                                              .text(100, "10.9.0.1")
                                              .text(116, "10.9.0.2")
                                              .text(132, "10.9.0.3")
                                              .u32(148, 0x11223344)
                                              .text(152, "ppp")
                                              .text(182, QByteArray(30, 'p'))
                                              .data());
    ASSERT_TRUE(network);
    // A type word of 0 reads as kAddressTypeStatic.
    EXPECT_EQ(network->network.addressType, NetworkBlock::kAddressTypeStatic);
    EXPECT_EQ(network->network.ipAddress.text(), QStringLiteral("10.9.0.77"));
    EXPECT_EQ(network->network.subnetMask.text(), QStringLiteral("255.255.0.0"));
    EXPECT_EQ(network->network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(network->network.dns1.text(), QStringLiteral("10.9.0.2"));
    EXPECT_EQ(network->network.dns2.text(), QStringLiteral("10.9.0.3"));
    EXPECT_EQ(network->network.valueAt84, 0x11223344u);
    EXPECT_EQ(network->network.pppoeUserName.text(), QStringLiteral("ppp"));
    // A password that fills all 30 bytes comes back whole, with no terminator inside the field.
    EXPECT_EQ(network->network.pppoePassword.bytes(), QByteArray(30, 'p'));

    // The service-info answer holds two enabled/port pairs of 32-bit words: HTTP at 64 and HTTPS
    // at 72, 80 bytes in all.
    const auto http = parseCameraReply(
        cameraHeaderImage(80, 124).u32(64, 0).u32(68, 8080).u32(72, 1).u32(76, 8443).data());
    ASSERT_TRUE(http);
    EXPECT_EQ(http->http, (HttpInfoBlock{.enabled = 0, .port = 8080}));
    EXPECT_EQ(http->https, (HttpInfoBlock{.enabled = 1, .port = 8443}));
}

TEST(MulticastMessagesTest, ShortDatagramsAreNotParsedAndLongerOnesByTheirLeadingBytes)
{
    // needed is the smallest datagram parseCameraReply accepts for each command: the 64-byte
    // header plus the blocks that command's reply carries; commands not listed with blocks,
    // including unknown numbers such as 0 and 65535, need only the header.
    const struct
    {
        quint16 command;
        qsizetype needed;
    } cases[] = {
        {111, 924},
        {114, 192},
        {116, 212},
        {118, 192},
        {120, 192},
        {122, 192},
        {124, 80},
        // nothing after the header is read from these
        {112, 64},
        {216, 64},
        {110, 64},
        {113, 64},
        {117, 64},
        {123, 64},
        {0, 64},
        {65535, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(requiredDatagramSize(c.command), static_cast<std::size_t>(c.needed));

        // Non-zero bytes everywhere after the header, and 40 more than needed.
        const QByteArray datagram = cameraHeaderImage(c.needed + 40, c.command, 'x').data();
        // One byte short of needed is refused, while exactly needed parses.
        EXPECT_FALSE(parseCameraReply(view(datagram, c.needed - 1)));
        const auto exact = parseCameraReply(view(datagram, c.needed));
        ASSERT_TRUE(exact);
        EXPECT_EQ(exact->header.command, c.command);
        // The datagram 40 bytes longer, with non-zero filler, parses to the same reply, so nothing
        // past needed is read.
        EXPECT_EQ(parseCameraReply(datagram), exact);
    }

    const QByteArray header = cameraHeaderImage(64, BD_SEARCH_ACK).data();
    // parseHeader on its own needs the full 64 bytes; 63 bytes or an empty view give nothing.
    EXPECT_FALSE(parseHeader(view(header, 63)));
    EXPECT_FALSE(parseHeader(QByteArrayView()));
    EXPECT_FALSE(parseCameraReply(QByteArrayView()));
    EXPECT_EQ(parseHeader(header), cameraHeader());
}

TEST(MulticastMessagesTest, SearchReplyAddressText)
{
    // The address is the text after the first '=' up to the next newline or '='; with no '=' at
    // all, or nothing after it, the result is empty.
    const struct
    {
        const char* text;
        const char* address;
    } cases[] = {
        {"MyIP=10.9.0.21\n", "10.9.0.21"},
        {"MyIP=10.9.0.21", "10.9.0.21"},
        {"IP=10.9.0.21=rest", "10.9.0.21"},
        {"IP=10.9.0.21\nMask=255.0.0.0", "10.9.0.21"},
        {"=10.9.0.21", "10.9.0.21"},
        {"MyIP=\n", ""},
        {"MyIP=", ""},
        {"10.9.0.21", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(searchReplyAddress(c.text), QString::fromUtf8(c.address));
    }
}

TEST(MulticastMessagesTest, PrivilegeLevelFromStatusLines)
{
    // A line must start, after leading spaces, with the lowercase key privilege= followed by
    // digits, and the leading digits are the level. A missing, misspelled, prefixed or upper-case
    // key, a sign, or a value too large for an int gives -1; a key with no digits is passed over,
    // so a later line can still match.
    const struct
    {
        const char* text;
        int level;
    } cases[] = {
        {"privilege=1", 1},
        {"OK\nprivilege=3\n", 3},
        {"OK\r\nprivilege=2\r\nuser=admin\r\n", 2},
        {"  privilege=4", 4},
        {"privilege=\nprivilege=5", 5},
        {"privilege=12abc", 12},
        {"", -1},
        {"OK", -1},
        {"privilege 1", -1},
        {"privileges=1", -1},
        {"user privilege=1", -1},
        {"Privilege=1", -1},
        {"privilege=-1", -1},
        {"privilege=99999999999", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(privilegeLevel(c.text), c.level);
    }
}

TEST(MulticastMessagesTest, CommandCatalogue)
{
    // Names exist for 110 to 124 and for 216; other numbers, such as 125 and 0, give an empty
    // name.
    const struct
    {
        quint16 number;
        const char* name;
    } commands[] = {
        {110, "BD_SEARCH_REQ"},
        {111, "BD_SEARCH_ACK"},
        {112, "BD_AUTH_TIMEOUT"},
        {113, "BD_AUTH_REQ"},
        {114, "BD_AUTH_ACK"},
        {115, "BD_NETWORK_QUERY_REQ"},
        {116, "BD_NETWORK_QUERY_ACK"},
        {117, "BD_NETWORK_CONF_REQ"},
        {118, "BD_NETWORK_CONF_ACK"},
        {119, "BD_NETTYPE_DETECT_REQ"},
        {120, "BD_NETTYPE_DETECT_ACK"},
        {121, "BD_NETCONN_DETECT_REQ"},
        {122, "BD_NETCONN_DETECT_ACK"},
        {123, "BD_HTTPINFORM_QUERY_REQ"},
        {124, "BD_HTTPINFORM_QUERY_ACK"},
        {216, "BD_UNKNOWN_CMD_ACK"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(multicastCommandName(c.number), QLatin1StringView(c.name));
    }
    EXPECT_TRUE(multicastCommandName(125).isEmpty());
    EXPECT_TRUE(multicastCommandName(0).isEmpty());

    // acknowledgementOf maps a request to the command of its answer.
    EXPECT_EQ(acknowledgementOf(BD_AUTH_REQ), BD_AUTH_ACK);
    EXPECT_EQ(acknowledgementOf(BD_HTTPINFORM_QUERY_REQ), BD_HTTPINFORM_QUERY_ACK);
}

} // namespace
