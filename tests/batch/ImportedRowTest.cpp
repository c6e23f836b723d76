/*
 * Tests how one row of a camera settings file reaches a camera. applyCameraSettings copies the
 * row's login, addressing, per-stream video and audio columns and overlay columns onto a
 * CameraRecord. importCameraRow looks the row's MAC up in the camera list, applies the row to the
 * stored record when it is found, and returns the line shown in the import list. Parameterised
 * cases cover resolution parsing, how bit rate and quality set the rate mode, and which network
 * type values change addressing. The last test reads the state words from a language file.
 */
#include "batch/ImportedRow.h"

#include "base/TextLookup.h"
#include "BatchSamples.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using batch::CameraSettingsRow;
using batch::ImportListRow;
using batch::kResolutionNotGiven;
using discovery::CameraRecord;
using discovery::NetworkBlock;
namespace column = batch::column;

namespace batch {
// Declared in namespace batch so that googletest finds it by argument lookup and prints a readable
// row when an ImportListRow comparison fails.
void PrintTo(const ImportListRow& row, std::ostream* out)
{
    *out << "{" << row.number.toStdString() << ", " << row.upnpName.toStdString() << ", "
         << row.macAddress.toStdString() << ", " << row.ipAddress.toStdString() << ", "
         << row.firmware.toStdString() << ", " << row.state.toStdString() << ", "
         << (row.active ? "active" : "inactive") << "}";
}
} // namespace batch

namespace {

const QString kMac = QStringLiteral("00:1A:2B:3C:4D:5E");

CameraSettingsRow fullRow()
{
    // One value per column in file order. First come the MAC, camera name, login, network type and
    // five addresses. Then come two stream blocks of codec, resolution, frame rate, bit rate,
    // quality, transport, audio enable and audio codec. Last come the overlay fields, the new
    // password and values in columns the import does not use.
    const char* values[] = {"00:1A:2B:3C:4D:5E", "Hall", "operator", "pw1", "1", "10.0.0.9",
                            "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3",
                            // stream 1
                            "MPEG4", "1920x1080", "25", "4096", "", "UDP", "1", "AMR",
                            // stream 2
                            "H264", "320x240", "5", "", "4", "TCP", "0", "G711",
                            // overlay, new password, unused columns
                            "0", "Left-Bottom", "Hall cam", "Left-Top", "newpw", "ignored", "99",
                            "7"};
    CameraSettingsRow row;
    for (int i = 0; i < batch::kCameraSettingsColumnCount; ++i)
        row[static_cast<std::size_t>(i)] = QString::fromUtf8(values[i]);
    return row;
}

TEST(ImportedRowTest, AppliesEveryColumnToTheCamera)
{
    CameraRecord camera = batch_test::sampleCamera();
    const CameraRecord before = camera;

    batch::applyCameraSettings(fullRow(), camera);

    // The expected record starts from the untouched copy, so every field the row does not name
    // must come through unchanged.
    CameraRecord expected = before;
    expected.credentials.setUserName(QStringLiteral("operator"));
    expected.credentials.setPassword(QStringLiteral("pw1"));
    // Network type "1" selects DHCP, yet the addresses from the row are still stored.
    expected.network.addressType = NetworkBlock::kAddressTypeDhcp;
    expected.network.ipAddress.assignTerminated("10.0.0.9");
    expected.network.subnetMask.assignTerminated("255.0.0.0");
    expected.network.gateway.assignTerminated("10.0.0.1");
    expected.network.dns1.assignTerminated("10.0.0.2");
    expected.network.dns2.assignTerminated("10.0.0.3");
    // rateMode has no column of its own. It comes out 1 for stream 1, which has a bit rate, and 0
    // for stream 2, which has only a quality.
    expected.batch = {.newCameraName = QStringLiteral("Hall"),
                      .stream1 = {.videoCodec = QStringLiteral("MPEG4"),
                                  .width = 1920,
                                  .height = 1080,
                                  .frameRate = QStringLiteral("25"),
                                  .bitRate = QStringLiteral("4096"),
                                  .quality = {},
                                  .rateMode = QStringLiteral("1"),
                                  .transport = QStringLiteral("UDP"),
                                  .audioEnable = QStringLiteral("1"),
                                  .audioCodec = QStringLiteral("AMR")},
                      .stream2 = {.videoCodec = QStringLiteral("H264"),
                                  .width = 320,
                                  .height = 240,
                                  .frameRate = QStringLiteral("5"),
                                  .bitRate = {},
                                  .quality = QStringLiteral("4"),
                                  .rateMode = QStringLiteral("0"),
                                  .transport = QStringLiteral("TCP"),
                                  .audioEnable = QStringLiteral("0"),
                                  .audioCodec = QStringLiteral("G711")},
                      .displayTimestamp = QStringLiteral("0"),
                      .timestampPosition = QStringLiteral("Left-Bottom"),
                      .displayText = QStringLiteral("Hall cam"),
                      .textPosition = QStringLiteral("Left-Top"),
                      .newPassword = QStringLiteral("newpw")};
    // Comparing the parts first gives a narrow failure message before the whole-record check.
    EXPECT_EQ(camera.credentials, expected.credentials);
    EXPECT_EQ(camera.network, expected.network);
    EXPECT_EQ(camera.batch, expected.batch);
    // The camera's own identity, name and port are not touched by an import.
    EXPECT_EQ(camera, expected);
}

struct ResolutionCase
{
    const char* text;
    int width;
    int height;
};

void PrintTo(const ResolutionCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class ImportedResolutionTest : public testing::TestWithParam<ResolutionCase>
{
};

TEST_P(ImportedResolutionTest, ReadsWidthAndHeightAroundTheFirstX)
{
    CameraSettingsRow row = fullRow();
    row[column::Stream1 + column::Resolution] = QString::fromUtf8(GetParam().text);
    row[column::Stream2 + column::Resolution] = QString::fromUtf8(GetParam().text);
    CameraRecord camera;

    batch::applyCameraSettings(row, camera);

    EXPECT_EQ(camera.batch.stream1.width, GetParam().width);
    EXPECT_EQ(camera.batch.stream1.height, GetParam().height);
    EXPECT_EQ(camera.batch.stream2.width, GetParam().width);
    EXPECT_EQ(camera.batch.stream2.height, GetParam().height);
}

// Only a lowercase x splits the text, and a missing x leaves both sides at kResolutionNotGiven. An
// empty side becomes 0, while a leading space and anything after a second x do not matter. A
// number too large for int comes out as 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Texts, ImportedResolutionTest,
    testing::Values(ResolutionCase{"1280x720", 1280, 720},
                    ResolutionCase{"720p", kResolutionNotGiven, kResolutionNotGiven},
                    ResolutionCase{"", kResolutionNotGiven, kResolutionNotGiven},
                    ResolutionCase{"1280X720", kResolutionNotGiven, kResolutionNotGiven},
                    ResolutionCase{"x720", 0, 720}, ResolutionCase{"1280x", 1280, 0},
                    ResolutionCase{" 640x480x2", 640, 480},
                    ResolutionCase{"99999999999x-5", 2147483647, -5}));

struct RateCase
{
    const char* bitRate;
    const char* quality;
    const char* expectedBitRate;
    const char* expectedQuality;
    const char* expectedMode;
};

void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << "bit rate \"" << c.bitRate << "\", quality \"" << c.quality << '"';
}

