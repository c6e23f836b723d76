// The texts of the camera's CGIs: parameters as the wizard sends them (unencoded), and the
// multipart firmware upload.

#include "CgiText.h"

#include <gtest/gtest.h>

namespace camsim {
namespace {

using cgitext::formDataPart;
using cgitext::multipartBoundary;
using cgitext::parseParameters;

// Expected pairs written as UTF-8 texts.
CgiParams pairs(std::initializer_list<std::pair<const char*, const char*>> list)
{
    CgiParams out;
    for (const auto& [name, value] : list)
        out.append({QString::fromUtf8(name), QString::fromUtf8(value)});
    return out;
}

// Text splits on '&' and then on the first '='. Order and repeated names are kept. Only complete
// two-hex-digit escapes are decoded, so "+", "%zz" and a trailing "%4" stay as sent. Decoded bytes
// are read as UTF-8, so %E6%9D%B1 becomes one character. Empty pieces are dropped, a piece without
// '=' gets an empty value, "=v" gets an empty name, and empty text gives no pairs.
TEST(CgiText, ParametersKeepOrderRepeatsAndRawValues)
{
    const struct
    {
        const char* text;
        CgiParams expected;
    } cases[] = {
        {"action=list&group=Network&group=HTTPS",
         pairs({{"action", "list"}, {"group", "Network"}, {"group", "HTTPS"}})},
        // Values go in unencoded: "+", a lone "%", a second "=" and spaces stay as sent.
        {"passwd=a+b%zz=c d", pairs({{"passwd", "a+b%zz=c d"}})},
        {"name=Gate%202&x=%41%3d%26", pairs({{"name", "Gate 2"}, {"x", "A=&"}})},
        {"dnsAddress2=&&flag&=v", pairs({{"dnsAddress2", ""}, {"flag", ""}, {"", "v"}})},
        {"name=%E6%9D%B1", pairs({{"name", "\xE6\x9D\xB1"}})},
        {"tail=%4", pairs({{"tail", "%4"}})},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseParameters(c.text), c.expected) << c.text;
}

// action() and value() take the last of repeated names; an absent name gives nullopt.
TEST(CgiText, RequestValueTakesTheLastOne)
{
    CgiRequest request;
    request.params = parseParameters("action=set&addressType=0&action=get&addressType=1");
    EXPECT_EQ(request.action(), QStringLiteral("get"));
    EXPECT_EQ(request.value(QStringLiteral("addressType")), QStringLiteral("1"));
    EXPECT_FALSE(request.value(QStringLiteral("ipv4Address")).has_value());
}

// Answers are "name=value" lines, each ended by a bare LF; an error adds a statusString line after
// its code.
TEST(CgiText, StatusAnswers)
{
    EXPECT_EQ(cgitext::statusOk(), "statusCode=0\n");
    EXPECT_EQ(cgitext::statusError(3, QStringLiteral("video resolution error")),
              "statusCode=3\nstatusString=video resolution error\n");
    EXPECT_EQ(cgitext::lines(pairs({{"a", "1"}, {"b", ""}})), "a=1\nb=\n");
}

// The media type and parameter name match in any letter case. Parameters split at ';' with or
// without a space, and a quoted value loses its quotes but keeps spaces and ';'. A header that is
// not multipart/form-data, or has no boundary, gives an empty boundary.
TEST(CgiText, MultipartBoundary)
{
    const struct
    {
        const char* header;
        const char* boundary;
    } cases[] = {
        {"multipart/form-data; boundary=---------------------------7da1a92410444",
         "---------------------------7da1a92410444"},
        {"Multipart/Form-Data;charset=utf-8; BOUNDARY=\"a b;c\"", "a b;c"},
        {"multipart/form-data", ""},
        {"application/x-www-form-urlencoded; boundary=x", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multipartBoundary(c.header), QByteArray(c.boundary)) << c.header;
}

// The wizard's upload: a preamble, the "file" part, the "send" part.
QByteArray firmwareBody(const QByteArray& content)
{
    // d is the delimiter line, the boundary with two leading dashes; the closing delimiter adds
    // "--" after it.
    const QByteArray d = "-----------------------------7da1a92410444";
    return "action=upgrade\r\n" + d +
           "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"C:\\Docs\\x.bin\"\r\n"
           "Content-Type: text/plain\r\n\r\n" +
           content + "\r\n" + d + "\r\nContent-Disposition: form-data; name=\"send\"\r\n\r\n\r\n" +
           d + "--\r\n";
}

// The content holds CR LF pairs and CR LF followed by the bare boundary, which lacks the two
// dashes of a delimiter, so the part must run on to the real delimiter. offset is where the
// content starts inside the body.
TEST(CgiText, FirmwarePartOfTheWizardsBody)
{
    const QByteArray boundary = "---------------------------7da1a92410444";
    // Content that looks like a delimiter or holds CR LF pairs is kept whole.
    const QByteArray content = QByteArray("\x00\x01\r\n--", 6) + boundary.mid(2) + "\r\n\r\nend";
    const QByteArray body = firmwareBody(content);
    const auto file = formDataPart(body, boundary, "file");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->fileName, QStringLiteral("C:\\Docs\\x.bin"));
    EXPECT_EQ(file->content, content);
    EXPECT_EQ(body.mid(file->offset, content.size()), content);

    const auto send = formDataPart(body, boundary, "send");
    ASSERT_TRUE(send.has_value());
    EXPECT_TRUE(send->content.isEmpty());
}

// No part of that name, a boundary missing its leading dashes, an empty boundary, or a body cut
// off right after the content (no closing delimiter) each give nullopt.
TEST(CgiText, FirmwarePartMissingOrBroken)
{
    const QByteArray boundary = "---------------------------7da1a92410444";
    const QByteArray body = firmwareBody("image");
    EXPECT_FALSE(formDataPart(body, boundary, "image").has_value());       // no such part
    EXPECT_FALSE(formDataPart(body, "7da1a92410444", "file").has_value()); // other boundary
    EXPECT_FALSE(formDataPart(body, "", "file").has_value());
    EXPECT_FALSE(formDataPart(body.left(body.indexOf("image") + 5), boundary, "file").has_value());
    // Without a preamble the body may start with the delimiter.
    const QByteArray bare = body.mid(int(sizeof("action=upgrade\r\n") - 1));
    ASSERT_TRUE(formDataPart(bare, boundary, "file").has_value());
    EXPECT_EQ(formDataPart(bare, boundary, "file")->content, "image");
}

} // namespace
} // namespace camsim
