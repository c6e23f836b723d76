/*
 * Tests the broadcast discovery codec: requestDatagram builds the search request for a company
 * name, decodeReply turns a reply datagram into ten checked text slots, and recordFromReply builds
 * a camera record from those slots. Replies are built as a device sends them, by inverting each
 * byte, encoding in Base64 and adding a zero. The cases cover slot checks that skip and shift
 * items, truncation to slot width, rejection of replies that do not start with the company, and
 * which decoded replies become records.
 */
#include "protocol/BroadcastCodec.h"

#include <gtest/gtest.h>

namespace broadcast = discovery::broadcast;

namespace {

// Decoded replies must begin with exactly these bytes, case included, to be accepted.
const QByteArray kCompany = "Talvenor";

// A reply datagram as a device sends it: the text inverted byte by byte, Base64, a zero.
QByteArray replyDatagram(const QByteArray& text)
{
    QByteArray inverted = text;
    // Each byte is complemented, e.g. 0x54 becomes 0xAB; the decoder must undo this after Base64
    // decoding.
    for (char& c : inverted)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return inverted.toBase64() + '\0';
}

const QByteArray kServerReply = "TalvenorKTR-500C,KTR-500C,Lobby,10.9.0.50,8080,255.255.255.0,"
                                "10.9.0.1,10.9.0.2,00:11:22:33:44:55,2.1.0";

} // namespace

TEST(BroadcastCodec, RequestMatchesTheReferenceDatagram)
{
    // Compared byte for byte with a stored capture; the second check shows the request comes out
    // identical on every call.
    const QByteArray expected = QByteArray::fromHex(
        "71353654695a71526b49335433382f5030392f41774d444100"); // reference capture
    EXPECT_EQ(broadcast::requestDatagram(kCompany), expected);
    EXPECT_EQ(broadcast::requestDatagram(kCompany), broadcast::requestDatagram(kCompany));
}

TEST(BroadcastCodec, SplitsTheReplyIntoCheckedSlots)
{
    const auto slots = broadcast::decodeReply(replyDatagram(kServerReply), kCompany);
    ASSERT_TRUE(slots);
    const broadcast::ReplySlots expected{
        "TalvenorKTR-500C", "KTR-500C", "Lobby",    "10.9.0.50",         "8080",
        "255.255.255.0",    "10.9.0.1", "10.9.0.2", "00:11:22:33:44:55", "2.1.0"};
    EXPECT_EQ(*slots, expected);
}

TEST(BroadcastCodec, ItemsFailingTheirSlotCheckAreSkipped)
{
    struct Case
    {
        QByteArray text;
        int slot;
        QByteArray expected;
    };
    const Case cases[] = {
        // The fourth item is not an address: the next item fills slot 3, the rest shift.
        {"Talvenor,KTR-500C,x,not-an-ip,10.9.0.7,80,255.0.0.0,g,d,00:11:22:33:44:55", 3,
         "10.9.0.7"},
        {"Talvenor,KTR-500C,x,not-an-ip,10.9.0.7,80,255.0.0.0,g,d,00:11:22:33:44:55", 8,
         "00:11:22:33:44:55"},
        {"Talvenor,a,b,10.9.0.256,1.2.3,10.9.0.8,80", 3, "10.9.0.8"},
        {"Talvenor,a,b,10.9.0.8,65536,-1,443", 4, "443"},
        {"Talvenor,a,b,10.9.0.8,80,255.0.0.0,g,d,1:2:3:4:5,00:11:22:33:44:55", 8,
         "00:11:22:33:44:55"},
        // Items beyond the tenth are ignored; a slot keeps at most width - 1 bytes.
        {"Talvenor,a,b,10.9.0.8,80,255.0.0.0,g,d,1:2:3:4:5:6,last,extra", 9, "last"},
        {"Talvenor," + QByteArray(40, 'm'), 1, QByteArray(31, 'm')},
    };
    for (const Case& c : cases) {
        const auto slots = broadcast::decodeReply(replyDatagram(c.text), kCompany);
        ASSERT_TRUE(slots) << c.text.constData();
        EXPECT_EQ((*slots)[c.slot], c.expected) << c.text.constData();
    }
}

TEST(BroadcastCodec, RejectsRepliesThatAreNotOurs)
{
    // Rejected: the company in upper case, another company, text that is not Base64, and an empty
    // datagram.
    const QByteArray rejected[] = {
        replyDatagram("TALVENORKTR-500C,KTR-500C,x,10.9.0.50,80"), // company in another case
        replyDatagram("Other,KTR-500C,x,10.9.0.50,80"),
        QByteArray("not base64 at all!\0", 19),
        QByteArray(),
    };
    for (const QByteArray& datagram : rejected)
        EXPECT_FALSE(broadcast::decodeReply(datagram, kCompany)) << datagram.toHex().constData();
    // Only the first 255 decoded bytes count: the company name must start them.
    EXPECT_TRUE(
        broadcast::decodeReply(replyDatagram(kServerReply + QByteArray(400, 'x')), kCompany));
}

TEST(BroadcastCodec, FillsTheRecordOfAVideoServer)
{
    // Slot 0 fills the 16-byte model name exactly and also becomes the camera name, rather than
    // slot 2. The MAC fills three fields, and slots 5 to 7 fill mask, gateway and first DNS. HTTP
    // comes out enabled with the port from slot 4.
    const auto record = broadcast::recordFromReply(
        *broadcast::decodeReply(replyDatagram(kServerReply), kCompany), kCompany);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->modelName(), QStringLiteral("TalvenorKTR-500C")); // fills 16 bytes
    EXPECT_EQ(record->manufacturer(), QStringLiteral("Talvenor"));
    EXPECT_EQ(record->deviceInfo.manufacturer.text(), QStringLiteral("Talvenor"));
    EXPECT_EQ(record->cameraName(), QStringLiteral("TalvenorKTR-500C"));
    EXPECT_EQ(record->macAddress(), QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(record->deviceInfo.textAt130.text(), QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(record->keyText.text(), QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(record->ipAddress(), QStringLiteral("10.9.0.50"));
    EXPECT_EQ(record->network.ipAddress.text(), QStringLiteral("10.9.0.50"));
    EXPECT_TRUE(record->http.isEnabled());
    EXPECT_EQ(record->http.port, 8080);
    EXPECT_EQ(record->network.subnetMask.text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(record->network.gateway.text(), QStringLiteral("10.9.0.1"));
    EXPECT_EQ(record->network.dns1.text(), QStringLiteral("10.9.0.2"));
}

TEST(BroadcastCodec, OnlyParamCgiServersWithAnAddressBecomeRecords)
{
    const auto fromText = [](const QByteArray& text) {
        return broadcast::recordFromReply(*broadcast::decodeReply(replyDatagram(text), kCompany),
                                          kCompany);
    };
    // Refused: a model slot in another case, a slot 0 that goes on past the company with other
    // words, and a reply whose address never passes the slot check, although each of them still
    // decodes.
    EXPECT_FALSE(fromText("TalvenorKTR-500C,ktr-500c,x,10.9.0.50,80,m,g,d,00:11:22:33:44:55"));
    EXPECT_FALSE(fromText("Talvenor nvr box,KTR-500C,x,10.9.0.50,80,m,g,d,00:11:22:33:44:55"));
    EXPECT_FALSE(fromText("TalvenorKTR-500C,KTR-500C,x,no-address"));
    // Slot 0 without the model: accepted, but no manufacturer (the brand test drops it).
    const auto plain = fromText("Talvenor,KTR-500C,x,10.9.0.50,80,m,g,d,00:11:22:33:44:55");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->manufacturer(), QString());
}
