/*
 * Checks FirmwareImageCopy, which copies a firmware image into a documents folder under a fresh
 * UUID file name and removes that copy when the object is destroyed, leaving the source in place.
 * A source that cannot be read, or a folder that cannot be made, leaves isMade false and no file
 * behind.
 */
#include "batch/FirmwareImageCopy.h"

#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

namespace {

class FirmwareImageCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        testing_support::writeFile(m_image, m_bytes);
    }

    QStringList documents() const { return QDir(m_documents).entryList(QDir::Files); }

    QTemporaryDir m_folder;
    // m_image and m_documents are built from m_folder, so m_folder must stay declared before them.
    const QString m_image = m_folder.filePath(QStringLiteral("Fïrmware 2.bin"));
    const QString m_documents = m_folder.filePath(QStringLiteral("home/Documents"));
    // The explicit length 9 keeps the leading NUL byte, and the CR LF pair makes the contents
    // check byte-exact; repeated gives 9000 bytes.
    const QByteArray m_bytes = QByteArray("\x00\x01image\r\n", 9).repeated(1000);
};

TEST_F(FirmwareImageCopyTest, AUuidNamedCopyLivesAsLongAsTheObject)
{
    QString first;
    {
        const batch::FirmwareImageCopy copy(m_image, m_documents); // folder made on demand
        ASSERT_TRUE(copy.isMade());
        first = copy.path();
        EXPECT_EQ(QFileInfo(first).absolutePath(), m_documents);
        EXPECT_TRUE(first.endsWith(QStringLiteral(".bin")));
        EXPECT_FALSE(QUuid::fromString(QFileInfo(first).completeBaseName()).isNull())
            << first.toStdString();
        // Besides parsing as a UUID, the base name must be the 36-character lowercase form without
        // braces.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f-]{36}$"))
                        .match(QFileInfo(first).completeBaseName())
                        .hasMatch())
            << first.toStdString();
        EXPECT_EQ(copy.contents(), m_bytes);

        const batch::FirmwareImageCopy second(m_image, m_documents);
        ASSERT_TRUE(second.isMade());
        EXPECT_NE(second.path(), first);
        // Two live copies of one image get distinct names and exist side by side.
        EXPECT_EQ(documents().size(), 2);
    }
    // Both copies are deleted once their objects go out of scope.
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(QFile::exists(m_image)) << "the image itself stays";
}

TEST_F(FirmwareImageCopyTest, AFailedCopyLeavesNothing)
{
    const batch::FirmwareImageCopy missing(m_folder.filePath(QStringLiteral("none.bin")),
                                           m_documents);
    EXPECT_FALSE(missing.isMade());
    EXPECT_FALSE(missing.contents().has_value());
    EXPECT_TRUE(documents().isEmpty());

    // A documents "folder" that is a file cannot take the copy.
    const QString blocked = m_folder.filePath(QStringLiteral("blocked"));
    testing_support::writeFile(blocked, "x");
    // The documents path already exists as a file, so no folder can be made there.
    const batch::FirmwareImageCopy nowhere(m_image, blocked);
    EXPECT_FALSE(nowhere.isMade());
}

} // namespace
