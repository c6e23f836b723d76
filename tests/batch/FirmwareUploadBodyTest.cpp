/*
 * Pins the exact multipart body that firmwareUploadBody builds. It holds an action line, a file
 * part carrying the file name and the raw image, and an empty send part, all separated by the one
 * fixed boundary that kFirmwareUploadContentType also names.
 */
#include "batch/FirmwareUploadBody.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kHead = "action=upgrade\r\n"
                         "-----------------------------7da1a92410444\r\n"
                         "Content-Disposition: form-data; name=\"file\"; filename=\"";
const QByteArray kTrailer = "\r\n-----------------------------7da1a92410444\r\n"
                            "Content-Disposition: form-data; name=\"send\"\r\n\r\n\r\n"
                            "-----------------------------7da1a92410444--\r\n";

TEST(FirmwareUploadBodyTest, GoldenBody)
{
    // The explicit length 10 keeps the embedded NUL. Along with CR LF, a "--" and a 0xFF byte, the
    // image holds bytes that must all pass through unchanged.
    const QByteArray image("\x7f"
                           "ELF\0\r\n--\xff",
                           10);
    // The file name goes into the header as UTF-8, two bytes for ä, and the image follows the
    // blank line without any escaping.
    const QByteArray expected = QByteArray("action=upgrade\r\n"
                                           "-----------------------------7da1a92410444\r\n"
                                           "Content-Disposition: form-data; name=\"file\"; "
                                           "filename=\"/home/op/Dokumente/\xc3\xa4-1.bin\"\r\n"
                                           "Content-Type: text/plain\r\n"
                                           "\r\n") +
                                image +
                                QByteArray("\r\n-----------------------------7da1a92410444\r\n"
                                           "Content-Disposition: form-data; name=\"send\"\r\n"
                                           "\r\n"
                                           "\r\n"
                                           "-----------------------------7da1a92410444--\r\n");
    EXPECT_EQ(batch::firmwareUploadBody(QStringLiteral("/home/op/Dokumente/ä-1.bin"), image),
              expected);
    EXPECT_EQ(QByteArray(batch::kFirmwareUploadContentType),
              "Content-Type: multipart/form-data; "
              "boundary=---------------------------7da1a92410444");
}

TEST(FirmwareUploadBodyTest, EmptyImageKeepsEveryPart)
{
    // An empty image still yields the head, the Content-Type line, the blank line and the full
    // trailer.
    const QByteArray body = batch::firmwareUploadBody(QStringLiteral("f.bin"), {});
    EXPECT_EQ(body, kHead + "f.bin\"\r\nContent-Type: text/plain\r\n\r\n" + kTrailer);
}

TEST(FirmwareUploadBodyTest, LongFileNamesAreCutAtACharacterBoundary)
{
    struct Case
    {
        QString name;
        qsizetype sentBytes;
    };
    // Names are cut to at most 259 UTF-8 bytes, dropping any partial character. For example, 150
    // two-byte é make 300 bytes, and 259/2 leaves 129 whole characters, or 258 bytes. Likewise,
    // 100 three-byte characters keep 86 whole ones, also 258 bytes.
    const Case cases[] = {
        {QString(259, u'a'), 259},
        {QString(260, u'a'), 259},
        {QString(150, u'é'), 258},  // 2-byte characters: 129 whole ones
        {QString(100, u'雪'), 258}, // 3-byte characters: 86 whole ones
    };
    for (const Case& c : cases) {
        const QByteArray body = batch::firmwareUploadBody(c.name, "IMG");
        ASSERT_TRUE(body.startsWith(kHead));
        const qsizetype end = body.indexOf("\"\r\nContent-Type: text/plain\r\n\r\nIMG\r\n");
        ASSERT_GT(end, 0);
        const QByteArray sent = body.mid(kHead.size(), end - kHead.size());
        EXPECT_EQ(sent.size(), c.sentBytes);
        // The cut name must be a prefix of the full UTF-8 name, so nothing is replaced or
        // re-encoded.
        EXPECT_TRUE(c.name.toUtf8().startsWith(sent));
        EXPECT_TRUE(body.endsWith(kTrailer));
    }
}

} // namespace
