/*
 * Drives MulticastRequester's handling of acknowledgements against a CameraList that holds one
 * sample camera, which is the selected camera and has kEcho as its stored echo. Each test stores a
 * last request command in the camera, feeds in datagrams built by acknowledgement(), and then
 * checks acknowledgementState, the fields copied into the stored record and the lines captured
 * from the log.
 */
#include "protocol/MulticastRequester.h"

#include "camera/CameraList.h"
#include "CameraSamples.h"
#include "protocol/BlockCodec.h"
#include "protocol/MulticastCommand.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <vector>

using namespace discovery;

namespace {

// Answers must carry this MAC to be matched to the stored camera, and most must also carry this
// echo.
const QString kMac = QStringLiteral("00:1A:2B:3C:4D:01");
constexpr quint16 kEcho = 0x1234;

// An acknowledgement from the camera: its header, then the blocks of the command.
template <typename... Blocks>
QByteArray acknowledgement(quint16 command, quint16 echo, const Blocks&... blocks)
{
    // 1024 bytes is more than any answer here needs.
    std::vector<std::byte> buffer(1024);
    FrameHeader header;
    header.command = command;
    header.echo = echo;
    header.macAddress.assign(kMac.toUtf8());
    // writeBlock returns the offset just past what it wrote; the fold below writes each block
    // after the header in argument order.
    std::size_t end = writeBlock(buffer, 0, header);
    ((end = writeBlock(buffer, end, blocks)), ...);
    // Only the bytes written are returned, so each answer is exactly as long as its blocks.
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(end));
}

StatusBlock status(quint16 result, const char* text)
{
    StatusBlock block;
    block.result = result;
    block.text.assign(text);
    return block;
}

class MulticastRequesterTest : public ::testing::Test
{
protected:
    MulticastRequesterTest()
    {
        CameraRecord camera = discovery_test::sampleCamera(kMac);
        // The camera gets echo kEcho and is selected before each test, so answers are matched
        // against it.
        camera.header.echo = kEcho;
        m_list.insertOrUpdate(camera);
        m_requester.setSelectedCamera(kMac);
    }
    CameraRecord& camera() { return *m_list.Lookup(kMac); }
    // The requester compares an answer with the command stored in the camera's header, so setting
    // that field is how a test marks which request was sent last.
    void lastRequestWas(quint16 command) { camera().header.command = command; }

    int m_argc = 0;
    // Members are built in declaration order, so the application object exists before the list and
    // the requester.
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
    CameraList m_list;
    // The adapter source returns no adapters, which is why a request in the last test ends with no
    // adapter.
    MulticastRequester m_requester{m_list, [] { return QList<platform::NetworkAdapter>(); }};
};

} // namespace

TEST_F(MulticastRequesterTest, AcceptsTheNetworkQueryAnswerToTheLastRequestOnly)
{
    NetworkBlock network;
    network.addressType = 0;
    network.ipAddress.assign("10.9.0.77");

    lastRequestWas(BD_HTTPINFORM_QUERY_REQ); // the answer is to an older request
    m_requester.handleAcknowledgement(acknowledgement(BD_NETWORK_QUERY_ACK, kEcho, network));
    // A network answer while the last request was a different one is ignored, and the state stays
    // at BD_UNKNOWN_CMD_ACK.
    EXPECT_EQ(m_requester.acknowledgementState(), BD_UNKNOWN_CMD_ACK);

    lastRequestWas(BD_NETWORK_QUERY_REQ);
    m_requester.handleAcknowledgement(acknowledgement(BD_NETWORK_QUERY_ACK, kEcho + 1, network));
    EXPECT_EQ(m_requester.acknowledgementState(), BD_UNKNOWN_CMD_ACK); // other echo value

    m_requester.handleAcknowledgement(acknowledgement(BD_NETWORK_QUERY_ACK, kEcho, network));
    EXPECT_EQ(m_requester.acknowledgementState(), BD_NETWORK_QUERY_ACK);
    // An accepted answer copies the whole network block into the record, and the camera's address
    // follows it.
    EXPECT_EQ(camera().ipAddress(), QStringLiteral("10.9.0.77"));
    EXPECT_EQ(camera().network, network);
    EXPECT_TRUE(m_log.lines().contains(
        QStringLiteral("Lumeris::Receive BD_NETWORK_QUERY_ACK using multicast.")));
}

TEST_F(MulticastRequesterTest, AuthenticationAnswerNeedsNoMatchingEcho)
{
    lastRequestWas(BD_AUTH_REQ);
    m_requester.handleAcknowledgement(
        acknowledgement(BD_AUTH_ACK, kEcho + 7, status(3, "privilege=2\n")));
    EXPECT_EQ(m_requester.acknowledgementState(), BD_AUTH_ACK);
    EXPECT_EQ(camera().status.result, 3);
    EXPECT_EQ(camera().credentials.privilegeLevel, 2);
}

TEST_F(MulticastRequesterTest, StatusAndServiceAnswersAreStored)
{
    lastRequestWas(BD_NETWORK_CONF_REQ);
    m_requester.handleAcknowledgement(acknowledgement(BD_NETWORK_CONF_ACK, kEcho, status(7, "")));
    EXPECT_EQ(m_requester.acknowledgementState(), BD_NETWORK_CONF_ACK);
    EXPECT_EQ(camera().status.result, 7);

    lastRequestWas(BD_HTTPINFORM_QUERY_REQ);
    m_requester.handleAcknowledgement(acknowledgement(
        BD_HTTPINFORM_QUERY_ACK, kEcho, HttpInfoBlock{1, 8080}, HttpInfoBlock{0, 8443}));
    EXPECT_EQ(m_requester.acknowledgementState(), BD_HTTPINFORM_QUERY_ACK);
    EXPECT_EQ(camera().http, (HttpInfoBlock{1, 8080}));
    EXPECT_EQ(camera().https, (HttpInfoBlock{0, 8443}));

    // An unknown-command answer is accepted here with echo 0 and no matching request.
    m_requester.handleAcknowledgement(acknowledgement(BD_UNKNOWN_CMD_ACK, 0));
    EXPECT_EQ(m_requester.acknowledgementState(), BD_UNKNOWN_CMD_ACK);

    // Truncated answers and answers for another camera change nothing.
    lastRequestWas(BD_NETTYPE_DETECT_REQ);
    const QByteArray detected = acknowledgement(BD_NETTYPE_DETECT_ACK, kEcho, status(4, "DHCP"));
    // 100 bytes is short of the 192 this answer needs, so it is refused.
    m_requester.handleAcknowledgement(detected.left(100));
    QByteArray otherCamera = detected;
    // Offset 34 holds the last character of the MAC text that starts at 18, so this copy names a
    // different camera.
    otherCamera[18 + 16] = 'F';
    m_requester.handleAcknowledgement(otherCamera);
    EXPECT_EQ(camera().status.result, 7);
    m_requester.handleAcknowledgement(detected);
    EXPECT_EQ(camera().status.text.text(), QStringLiteral("DHCP"));
}

TEST_F(MulticastRequesterTest, WithoutTheChosenAdapterTheRequestEndsWithNoAdapter)
{
    // This address is not in the empty adapter list, so the query returns -4 and logs that result.
    m_requester.setChosenAdapter(QStringLiteral("10.9.0.10"));
    EXPECT_EQ(m_requester.Multicast_HttpInformQueryReq(1), -4);
    EXPECT_TRUE(
        m_log.lines().contains(QStringLiteral("Multicast_HttpInformQueryReq() result is -4.")));
}
