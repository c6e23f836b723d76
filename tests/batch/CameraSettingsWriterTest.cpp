/*
 * Checks the writer side of the camera settings format. It covers the exact bytes of
 * batch::encodeCameraSettingsFile, the per-column export rules of batch::cameraSettingsValues, and
 * values refused because they hold a separator. It also covers round trips through
 * batch::readCameraSettingsBytes and batch::applyCameraSettings, and
 * batch::encodeCameraSettingsRows with a chosen subset of columns. Expected bytes are built with
 * utf16leWithBom from text, so the output is UTF-16LE with a byte order mark, tab separated, with
 * CRLF after each line.
 */
#include "batch/CameraSettingsWriter.h"

#include "batch/CameraSettingsExport.h"
#include "batch/CameraSettingsReader.h"
#include "batch/ImportedRow.h"
#include "BatchSamples.h"

#include <functional>
#include <gtest/gtest.h>
#include <QStringList>

using base::RefusedValue;
using batch::CameraSettingsRow;
using batch_test::sampleCamera;
using batch_test::utf16leWithBom;
namespace column = batch::column;

namespace {

// The header the writer must emit, spelled name for name. The reader binds columns by exact name,
// so any change here breaks reading written files back.
const QString kHeaderLine = QStringLiteral(
    "MAC\tCamera Name\tUsername\tPassword\tNetwork Type (DHCP:1. Static IP:0)\tIP\tSubnet Mask\t"
    "Gateway\tDNS1\tDNS2\tStream1 Video Codec (H264 MPEG4 MJPEG)\tStream1 Resolution\t"
    "Stream1 Frame Rate\tStream1 Bitrate(Kbps)\tStream1 Quality\tStream1 Transport\t"
    "Stream1 Aduio Enable (0 1)\tStream1 Audio Codec (G711 AMR)\t"
    "Stream2 Video Codec (H264 MPEG4 MJPEG)\tStream2 Resolution\tStream2 Frame Rate\t"
    "Stream2 Bitrate(Kbps)\tStream2 Quality\tStream2 Transport\tStream2 Aduio Enable (0 1)\t"
    "Stream2 Audio Codec (G711 AMR)\tDisplay Timestamp (0 1)\t"
    "Display Timestamp Position (Left-Top Left-Bottom)\tDisplay Text\t"
    "Display Text Position (Left-Top Left-Bottom)\tNew Password\tSite Name\tPort\tStream");

TEST(CameraSettingsWriterTest, WritesUtf16TabSeparatedLinesWithTheHeaderFirst)
{
    // The row sampleCamera exports. The empty fields are values the rules leave out: stream 1
    // quality next to its bit rate 2048, stream 2 bit rate next to its quality 3, and the new
    // password.
    const QString sampleLine = QStringLiteral(
        "00:11:22:33:44:55\tFront Gate\tadmin\ts3cret\t0\t192.168.1.20\t255.255.255.0\t"
        "192.168.1.1\t192.168.1.2\t8.8.8.8\tH264\t1280x720\t30\t2048\t\tRTSP\t1\tG711\t"
        "MJPEG\t640x480\t15\t\t3\tHTTP\t0\tAMR\t1\tLeft-Top\tLobby\tLeft-Bottom\t\t"
        "Front Gate\t8080\t1");

    const base::TabSeparatedBytes written = batch::encodeCameraSettingsFile({sampleCamera()});

    EXPECT_TRUE(written.refused.isEmpty());
    // The first ten bytes are the byte order mark FF FE followed by "MAC\t" in UTF-16LE. The
    // length is passed explicitly because the literal holds NUL bytes, which would otherwise end
    // it early.
    EXPECT_TRUE(written.bytes.startsWith(QByteArray("\xFF\xFEM\0A\0C\0\t\0", 10)));
    EXPECT_EQ(written.bytes, utf16leWithBom(kHeaderLine + QStringLiteral("\r\n") + sampleLine +
                                            QStringLiteral("\r\n")));
    // An empty camera list still produces the header line with its CRLF.
    EXPECT_EQ(batch::encodeCameraSettingsFile({}).bytes,
              utf16leWithBom(kHeaderLine + QStringLiteral("\r\n")));
}

// change edits a copy of sampleCamera before export, column is the index checked, and expected is
// the string that column must hold.
struct ExportCase
{
    const char* name;
    std::function<void(discovery::CameraRecord&)> change;
    int column;
    QString expected;
};

void PrintTo(const ExportCase& c, std::ostream* out)
{
    *out << c.name;
}

class CameraSettingsExportTest : public testing::TestWithParam<ExportCase>
{
};

TEST_P(CameraSettingsExportTest, ExportsTheColumnValue)
{
    discovery::CameraRecord camera = sampleCamera();
    GetParam().change(camera);
    // Only the one column named by the case is compared; the rest of the exported row is not
    // checked.
    EXPECT_EQ(batch::cameraSettingsValues(camera)[static_cast<std::size_t>(GetParam().column)],
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CameraSettingsExportTest,
    testing::Values(ExportCase{"zero width leaves the resolution empty",
                               [](auto& c) { c.batch.stream1.width = 0; },
                               column::Stream1 + column::Resolution, QString()},
                    ExportCase{"zero height leaves the resolution empty",
                               [](auto& c) { c.batch.stream2.height = 0; },
                               column::Stream2 + column::Resolution, QString()},
                    ExportCase{"a camera reached by https has no port",
                               [](auto& c) {
                                   // With HTTP off and HTTPS on port 443, the Port column is left
                                   // empty.
                                   c.http.enabled = 0;
                                   c.https = {.enabled = 1, .port = 443};
                               },
                               column::Port, QString()},
                    ExportCase{"quality mode hides the bit rate",
                               [](auto& c) { c.batch.stream1.rateMode = QStringLiteral("0"); },
                               column::Stream1 + column::Bitrate, QString()},
                    ExportCase{"bit rate mode hides the quality",
                               [](auto& c) {
                                   // Rate mode "1" exports the bit rate and blanks the quality,
                                   // rate mode "0" does the reverse, and an empty rate mode blanks
                                   // both.
                                   c.batch.stream2.rateMode = QStringLiteral("1");
                                   c.batch.stream2.bitRate = QStringLiteral("512");
                               },
                               column::Stream2 + column::Quality, QString()},
                    ExportCase{"no rate mode writes neither",
                               [](auto& c) { c.batch.stream2.rateMode.clear(); },
                               column::Stream2 + column::Quality, QString()},
                    ExportCase{"unread addressing is -1",
                               [](auto& c) {
                                   // Unknown addressing is written as -1, outside the header's
                                   // DHCP 1 and static 0.
                                   c.network.addressType =
                                       discovery::NetworkBlock::kAddressTypeUnknown;
                               },
                               column::NetworkType, QStringLiteral("-1")},
                    ExportCase{"DHCP is 1",
                               [](auto& c) {
                                   c.network.addressType =
                                       discovery::NetworkBlock::kAddressTypeDhcp;
                               },
                               column::NetworkType, QStringLiteral("1")},
                    ExportCase{"the IP is the current address",
                               [](auto& c) { c.currentIpAddress = QStringLiteral("10.1.1.9"); },
                               column::Ip, QStringLiteral("10.1.1.9")},
                    ExportCase{"a new password is never written",
                               [](auto& c) { c.batch.newPassword = QStringLiteral("next"); },
                               column::NewPassword, QString()},
                    ExportCase{"the site name is the camera name",
                               [](auto& c) { c.nameBlock.cameraName.assignTerminated("Yard"); },
                               column::SiteName, QStringLiteral("Yard")}),
    [](const auto& info) {
        // The case text becomes the gtest name: spaces become underscores and hyphens are dropped
        // (as in "-1"), since gtest names take only letters, digits and underscores.
        QString name = QString::fromUtf8(info.param.name);
        name.replace(u' ', u'_').remove(u'-');
        return name.toStdString();
    });

struct RefusalCase
{
    const char* name;
    // A display text and camera name that contain one separator the reader would split on.
    QString value;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class CameraSettingsRefusalTest : public testing::TestWithParam<RefusalCase>
{
};

// A value the format cannot carry is written empty and reported; the row stays one line
// with every other value in its column.
TEST_P(CameraSettingsRefusalTest, WritesTheValueEmptyAndReportsIt)
{
    discovery::CameraRecord camera = sampleCamera();
    // The value goes into both the display text and the camera name. The camera name is exported
    // as both Camera Name and Site Name, so one camera yields three refusals.
    camera.batch.displayText = GetParam().value;
    camera.nameBlock.cameraName.assignTerminated(GetParam().value.toUtf8());
    // A second, unchanged camera checks that the refused row did not spill into the next line.
    const discovery::CameraRecord other = sampleCamera(QStringLiteral("00:11:22:33:44:66"));

    const base::TabSeparatedBytes written = batch::encodeCameraSettingsFile({camera, other});

    const QString mac = QStringLiteral("00:11:22:33:44:55");
    // Each refusal names the camera by MAC and the column, listed here as CameraName, DisplayText,
    // SiteName.
    EXPECT_EQ(written.refused, QList<RefusedValue>({{mac, column::CameraName},
                                                    {mac, column::DisplayText},
                                                    {mac, column::SiteName}}));
    const batch::CameraSettingsReadResult read = batch::readCameraSettingsBytes(written.bytes);
    ASSERT_EQ(read.rows.size(), 2);
    // Reading the file back must give the full export with just the three refused columns emptied.
    // For the Comma case this holds because a UTF-16 reader splits on commas too.
    CameraSettingsRow expected = batch::cameraSettingsValues(camera);
    expected[column::CameraName].clear();
    expected[column::DisplayText].clear();
    expected[column::SiteName].clear();
    EXPECT_EQ(read.rows[0], expected);
    EXPECT_EQ(read.rows[1], batch::cameraSettingsValues(other));
}

INSTANTIATE_TEST_SUITE_P(Separators, CameraSettingsRefusalTest,
                         testing::Values(RefusalCase{"Tab", QStringLiteral("North\tgate")},
                                         RefusalCase{"CarriageReturn", QStringLiteral("North\r")},
                                         RefusalCase{"LineFeed", QStringLiteral("North\ngate")},
                                         RefusalCase{"Comma", QStringLiteral("North, gate")}),
                         [](const auto& info) { return std::string(info.param.name); });

// What one import leaves in a camera, written out and read back into another camera,
// gives the same settings and the same rows.
TEST(CameraSettingsWriterTest, RoundTripKeepsRowsAndSettings)
{
    // The values set on gate and yard are values an import leaves behind. Gate's stream 2
    // resolution is not given. Yard has a non-ASCII UTF-8 name with an equal newCameraName, no
    // rate mode or bit rate on stream 1, and DHCP addressing.
    discovery::CameraRecord gate = sampleCamera();
    gate.batch.stream2.width = batch::kResolutionNotGiven;
    gate.batch.stream2.height = batch::kResolutionNotGiven;
    discovery::CameraRecord yard = sampleCamera(QStringLiteral("00:11:22:33:44:66"));
    yard.nameBlock.cameraName.assignTerminated("Yard \xC3\xA4\xE2\x82\xAC");
    yard.batch.newCameraName = yard.cameraName();
    yard.batch.stream1.rateMode.clear();
    yard.batch.stream1.bitRate.clear();
    yard.network.addressType = discovery::NetworkBlock::kAddressTypeDhcp;

    const base::TabSeparatedBytes written = batch::encodeCameraSettingsFile({gate, yard});
    const batch::CameraSettingsReadResult read = batch::readCameraSettingsBytes(written.bytes);

    ASSERT_EQ(read.code, batch::CameraSettingsReadCode::Ok);
    EXPECT_EQ(read.rows, QList<CameraSettingsRow>({batch::cameraSettingsValues(gate),
                                                   batch::cameraSettingsValues(yard)}));
    // Applies each read row to a default CameraRecord and compares only the batch, credentials and
    // network blocks with the camera that was written.
    for (qsizetype i = 0; i < read.rows.size(); ++i) {
        const discovery::CameraRecord& original = i == 0 ? gate : yard;
        discovery::CameraRecord imported;
        batch::applyCameraSettings(read.rows[i], imported);
        EXPECT_EQ(imported.batch, original.batch) << "row " << i;
        EXPECT_EQ(imported.credentials, original.credentials) << "row " << i;
        EXPECT_EQ(imported.network, original.network) << "row " << i;
    }
}

// Rows as read from a file that named only some columns go out with just those columns;
// a refused value is reported by its column.
TEST(CameraSettingsWriterTest, RowsKeepTheColumnsTheirFileNamed)
{
    // The header is written in this order, and a read of the output must report exactly these
    // header columns.
    const QList<int> columns{column::Mac, column::Username, column::Password, column::Ip};
    CameraSettingsRow first;
    first[column::Mac] = QStringLiteral("00:1A:2B:3C:4D:01");
    first[column::Username] = QStringLiteral("admin");
    first[column::Password] = QStringLiteral("kelpo");
    first[column::Ip] = QStringLiteral("10.9.0.5");
    CameraSettingsRow second = first;
    second[column::Mac] = QStringLiteral("00:1A:2B:3C:4D:02");
    // The comma makes this password refused: it goes out empty and is reported under the second
    // row's MAC.
    second[column::Password] = QStringLiteral("a,b");

    const base::TabSeparatedBytes written =
        batch::encodeCameraSettingsRows(columns, {first, second});

    EXPECT_EQ(written.bytes,
              utf16leWithBom(QStringLiteral("MAC\tUsername\tPassword\tIP\r\n"
                                            "00:1A:2B:3C:4D:01\tadmin\tkelpo\t10.9.0.5\r\n"
                                            "00:1A:2B:3C:4D:02\tadmin\t\t10.9.0.5\r\n")));
    EXPECT_EQ(written.refused,
              QList<RefusedValue>({{QStringLiteral("00:1A:2B:3C:4D:02"), column::Password}}));
    const batch::CameraSettingsReadResult read = batch::readCameraSettingsBytes(written.bytes);
    EXPECT_EQ(read.headerColumns, columns);
    ASSERT_EQ(read.rows.size(), 2);
    // Only the first row reads back unchanged; the second lost its refused password.
    EXPECT_EQ(read.rows[0], first);
}

} // namespace
