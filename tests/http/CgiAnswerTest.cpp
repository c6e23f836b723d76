/*
 * Checks the helpers that read a camera's CGI answer and the one that percent-encodes values going
 * back to it. Each test is table-driven: a row holds an input and its expected result, and the
 * input is streamed into the failure message so a failing row is named. The line reader is run
 * with a byte capacity, while the substring readers, the decimal parse, the "root." parameter
 * lookup and the resolution table are checked against their own texts. The encoder is checked once
 * for query strings and once for request bodies.
 */
#include "http/CgiAnswer.h"

#include "http/CgiValue.h"
#include "http/ParamAnswer.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using namespace std::string_view_literals;

// One line-reader row: the answer text, the key, the byte room for the value, whether a match is
// expected, and the value then stored.
struct LineCase
{
    std::string_view answer;
    const char* key;
    // Room includes the ending zero byte, so 8 leaves at most 7 value bytes: "1234567" fits, while
    // "12345678" counts as missing.
    qsizetype capacity;
    bool found;
    const char* value;
};

// The sv suffix keeps the embedded "\0" of the "k=1\0k=2" row inside the view; a plain C string
// would already end there.
const LineCase kLineCases[] = {
    {"a=1\nb=2\n"sv, "b", 8, true, "2"},
    {"a=1\nb=2"sv, "b", 8, true, "2"},                      // last line without LF
    {"k=first\nk=second\n"sv, "k", 8, true, "second"},      // last match wins
    {"\n\n\nk=v\n\n\n"sv, "k", 8, true, "v"},               // runs of LF
    {"==k=v\n"sv, "k", 8, true, "v"},                       // leading "=" skipped
    {"k=a=b\r\n"sv, "k", 8, true, "a=b\r"},                 // later "=" and CR stay
    {"K=1\nk2=1\n k=1\n"sv, "k", 8, false, ""},             // exact, case-sensitive key
    {"k\nk=\n=\n"sv, "k", 8, false, ""},                    // no "=", nothing after it
    {"k=1234567\n"sv, "k", 8, true, "1234567"},             // 7 bytes + zero fit 8
    {"k=12345678\n"sv, "k", 8, false, ""},                  // too long counts as missing
    {"k=short\nk=toolongvalue\n"sv, "k", 8, true, "short"}, // a too-long later line is skipped
    {"k=1\nk=\n"sv, "k", 8, true, "1"},                     // an empty later value does not count
    {"k=1\0k=2\n"sv, "k", 8, true, "1"},                    // the answer ends at a zero byte
    {""sv, "k", 8, false, ""},
};

TEST(CgiAnswerTest, GetResponseValueFollowsTheLineRules)
{
    for (const LineCase& c : kLineCases) {
        // Built from data and size so an embedded zero byte stays inside the view, and the reader
        // itself must stop at it.
        const QByteArrayView answer(c.answer.data(), static_cast<qsizetype>(c.answer.size()));
        const std::string shown(c.answer);
        // Seeded with "stale" so a miss must visibly empty the output of the Cleared variant.
        QByteArray cleared = "stale";
        EXPECT_EQ(http::GetResponseValueCleared(answer, c.key, cleared, c.capacity), c.found)
            << shown;
        EXPECT_EQ(cleared, QByteArray(c.value)) << shown;

        QByteArray kept = "stale";
        // The plain variant must leave its output alone on a miss, hence the expected "stale".
        EXPECT_EQ(http::GetResponseValue(answer, c.key, kept, c.capacity), c.found) << shown;
        EXPECT_EQ(kept, c.found ? QByteArray(c.value) : QByteArray("stale")) << shown;
    }
}

// These readers match the first "key=" substring anywhere in the answer, not only at a line start,
// so "name" hits inside "xname=" and yields "1", stopping at the LF.
TEST(CgiAnswerTest, MassDeploymentReadersUseFirstSubstring)
{
    const QByteArray answer = "xname=1\nname=abc\r\nstatusCode=07\nstatusString=bad\nvalue\n";
    EXPECT_EQ(http::FindKeyValue(answer, "name"), QByteArray("1")); // inside "xname="
    EXPECT_EQ(http::FindKeyValue(answer, "statusCode"), QByteArray("07"));
    EXPECT_EQ(http::FindKeyValue("a=tail", "a"), QByteArray("tail"));
    EXPECT_EQ(http::FindKeyValue(answer, "missing"), std::nullopt);

    // Only the first character of the first statusCode value counts: "07" gives '0', the first of
    // two lines wins, and an empty value gives no character.
    EXPECT_EQ(http::StatusCodeCharacter(answer), '0');
    EXPECT_EQ(http::StatusCodeCharacter("statusCode=1\nstatusCode=0\n"), '1');
    EXPECT_EQ(http::StatusCodeCharacter("statusCode="), std::nullopt);
    EXPECT_EQ(http::StatusCodeCharacter("status=0\n"), std::nullopt);

    // The status string runs from after "statusString=" to the very end, later lines included; an
    // empty value is an empty array, not a miss.
    EXPECT_EQ(http::StatusStringText(answer), QByteArray("bad\nvalue\n"));
    EXPECT_EQ(http::StatusStringText("statusString="), QByteArray());
    EXPECT_EQ(http::StatusStringText("statusCode=1\n"), std::nullopt);
}