class ImportedRateTest : public testing::TestWithParam<RateCase>
{
};

// Bit rate wins over quality; whatever an earlier import left is cleared first.
TEST_P(ImportedRateTest, SetsRateModeFromTheFilledColumn)
{
    CameraSettingsRow row = fullRow();
    row[column::Stream2 + column::Bitrate] = QString::fromUtf8(GetParam().bitRate);
    row[column::Stream2 + column::Quality] = QString::fromUtf8(GetParam().quality);
    CameraRecord camera;
    // These old values show that both fields and the mode are replaced, not merged, even when the
    // row leaves them empty.
    camera.batch.stream2.bitRate = QStringLiteral("old rate");
    camera.batch.stream2.quality = QStringLiteral("old quality");
    camera.batch.stream2.rateMode = QStringLiteral("old mode");

    batch::applyCameraSettings(row, camera);

    EXPECT_EQ(camera.batch.stream2.bitRate, QString::fromUtf8(GetParam().expectedBitRate));
    EXPECT_EQ(camera.batch.stream2.quality, QString::fromUtf8(GetParam().expectedQuality));
    EXPECT_EQ(camera.batch.stream2.rateMode, QString::fromUtf8(GetParam().expectedMode));
}

// A bit rate clears quality and sets mode 1. A quality alone is kept and sets mode 0. When both
// are empty, all three end up empty.
INSTANTIATE_TEST_SUITE_P(Columns, ImportedRateTest,
                         testing::Values(RateCase{"2048", "5", "2048", "", "1"},
                                         RateCase{"2048", "", "2048", "", "1"},
                                         RateCase{"", "5", "", "5", "0"},
                                         RateCase{"", "", "", "", ""}));

