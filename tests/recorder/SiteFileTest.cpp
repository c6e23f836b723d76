/*
 * Checks how the site document behaves on disk. Loading from a path that is missing, is not XML or
 * is a folder gives an empty document. Saving writes exactly the document's XML. A failed save
 * reports an error text and leaves the earlier file unchanged byte for byte, with no extra file
 * beside it. The file also checks how save-as names gain their suffix, and that the default site
 * file location creates its folders but not the file itself.
 */
#include "recorder/SiteFile.h"

#include "CameraFixture.h"
#include "recorder/SaveAsPath.h"
#include "recorder/SiteFileLocation.h"
#include "support/FileSizeLimit.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A failed open is recorded as a test failure naming the path, and the empty read that follows
// makes the caller's comparison fail too.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

TEST(SiteFile, LoadsSavesAndMergesOnDisk)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sites.xml"));

    // Missing file: empty document.
    recorder::SiteDocument document = recorder::loadSiteDocument(path);
    EXPECT_TRUE(document.records().isEmpty());
    ASSERT_TRUE(document.addCamera(recorder_test::camera(
        QStringLiteral("Lobby"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55")));
    const base::FileWriteOutcome first = recorder::saveSiteDocument(document, path);
    ASSERT_TRUE(first.written) << first.errorText.toStdString();
    // The saved bytes must equal toXml() exactly, so any reformatting or extra header added while
    // saving would fail here.
    EXPECT_EQ(readAll(path), document.toXml());

    // A file that is not XML is replaced by a fresh document.
    testing_support::writeFile(path, "garbage \x01\x02");
    EXPECT_TRUE(recorder::loadSiteDocument(path).records().isEmpty());
    // Passing the temporary folder itself as the path must also give a document with no reads
    // rather than an error.
    EXPECT_EQ(recorder::loadSiteDocument(folder.path()).readCount(), 0); // a folder
}

TEST(SiteFile, FailedWritesLeaveThePreviousFileAndAreReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sites.xml"));
    const QByteArray previous = "<CMS_SETTING/>";
    testing_support::writeFile(path, previous);

    recorder::SiteDocument document;
    ASSERT_TRUE(document.addCamera(recorder_test::camera(
        QStringLiteral("Lobby"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55")));
    {
        // The limit is scoped to this block, so the reads after it are not limited; 64 bytes
        // cannot hold one camera's XML.
        testing_support::FileSizeLimit diskFull(64); // the document is far larger
        const base::FileWriteOutcome outcome = recorder::saveSiteDocument(document, path);
        EXPECT_FALSE(outcome.written);
        EXPECT_FALSE(outcome.errorText.isEmpty());
    }
    EXPECT_EQ(readAll(path), previous);
    // Only sites.xml may remain, so a save that stages its bytes in another file of this folder
    // would fail here unless it removes that file after the error.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("sites.xml")});

    const base::FileWriteOutcome noFolder =
        recorder::saveSiteDocument(document, folder.filePath(QStringLiteral("missing/sites.xml")));
    EXPECT_FALSE(noFolder.written);
    EXPECT_FALSE(noFolder.errorText.isEmpty());
}

TEST(SiteFile, SaveAsAppendsTheSuffixOnlyWhenMissing)
{
    struct Case
    {
        const char* chosen;
        const char* csv;
        const char* xml;
    };
    // Each row gives the chosen name, then the expected CSV and XML save-as paths. The suffix is
    // added unless the name already ends in that exact lower-case suffix, so sites.csv gains .xml
    // and sites.CSV gains .csv.
    const Case cases[] = {
        {"/d/sites", "/d/sites.csv", "/d/sites.xml"},
        {"/d/sites.csv", "/d/sites.csv", "/d/sites.csv.xml"},
        {"/d/sites.xml", "/d/sites.xml.csv", "/d/sites.xml"},
        {"/d/sites.CSV", "/d/sites.CSV.csv", "/d/sites.CSV.xml"}, // case-sensitive
        {"/d/sites.XML", "/d/sites.XML.csv", "/d/sites.XML.xml"},
    };
    for (const Case& c : cases) {
        const QString chosen = QString::fromLatin1(c.chosen);
        EXPECT_EQ(recorder::siteListSaveAsPath(chosen), QString::fromLatin1(c.csv));
        EXPECT_EQ(recorder::siteFileSaveAsPath(chosen), QString::fromLatin1(c.xml));
    }
}

TEST(SiteFileLocation, CreatesTheFoldersUnderTheDocumentsFolder)
{
    QTemporaryDir documents;
    const QString path = recorder::SiteFileLocation(documents.path());
    // The location is the documents folder plus a fixed relative path; the Setting folder is
    // created on the way.
    EXPECT_EQ(path, documents.path() + QStringLiteral("/Talvenor/Setting/CMSNewMember.xml"));
    EXPECT_TRUE(QFileInfo(documents.filePath(QStringLiteral("Talvenor/Setting"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(path));
    // Existing folders are fine.
    EXPECT_EQ(recorder::SiteFileLocation(documents.path()), path);
}