// Leading blanks are skipped, a sign is taken, reading stops at the first non-digit, no digits
// give 0, and overflow clamps to INT_MAX or INT_MIN.
TEST(CgiAnswerTest, DecimalValueReadsLikeTheCLibrary)
{
    const std::pair<const char*, int> cases[] = {
        {"8080", 8080},
        {" 81\r", 81},
        {"-5x", -5},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(http::DecimalValue(text), value) << text;
}

// A parameter matches only with "root." right before its name, the first matching line wins, and
// list parameters keep only the text before the first ",".
TEST(CgiAnswerTest, ParamValueTakesFirstOccurrenceAndFirstListEntry)
{
    const QByteArray answer = "root.Properties.Firmware.Version=1.2.3\n"
                              "root.Properties.Image.Format=jpeg,h264\n"
                              "root.Image.I0.Appearance.Resolution=720p,cif\n"
                              "root.Properties.Audio.Format=g711\n"
                              "root.Network.DNSServer1=10.0.0.1,10.0.0.2\n"
                              "root.Network.IPAddress=192.168.0.9\n"
                              "root.Network.IPAddress=10.1.1.1\n"
                              "root.Network.Port=80";
    const std::pair<const char*, std::optional<QByteArray>> cases[] = {
        {"Properties.Firmware.Version", QByteArray("1.2.3")},
        {"Properties.Image.Format", QByteArray("jpeg")},
        {"Image.I0.Appearance.Resolution", QByteArray("720p")},
        {"Properties.Audio.Format", QByteArray("g711")},         // no "," ends at the line end
        {"Network.DNSServer1", QByteArray("10.0.0.1,10.0.0.2")}, // not a list parameter
        {"Network.IPAddress", QByteArray("192.168.0.9")},
        {"Network.Port", QByteArray("80")},
        {"Network.BootProto", std::nullopt},
        {"Port", std::nullopt}, // needs "root." right before the name
    };
    for (const auto& [name, value] : cases)
        EXPECT_EQ(http::ParamValue(answer, name), value) << name;
}

// Matching is case-sensitive: "VGA" and "" fall back to 1920x1080. "qqvga" and "4cif" get the vga
// and cif sizes, and "sxga" keeps its own size ahead of "xga", so table order decides among names
// that contain one another.
TEST(CgiAnswerTest, ResolutionNamesMapInTableOrder)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"1080p", 1920, 1080}, {"720p", 1280, 720}, {"sxga", 1280, 1024}, {"xga", 1024, 768},
        {"svga", 800, 600},    {"d1", 720, 480},    {"vga", 640, 480},    {"cif", 352, 240},
        {"4cif", 352, 240},    {"VGA", 1920, 1080}, {"", 1920, 1080},     {"qqvga", 640, 480},
    };
    for (const auto& [name, width, height] : cases)
        EXPECT_EQ(http::ResolutionSize(name), QSize(width, height)) << name;
    // The first list entry of the resolution parameter feeds the lookup, so "720p,cif" gives
    // 1280x720.
    const auto first = http::ParamValue("root.Image.I0.Appearance.Resolution=720p,cif\n",
                                        "Image.I0.Appearance.Resolution");
    ASSERT_TRUE(first);
    EXPECT_EQ(http::ResolutionSize(*first), QSize(1280, 720));
}

// Letters, digits and "-_.~:/@!" pass unchanged. "&", "=", "%", space, "+", "#", CR, LF and TAB
// become uppercase hex escapes. Non-ASCII text is escaped as its UTF-8 bytes only for a query and
// is left as is in a body. A null string stays null.
TEST(CgiAnswerTest, EncodeCgiValueTouchesOnlyBreakingCharacters)
{
    using http::CgiValuePlace;
    const std::tuple<QString, CgiValuePlace, QString> cases[] = {
        {QStringLiteral("Camera-1_a.b~c:/@!"), CgiValuePlace::Query,
         QStringLiteral("Camera-1_a.b~c:/@!")},
        {QStringLiteral("a&b=c"), CgiValuePlace::Body, QStringLiteral("a%26b%3Dc")},
        {QStringLiteral("50% +#"), CgiValuePlace::Query, QStringLiteral("50%25%20%2B%23")},
        {QStringLiteral("a\r\nb\tc"), CgiValuePlace::Body, QStringLiteral("a%0D%0Ab%09c")},
        {QStringLiteral("K\u00e4se"), CgiValuePlace::Query, QStringLiteral("K%C3%A4se")},
        {QStringLiteral("K\u00e4se"), CgiValuePlace::Body, QStringLiteral("K\u00e4se")},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), CgiValuePlace::Query,
         QStringLiteral("%F0%9F%98%80")},
        {QString(), CgiValuePlace::Query, QString()},
    };
    for (const auto& [value, place, encoded] : cases)
        EXPECT_EQ(http::EncodeCgiValue(value, place), encoded) << value.toStdString();
}

} // namespace