TEST(ImportedRowTest, ChangesAddressingOnlyForNetworkTypeZeroOrOne)
{
    // Only the exact texts 0 and 1 are accepted, and the stored address type is that digit.
    for (const char* type : {"0", "1"}) {
        CameraSettingsRow row = fullRow();
        row[column::NetworkType] = QString::fromUtf8(type);
        CameraRecord camera = batch_test::sampleCamera();
        batch::applyCameraSettings(row, camera);
        EXPECT_EQ(camera.network.addressType, type[0] - '0') << type;
        EXPECT_EQ(camera.network.ipAddress.text(), QStringLiteral("10.0.0.9")) << type;
        EXPECT_EQ(camera.network.dns2.text(), QStringLiteral("10.0.0.3")) << type;
    }
    // Spaces, a leading zero, words and other numbers leave the whole network block as it was,
    // addresses included.
    for (const char* type : {"", "2", "-1", " 1", "1 ", "01", "DHCP"}) {
        CameraSettingsRow row = fullRow();
        row[column::NetworkType] = QString::fromUtf8(type);
        CameraRecord camera = batch_test::sampleCamera();
        const NetworkBlock before = camera.network;
        batch::applyCameraSettings(row, camera);
        EXPECT_EQ(camera.network, before) << '"' << type << '"';
    }
}

TEST(ImportedRowTest, KeepsTheNewPasswordWhenTheColumnIsEmpty)
{
    CameraSettingsRow row = fullRow();
    row[column::NewPassword].clear();
    CameraRecord camera;
    camera.batch.newPassword = QStringLiteral("from before");

    // An empty new-password column does not clear a password set earlier, unlike the rate columns.
    batch::applyCameraSettings(row, camera);

    EXPECT_EQ(camera.batch.newPassword, QStringLiteral("from before"));
}

class ImportCameraRowTest : public testing::Test
{
protected:
    ImportCameraRowTest()
    {
        CameraRecord camera = batch_test::sampleCamera(kMac);
        camera.currentIpAddress = QStringLiteral("192.168.7.7");
        m_cameras.insertOrUpdate(camera);
    }

    testing_support::LogCapture m_log; // keeps the list's trace lines off the console
    discovery::CameraList m_cameras;
    base::TextLookup m_texts; // no language file: the built-in texts
};

TEST_F(ImportCameraRowTest, CameraInTheListIsConfiguredAndListedActive)
{
    // 3 is the row's number and comes back as text in the listed line.
    const ImportListRow listed = batch::importCameraRow(fullRow(), 3, m_cameras, m_texts);

    // A known camera is shown with the list's current address and firmware rather than the row's
    // address, and the name column fills upnpName.
    EXPECT_EQ(listed, (ImportListRow{.number = QStringLiteral("3"),
                                     .upnpName = QStringLiteral("Hall"),
                                     .macAddress = kMac,
                                     .ipAddress = QStringLiteral("192.168.7.7"),
                                     .firmware = QStringLiteral("1.4.2"),
                                     .state = QStringLiteral("Active"),
                                     .active = true,
                                     .detail = {}}));
    const CameraRecord* stored = m_cameras.Lookup(kMac);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->credentials.userName.text(), QStringLiteral("operator"));
    EXPECT_EQ(stored->batch.newCameraName, QStringLiteral("Hall"));
    EXPECT_EQ(stored->network.ipAddress.text(), QStringLiteral("10.0.0.9"));
}

TEST_F(ImportCameraRowTest, UnknownMacIsListedInactiveAndChangesNothing)
{
    CameraSettingsRow row = fullRow();
    row[column::Mac] = kMac.toLower(); // the lookup is by exact text
    const CameraRecord before = *m_cameras.Lookup(kMac);

    const ImportListRow listed = batch::importCameraRow(row, 1, m_cameras, m_texts);

    // An unknown camera is shown with the row's own address, no firmware and the inactive state.
    EXPECT_EQ(listed, (ImportListRow{.number = QStringLiteral("1"),
                                     .upnpName = QStringLiteral("Hall"),
                                     .macAddress = kMac.toLower(),
                                     .ipAddress = QStringLiteral("10.0.0.9"),
                                     .firmware = {},
                                     .state = QStringLiteral("Inactive"),
                                     .active = false,
                                     .detail = {}}));
    // The lowercase MAC matched no camera, so the stored record is left exactly as it was.
    EXPECT_EQ(*m_cameras.Lookup(kMac), before);
}

TEST_F(ImportCameraRowTest, StateTextsComeFromTheLanguageFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Setup_DE.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file uses CR LF lines, with State1 as the active word and State2 as the inactive word in
    // the ImportCameraPage section.
    file.write("[ImportCameraPage]\r\nState1=Aktiv\r\nState2=Inaktiv\r\n");
    file.close();
    m_texts.setLanguageFile(path);

    CameraSettingsRow unknown = fullRow();
    // No camera in the list has this MAC, so this row takes the inactive word.
    unknown[column::Mac] = QStringLiteral("00:00:00:00:00:00");
    EXPECT_EQ(batch::importCameraRow(fullRow(), 1, m_cameras, m_texts).state,
              QStringLiteral("Aktiv"));
    EXPECT_EQ(batch::importCameraRow(unknown, 2, m_cameras, m_texts).state,
              QStringLiteral("Inaktiv"));
}

} // namespace
