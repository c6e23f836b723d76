/*
 * Tests buildBatchResultRows, which makes one numbered row per hand-over entry, in hand-over
 * order, by looking up each entry's MAC in the camera list. A listed camera supplies its current
 * name, address, firmware, state text and cause. An entry with no listed camera keeps the
 * hand-over's name and address, shows the missing-camera state and has no firmware. expectRow
 * compares every shown field of one row.
 */
#include "batch/BatchResultRows.h"

#include "base/TextLookup.h"
#include "BatchSamples.h"
#include "camera/CameraList.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using batch::BatchHandOverEntry;
using batch::BatchResultRow;
using batch_test::sampleCamera;

namespace {

void expectRow(const BatchResultRow& row, int number, const char* name, const char* mac,
               const char* ip, const char* firmware, const char* state, bool succeeded)
{
    // SCOPED_TRACE tags every failure below with the row number, since several rows are checked in
    // one test.
    SCOPED_TRACE(number);
    EXPECT_EQ(row.number, number);
    EXPECT_EQ(row.cameraName, QString::fromUtf8(name));
    EXPECT_EQ(row.macAddress, QString::fromLatin1(mac));
    EXPECT_EQ(row.ipAddress, QString::fromLatin1(ip));
    EXPECT_EQ(row.firmware, QString::fromLatin1(firmware));
    EXPECT_EQ(row.state, QString::fromUtf8(state));
    EXPECT_EQ(row.succeeded, succeeded);
}

TEST(BatchResultRowsTest, ListedCamerasShowTheirCurrentStateAndOthersAreMissing)
{
    QTemporaryDir folder;
    base::TextLookup texts;
    texts.setLanguageFile(folder.filePath(QStringLiteral("Setup_EN.ini")));
    testing_support::writeFile(texts.languageFile(),
                               "[BatchResultPage]\r\nState1=Succeeded\r\nState3=Wrong login\r\n"
                               "State9=Does not exist\r\n");

    discovery::CameraList cameras;
    // Left over from before the last clear: stored, but no longer listed.
    cameras.insertOrUpdate(sampleCamera(QStringLiteral("00:11:22:33:44:03")));
    cameras.clear();

    discovery::CameraRecord upgraded = sampleCamera(QStringLiteral("00:11:22:33:44:01"));
    upgraded.result = 0;
    upgraded.currentIpAddress = QStringLiteral("192.168.1.31"); // moved during the run
    // Row 1 must show this new firmware, not the sample's 1.4.2, because rows read the listed
    // record.
    upgraded.deviceInfo.firmwareVersion.assignTerminated("4.0.0");
    cameras.insertOrUpdate(upgraded);
    discovery::CameraRecord refused = sampleCamera(QStringLiteral("00:11:22:33:44:02"));
    refused.nameBlock.cameraName.assignTerminated("Hof Süd");
    refused.result = -301;
    cameras.insertOrUpdate(refused);

    const QList<BatchHandOverEntry> handOver = {
        {QStringLiteral("00:11:22:33:44:01"), QStringLiteral("Old name"),
         QStringLiteral("192.168.1.20")},
        {QStringLiteral("00:11:22:33:44:09"), QStringLiteral("Gone"), QStringLiteral("10.0.0.9")},
        {QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Yard"),
         QStringLiteral("192.168.1.20")},
        {QStringLiteral("00:11:22:33:44:03"), QStringLiteral("Stale"), QStringLiteral("10.0.0.3")},
    };
    // The state texts come from the file written above: State1 for success, State3 for -301 and
    // State9 for a missing camera.
    const QList<BatchResultRow> rows = batch::buildBatchResultRows(handOver, cameras, texts);

    ASSERT_EQ(rows.size(), 4);
    expectRow(rows[0], 1, "Front Gate", "00:11:22:33:44:01", "192.168.1.31", "4.0.0", "Succeeded",
              true);
    expectRow(rows[1], 2, "Gone", "00:11:22:33:44:09", "10.0.0.9", "", "Does not exist", false);
    expectRow(rows[2], 3, "Hof Süd", "00:11:22:33:44:02", "192.168.1.20", "1.4.2", "Wrong login",
              false);
    expectRow(rows[3], 4, "Stale", "00:11:22:33:44:03", "10.0.0.3", "", "Does not exist", false);
    // Each row says why it did not succeed.
    EXPECT_TRUE(rows[0].cause.isEmpty());
    EXPECT_EQ(rows[1].cause, QStringLiteral("No camera with this MAC address answered the search"));
    EXPECT_EQ(rows[2].cause, QStringLiteral("The camera refused the file's user name or password"));
}

TEST(BatchResultRowsTest, NoHandOverNoRows)
{
    discovery::CameraList cameras;
    cameras.insertOrUpdate(sampleCamera());
    // An empty hand-over gives no rows even though the list holds a camera.
    EXPECT_TRUE(batch::buildBatchResultRows({}, cameras, base::TextLookup()).isEmpty());
}

} // namespace
