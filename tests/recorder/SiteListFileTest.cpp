/*
 * Checks the tab-separated site list export. encodeSiteListFile turns camera records into UTF-16
 * LE text with a byte order mark, an eighteen-column header, tab-separated fields and CR LF row
 * ends, and it lists the values it refused to write. saveSiteListFile adds the .csv suffix and
 * keeps the previous file when the write fails. The cameras() fixture covers a default row, a
 * camera with HTTP disabled, a manufacturer that maps to another plugin name, a different stream
 * and a non-Latin name.
 */
#include "recorder/SiteListFile.h"

#include "CameraFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The header is written before any camera row; the refusal indexes in the tests below count its
// columns from zero.
const QString kHeader =
    QStringLiteral("Site Name\tUsing IP\tIP\tDomain Name\tPort\tUsername\tPassword\tPlugin "
                   "Name\tStream Type\tChannel No (Video Server)\tCamera Name\tVideo "
                   "Codec\tAudio Codec\tVideo Width\tVideo Height\tOSD Site Name\tOSD "
                   "Time\tSync Camera Name\r\n");

QList<discovery::CameraRecord> cameras()
{
    discovery::CameraRecord lobby = recorder_test::camera(
        QStringLiteral("Lobby"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55");
    discovery::CameraRecord yard = recorder_test::camera(
        QStringLiteral("Yard \u00e9"), QStringLiteral("192.168.1.11"), "00:11:22:33:44:56");
    // With HTTP disabled the Port column is written empty, as the expected Yard row shows.
    yard.http = {.enabled = 0, .port = 80}; // reached by https: no port
    yard.manufacturerText.assign("Vivotek");
    // Even with this lower-case name, the expected row still has 1 in the Stream Type column.
    yard.streamDescription.streamName = QStringLiteral("stream 1");
    discovery::CameraRecord dock = recorder_test::camera(
        QStringLiteral("Dock, east"), QStringLiteral("192.168.1.12"), "00:11:22:33:44:57");
    // Stream 2 gives Stream Type 2, and the empty audio codec gives an empty Audio Codec column.
    dock.streamDescription = {.streamName = QStringLiteral("Stream 2"),
                              .videoCodec = QStringLiteral("MJPEG"),
                              .audioCodec = QString(),
                              .videoWidth = QStringLiteral("640"),
                              .videoHeight = QStringLiteral("480")};
    return {lobby, yard, dock};
}

} // namespace

TEST(SiteListFile, WritesUtf16WithTabsAndCrLf)
{
    const base::TabSeparatedBytes encoded = recorder::encodeSiteListFile(cameras());
    // Dock, east keeps its comma without quoting because only tabs separate fields. The empty
    // Domain Name column sits between IP and Port in every row.
    const QString expected =
        kHeader +
        QStringLiteral("Lobby\t1\t192.168.1.10\t\t8080\tadmin\tkelpo\tTalvenor\t1\t1\tLobby\t"
                       "H264\tG711\t1280\t720\t1\t1\t1\r\n"
                       "Yard \u00e9\t1\t192.168.1.11\t\t\tadmin\tkelpo\tVIVOTEK\t1\t1\tYard "
                       "\u00e9\tH264\tG711\t1280\t720\t1\t1\t1\r\n"
                       "Dock, east\t1\t192.168.1.12\t\t8080\tadmin\tkelpo\tTalvenor\t2\t1\tDock, "
                       "east\tMJPEG\t\t640\t480\t1\t1\t1\r\n");
    EXPECT_EQ(encoded.bytes, testing_support::utf16LeWithBom(expected));
    EXPECT_TRUE(encoded.refused.isEmpty());

    // An empty camera list still produces the byte order mark and the header row.
    EXPECT_EQ(recorder::encodeSiteListFile({}).bytes, testing_support::utf16LeWithBom(kHeader));
}

TEST(SiteListFile, ValuesThatWouldBreakTheRowAreWrittenEmptyAndReported)
{
    discovery::CameraRecord camera = recorder_test::camera(
        QStringLiteral("Hall\tA"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55");
    camera.credentials.setPassword(QStringLiteral("pa\r\nss"));
    camera.streamDescription.videoCodec = QStringLiteral("H264\n");
    const base::TabSeparatedBytes encoded = recorder::encodeSiteListFile({camera});

    const QString expected =
        kHeader + QStringLiteral("\t1\t192.168.1.10\t\t8080\tadmin\t\tTalvenor\t1\t1\t\t"
                                 "\tG711\t1280\t720\t1\t1\t1\r\n");
    EXPECT_EQ(encoded.bytes, testing_support::utf16LeWithBom(expected));
    const QString mac = QStringLiteral("00:11:22:33:44:55");
    // Each refusal pairs the camera's MAC with a zero-based column. Columns 0 and 10 are the site
    // and camera names holding a tab, 6 is the password holding CR LF, and 11 is the codec ending
    // in a newline. The row is still written, with those fields empty.
    EXPECT_EQ(encoded.refused,
              (QList<base::RefusedValue>{{mac, 0}, {mac, 6}, {mac, 10}, {mac, 11}}));
}

TEST(SiteListFile, SaveAppendsCsvAndKeepsThePreviousFileOnFailure)
{
    QTemporaryDir folder;
    // The chosen name lacks a suffix, so the file lands at sites.csv and the result reports that
    // path.
    const recorder::SiteListSaveResult saved =
        recorder::saveSiteListFile(folder.filePath(QStringLiteral("sites")), cameras());
    EXPECT_EQ(saved.path, folder.filePath(QStringLiteral("sites.csv")));
    ASSERT_TRUE(saved.file.written) << saved.file.errorText.toStdString();
    QFile file(saved.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    EXPECT_EQ(written, recorder::encodeSiteListFile(cameras()).bytes);

    // Sixteen bytes cannot hold even the header, so saving an empty list over the existing file
    // fails. The limit stays in force to the end of the test.
    testing_support::FileSizeLimit diskFull(16);
    const recorder::SiteListSaveResult failed = recorder::saveSiteListFile(saved.path, {});
    EXPECT_EQ(failed.path, saved.path);
    EXPECT_FALSE(failed.file.written);
    EXPECT_FALSE(failed.file.errorText.isEmpty());
    // Reopening after the failed save must show the bytes of the first save unchanged.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}
