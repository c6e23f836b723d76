#include "recorder/CredentialEncryption.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QList>

namespace {

struct Reference
{
    QByteArray password;
    QByteArray expected;
};

// Outputs of another Triple DES implementation: a quoted password, a TAB, the digits.
QList<Reference> references()
{
    QFile file(QStringLiteral(TRIPLE_DES_REFERENCE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<Reference> cases;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.lastIndexOf('\t');
        if (line.startsWith('#') || tab < 2 || !line.startsWith('"'))
            continue;
        cases.append({line.mid(1, tab - 2), line.mid(tab + 1).trimmed()});
    }
    return cases;
}

} // namespace

TEST(CredentialEncryption, MatchesTheReferenceOutputs)
{
    const QList<Reference> cases = references();
    ASSERT_EQ(cases.size(), 5); // every case line of the reference file was understood
    for (const Reference& reference : cases) {
        const auto encrypted = recorder::encryptPassword(reference.password);
        ASSERT_TRUE(encrypted) << reference.password.constData();
        EXPECT_EQ(*encrypted, reference.expected) << reference.password.constData();
    }
}

TEST(CredentialEncryption, AlwaysSixHundredFortyUpperCaseDigits)
{
    for (const QByteArray& password : {QByteArray(), QByteArray("kelpo"), QByteArray(312, 'x')}) {
        const auto encrypted = recorder::encryptPassword(password);
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(encrypted->size(), 640);
        EXPECT_EQ(encrypted->toUpper(), *encrypted);
    }
    EXPECT_FALSE(recorder::encryptPassword(QByteArray(313, 'x'))); // does not fit the block
    EXPECT_EQ(recorder::upperHex(QByteArray("\x00\xab\x0f", 3)), QByteArray("00AB0F"));
}

TEST(CredentialEncryption, BlocksAreEncryptedIndependently)
{
    // "admin1" and "admin2" differ only in byte 13 of the block: only the second 8-byte
    // block (digits 16 to 31) may differ.
    const QByteArray first = *recorder::encryptPassword("admin1");
    const QByteArray second = *recorder::encryptPassword("admin2");
    EXPECT_EQ(first.left(16), second.left(16));
    EXPECT_NE(first.mid(16, 16), second.mid(16, 16));
    EXPECT_EQ(first.mid(32), second.mid(32));
}
