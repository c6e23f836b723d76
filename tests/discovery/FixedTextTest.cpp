#include "camera/FixedText.h"

#include "camera/AuthBlock.h"

#include <gtest/gtest.h>
#include <ostream>
#include <QByteArray>

using discovery::AuthBlock;
using discovery::FixedText;

namespace {

template <std::size_t N> FixedText<N> fieldWithBytes(const QByteArray& bytes)
{
    FixedText<N> field;
    std::copy(bytes.begin(), bytes.end(), field.raw().begin());
    return field;
}

TEST(FixedTextTest, ReadsUpToFirstZeroOrTheWholeFullField)
{
    EXPECT_EQ(fieldWithBytes<6>(QByteArray("AB\0DE", 5)).bytes(), QByteArray("AB"));
    EXPECT_EQ(fieldWithBytes<6>(QByteArray("TRVXA")).bytes(), QByteArray("TRVXA"));

    // A wire text that fills its field has no terminating zero.
    const auto full = fieldWithBytes<4>(QByteArray("\xC3\xA9"
                                                   "AB"));
    EXPECT_EQ(full.bytes(), QByteArray("\xC3\xA9"
                                       "AB"));
    EXPECT_EQ(full.text(), QString::fromUtf8("\xC3\xA9"
                                             "AB"));
    EXPECT_EQ(full.length(), 4);
    EXPECT_FALSE(full.isEmpty());
    EXPECT_TRUE(FixedText<4>().isEmpty());
}

TEST(FixedTextTest, AssignZeroPadsTheRestOfTheField)
{
    auto field = fieldWithBytes<5>(QByteArray("ABCDE"));
    field.assign("XY");
    EXPECT_EQ(field.raw(), (std::array<char, 5>{'X', 'Y', 0, 0, 0}));

    field.assignTerminated("Z");
    EXPECT_EQ(field.raw(), (std::array<char, 5>{'Z', 0, 0, 0, 0}));
}

struct CutCase
{
    const char* input;
    const char* wireResult;       // assign: at most 4 bytes
    const char* terminatedResult; // assignTerminated: at most 3 bytes
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << QByteArray(c.input).toHex(' ').toStdString();
}

class FixedTextCutTest : public testing::TestWithParam<CutCase>
{
};

TEST_P(FixedTextCutTest, CutsLongTextsAtCharacterBoundaries)
{
    const CutCase& c = GetParam();
    FixedText<4> wire;
    wire.assign(c.input);
    EXPECT_EQ(wire.bytes(), QByteArray(c.wireResult));

    FixedText<4> terminated;
    terminated.assignTerminated(c.input);
    EXPECT_EQ(terminated.bytes(), QByteArray(c.terminatedResult));
    EXPECT_EQ(terminated.raw()[3], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FixedTextCutTest,
    testing::Values(CutCase{"ABCDEF", "ABCD", "ABC"},
                    // two-byte character at the end: fits whole, or is left out whole
                    CutCase{"AB\xC3\xA9", "AB\xC3\xA9", "AB"},
                    // three-byte character across the limit
                    CutCase{"A\xE2\x82\xAC"
                            "B",
                            "A\xE2\x82\xAC", "A"},
                    // four-byte character
                    CutCase{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", ""},
                    CutCase{"ABC\xF0\x9F\x98\x80", "ABC", "ABC"},
                    // not UTF-8: cut by bytes rather than dropping everything
                    CutCase{"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80", "\x80\x80\x80"}));

struct CredentialCase
{
    QByteArray text;
    bool accepted;
};

void PrintTo(const CredentialCase& c, std::ostream* out)
{
    *out << c.text.size() << " bytes";
}

class AuthBlockTest : public testing::TestWithParam<CredentialCase>
{
};

// User name and password must fit 30 bytes together with their terminating zero;
// a refused text leaves the previous value in place.
TEST_P(AuthBlockTest, AcceptsCredentialsOnlyWhenTheyFitWithTheirZero)
{
    const CredentialCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    AuthBlock block;
    ASSERT_TRUE(block.setUserName(QStringLiteral("previous")));
    ASSERT_TRUE(block.setPassword(QStringLiteral("secret")));

    EXPECT_EQ(block.setUserName(text), c.accepted);
    EXPECT_EQ(block.setPassword(text), c.accepted);

    EXPECT_EQ(block.userName.text(), c.accepted ? text : QStringLiteral("previous"));
    EXPECT_EQ(block.password.text(), c.accepted ? text : QStringLiteral("secret"));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, AuthBlockTest,
    testing::Values(CredentialCase{QByteArray(29, 'u'), true},
                    CredentialCase{QByteArray(30, 'u'), false},
                    CredentialCase{QByteArray(45, 'u'), false}, CredentialCase{QByteArray(), true},
                    // the limit counts bytes: 14 two-byte characters and one more byte fit,
                    // 15 two-byte characters do not
                    CredentialCase{QByteArray("\xC3\xA9").repeated(14) + "u", true},
                    CredentialCase{QByteArray("\xC3\xA9").repeated(15), false}));

} // namespace
