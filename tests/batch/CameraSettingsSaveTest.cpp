/*
 * Checks batch::saveCameraSettingsFile, which writes encoded cameras to a path and reports the
 * outcome in file.written, file.errorText and refused. Each case runs in a fresh QTemporaryDir. It
 * compares the bytes on disk with batch::encodeCameraSettingsFile for the same cameras, and lists
 * the folder to prove the save left no extra entries behind. The cases cover replacing a larger
 * existing file, a parent folder that does not exist, a write cut short by a file size limit, and
 * a target path that is a folder.
 */
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "BatchSamples.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using batch_test::sampleCamera;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a comparison with expected bytes
    // fails instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are included, so a dot-named file left over by a save still shows up in the
    // listing.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class CameraSettingsSaveTest : public testing::Test
{
protected:
    // A fatal assertion in SetUp stops the test before any case body runs in a folder that was not
    // created.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QTemporaryDir m_folder;
    // Two cameras that differ only in MAC, so a save holds two rows.
    const QList<discovery::CameraRecord> m_cameras = {
        sampleCamera(), sampleCamera(QStringLiteral("00:11:22:33:44:66"))};
};

TEST_F(CameraSettingsSaveTest, ReplacesTheFileWithTheEncodedCameras)
{
    const QString path = m_folder.filePath(QStringLiteral("cameras.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far larger than the new content, so byte equality afterwards proves the file
    // was replaced as a whole and not overwritten from the start.
    old.write(QByteArray(100000, 'z'));
    old.close();

    const batch::CameraSettingsSaveResult saved = batch::saveCameraSettingsFile(path, m_cameras);

    EXPECT_TRUE(saved.file.written) << saved.file.errorText.toStdString();
    EXPECT_TRUE(saved.file.errorText.isEmpty());
    EXPECT_EQ(contentsOf(path), batch::encodeCameraSettingsFile(m_cameras).bytes);
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList({QStringLiteral("cameras.csv")}));
    // The saved file must also load back as two rows.
    EXPECT_EQ(batch::loadCameraSettingsFile(path).rows.size(), 2);
}

TEST_F(CameraSettingsSaveTest, FolderThatDoesNotExistReportsFailureAndLeavesNothing)
{
    const QString folder = m_folder.filePath(QStringLiteral("absent"));
    discovery::CameraRecord refused = sampleCamera();
    // A tab in the display text makes that value refused, so the refusal list must be filled even
    // though the write itself fails.
    refused.batch.displayText = QStringLiteral("a\tb");

    const batch::CameraSettingsSaveResult saved =
        batch::saveCameraSettingsFile(folder + QStringLiteral("/cameras.csv"), {refused});

    EXPECT_FALSE(saved.file.written);
    EXPECT_FALSE(saved.file.errorText.isEmpty());
    EXPECT_EQ(saved.refused.size(), 1);
    // The save must not create the missing parent folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(entriesOf(m_folder.path()).isEmpty());
}

TEST_F(CameraSettingsSaveTest, FailedWriteLeavesTheExistingFileUntouched)
{
    const QString path = m_folder.filePath(QStringLiteral("cameras.csv"));
    // The old file holds one camera; the two-camera content to be saved is larger.
    const QByteArray previous = batch::encodeCameraSettingsFile({m_cameras.front()}).bytes;
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(previous);
    old.close();

    batch::CameraSettingsSaveResult saved;
    {
        // Room for less than the new content, which is larger than the old.
        testing_support::FileSizeLimit limit(static_cast<rlim_t>(previous.size()));
        // Without an active limit the write would succeed and the test would prove nothing.
        ASSERT_TRUE(limit.active());
        saved = batch::saveCameraSettingsFile(path, m_cameras);
    }

    EXPECT_FALSE(saved.file.written);
    EXPECT_FALSE(saved.file.errorText.isEmpty());
    // After the failure, the old bytes must still be on disk and no other entry may sit beside
    // them.
    EXPECT_EQ(contentsOf(path), previous);
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList({QStringLiteral("cameras.csv")}));
}

TEST_F(CameraSettingsSaveTest, TargetThatIsAFolderIsReported)
{
    const QString path = m_folder.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("taken")));

    const batch::CameraSettingsSaveResult saved = batch::saveCameraSettingsFile(path, m_cameras);

    EXPECT_FALSE(saved.file.written);
    EXPECT_FALSE(saved.file.errorText.isEmpty());
    // A folder at the target path must stay a folder and no file may appear next to it.
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(entriesOf(m_folder.path()), QStringList({QStringLiteral("taken")}));
}

} // namespace
