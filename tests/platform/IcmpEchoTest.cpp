#include "platform/IcmpEcho.h"

#include <gtest/gtest.h>

namespace icmp = platform::icmp;

TEST(IcmpEcho, RequestIsLaidOutByteForByte)
{
    const QByteArray request = icmp::echoRequest(0x0102, 0x0304, 0x0A0B0C0D);
    ASSERT_EQ(request.size(), 45);
    QByteArray expected;
    expected += QByteArray("\x08\x00", 2); // echo request, code 0
    expected += QByteArray(2, '\0');       // checksum, checked below
    expected += "\x02\x01\x04\x03";        // identifier, sequence (little-endian)
    expected += QByteArray(1, '\0');       // zero byte
    expected += "\x0D\x0C\x0B\x0A";        // tick count
    for (char c = 0x20; c <= 0x3F; ++c)    // payload
        expected += c;
    EXPECT_EQ(request.left(2), expected.left(2));
    EXPECT_EQ(request.mid(4), expected.mid(4));
    // A correct checksum makes the sum over the whole message come out as zero.
    EXPECT_EQ(icmp::internetChecksum(request), 0);
}

TEST(IcmpEcho, ChecksumFollowsRfc1071)
{
    // The RFC 1071 example words 0001 f203 f4f5 f6f7 (network order) sum to ddf2.
    const QByteArray words("\x00\x01\xf2\x03\xf4\xf5\xf6\xf7", 8);
    const quint16 checksum = icmp::internetChecksum(words);
    const QByteArray stored(reinterpret_cast<const char*>(&checksum), 2);
    EXPECT_EQ(stored, QByteArray("\x22\x0d", 2)); // ~ddf2 = 220d, in network byte order
    // A trailing odd byte counts as the first byte of a zero-padded word.
    EXPECT_EQ(icmp::internetChecksum(QByteArray("\xAB", 1)),
              icmp::internetChecksum(QByteArray("\xAB\x00", 2)));
}

TEST(IcmpEcho, ParsesEchoRepliesOnly)
{
    QByteArray reply = icmp::echoRequest(7, 9, 0);
    reply[0] = 0; // echo reply
    const auto plain = icmp::parseEchoReply(reply, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->identifier, 7);
    EXPECT_EQ(plain->sequence, 9);

    QByteArray ipHeader(24, '\0');
    ipHeader[0] = 0x46; // IPv4 with a 24-byte header (one option word)
    const auto raw = icmp::parseEchoReply(ipHeader + reply, true);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->sequence, 9);

    EXPECT_FALSE(icmp::parseEchoReply(icmp::echoRequest(7, 9, 0), false)); // a request
    EXPECT_FALSE(icmp::parseEchoReply(reply.left(7), false));              // too short
    EXPECT_FALSE(icmp::parseEchoReply(ipHeader, true));                    // header only
    EXPECT_FALSE(icmp::parseEchoReply(QByteArray(1, '\x4F'), true));       // header beyond data
    EXPECT_FALSE(icmp::parseEchoReply(QByteArray(), true));
}
