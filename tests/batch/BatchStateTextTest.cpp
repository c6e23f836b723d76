/*
 * Tests batchStateText, which maps a camera record to the short state shown in the batch result
 * table. The fixture has two TextLookups. m_marked reads a file where each StateN's text is SN, so
 * a test sees which key was chosen, and m_builtIn points at a missing file so built-in English is
 * used. The key depends on the result code, and for -5 also on the current address. For -402 to
 * -406 a non-empty camera reason replaces the key's text, and for -403 known complaint phrases map
 * to keys of their own.
 */
#include "batch/BatchStateText.h"

#include "base/TextLookup.h"
#include "BatchSamples.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using batch_test::sampleCamera;

namespace {

// A language file whose state texts name their key, so that a test sees which key won.
QByteArray markedStateTexts()
{
    // Writes State1=S1 through State14=S14 in the BatchResultPage section, with CRLF line ends.
    QByteArray ini = "[BatchResultPage]\r\n";
    for (int key = 1; key <= 14; ++key)
        ini += "State" + QByteArray::number(key) + "=S" + QByteArray::number(key) + "\r\n";
    return ini;
}

class BatchStateTextTest : public testing::Test
{
protected:
    BatchStateTextTest()
    {
        m_marked.setLanguageFile(m_folder.filePath(QStringLiteral("Setup_EN.ini")));
        testing_support::writeFile(m_marked.languageFile(), markedStateTexts());
        // This file is never written, so every lookup falls back to its built-in text.
        m_builtIn.setLanguageFile(m_folder.filePath(QStringLiteral("missing.ini")));
    }

    // Sets the result, detail and current address on the sample camera. The default address
    // matches the sample's own.
    static discovery::CameraRecord camera(int result, const QString& detail = QString(),
                                          const char* ip = "192.168.1.20")
    {
        discovery::CameraRecord record = sampleCamera();
        record.result = result;
        record.errorDetail = detail;
        record.currentIpAddress = QString::fromLatin1(ip);
        return record;
    }

    QTemporaryDir m_folder;
    base::TextLookup m_marked;
    base::TextLookup m_builtIn;
};

struct ResultCase
{
    int result;
    const char* ip;
    const char* key;
};

TEST_F(BatchStateTextTest, EveryResultShowsTheTextOfItsKey)
{
    const ResultCase cases[] = {
        {0, "192.168.1.20", "S1"},     {-1, "192.168.1.20", "S2"},   {-2, "192.168.1.20", "S2"},
        {-5, "192.168.1.245", "S10"},  {-5, "0.0.0.0", "S2"},        {-5, "192.168.1.24", "S2"},
        {-101, "192.168.1.20", "S2"},  {-301, "192.168.1.20", "S3"}, {-302, "192.168.1.20", "S2"},
        {-303, "192.168.1.20", "S4"},  {-401, "192.168.1.20", "S2"}, {-402, "192.168.1.20", "S5"},
        {-403, "192.168.1.20", "S6"},  {-404, "192.168.1.20", "S7"}, {-405, "192.168.1.20", "S2"},
        {-406, "192.168.1.20", "S8"},  {-407, "192.168.1.20", "S2"}, {-501, "192.168.1.20", "S2"},
        {-502, "192.168.1.20", "S2"},  {0, "192.168.1.245", "S1"},   {-2, "192.168.1.245", "S2"},
        {-603, "192.168.1.20", "S14"},
    };
    for (const ResultCase& c : cases) {
        const discovery::CameraRecord record = camera(c.result, QString(), c.ip);
        EXPECT_EQ(batch::batchStateText(&record, m_marked), QLatin1String(c.key))
            << c.result << " at " << c.ip;
    }
    // A null record reads State9.
    EXPECT_EQ(batch::batchStateText(nullptr, m_marked), QStringLiteral("S9"));
}

TEST_F(BatchStateTextTest, BuiltInTextsWithoutALanguageFile)
{
    const std::pair<discovery::CameraRecord, QString> cases[] = {
        {camera(0), QStringLiteral("Succeeded")},
        {camera(-2), QStringLiteral("Failed")},
        {camera(-301), QStringLiteral("Wrong user name or password")},
        {camera(-303), QStringLiteral("Insufficient user privilege")},
        {camera(-402), QStringLiteral("Setting the camera name failed")},
        {camera(-403), QStringLiteral("Setting video failed")},
        {camera(-404), QStringLiteral("Updating the user password failed")},
        {camera(-406), QStringLiteral("Firmware update failed")},
        {camera(-603, QStringLiteral("Same new address as row 2")),
         QStringLiteral("Not run: settings conflict")},
        {camera(-5, QString(), "192.168.1.245"), QStringLiteral("No DHCP server")},
        {camera(-403, QStringLiteral("video resolution error")),
         QStringLiteral("Video resolution error")},
        {camera(-403, QStringLiteral("streaming fram rate error")),
         QStringLiteral("Stream frame rate error")},
        {camera(-403, QStringLiteral("streaming channel name error")),
         QStringLiteral("Stream channel name error")},
    };
    for (const auto& [record, text] : cases)
        EXPECT_EQ(batch::batchStateText(&record, m_builtIn), text) << record.result;
    EXPECT_EQ(batch::batchStateText(nullptr, m_builtIn), QStringLiteral("Does not exist"));
}

TEST_F(BatchStateTextTest, SettingFailuresShowTheCamerasReason)
{
    const QString reason = QStringLiteral("camera name is empty");
    // Each code from -402 to -406 shows a non-empty reason unchanged, in place of its state text.
    for (const int result : {-402, -403, -404, -405, -406}) {
        const discovery::CameraRecord withReason = camera(result, reason);
        EXPECT_EQ(batch::batchStateText(&withReason, m_marked), reason) << result;
    }
    // Other results keep their own text; an empty reason leaves the key's text.
    const std::pair<discovery::CameraRecord, const char*> others[] = {
        {camera(-401, reason), "S2"}, {camera(-301, reason), "S3"}, {camera(-407, reason), "S2"},
        {camera(0, reason), "S1"},    {camera(-402), "S5"},         {camera(-603, reason), "S14"},
    };
    // -401, -301, -407, 0 and -603 ignore the reason, and -402 with no reason keeps S5.
    for (const auto& [record, key] : others)
        EXPECT_EQ(batch::batchStateText(&record, m_marked), QLatin1String(key)) << record.result;
}

TEST_F(BatchStateTextTest, KnownComplaintsAreReplacedInOrder)
{
    // A -403 reason containing a known phrase anywhere reads that phrase's key: resolution S11,
    // fram rate S12, channel name S13. Resolution beats channel name, and frame rate beats channel
    // name, whatever their order in the text. Matching is on the exact, case-sensitive phrase, so
    // other wording is shown as is.
    const std::pair<const char*, const char*> cases[] = {
        {"channel 2: video resolution error", "S11"},
        {"streaming fram rate error (31)", "S12"},
        {"streaming channel name error", "S13"},
        {"streaming channel name error, video resolution error", "S11"},
        {"streaming channel name error; streaming fram rate error", "S12"},
        {"streaming frame rate error", "streaming frame rate error"}, // not the camera's wording
        {"Video Resolution Error", "Video Resolution Error"},         // the phrase is exact
    };
    for (const auto& [detail, shown] : cases) {
        const discovery::CameraRecord record = camera(-403, QString::fromLatin1(detail));
        EXPECT_EQ(batch::batchStateText(&record, m_marked), QLatin1String(shown)) << detail;
    }
}

TEST(BatchStateTextEnglishTest, TheEnglishFileNamesEveryState)
{
    base::TextLookup english;
    // The shipped English file must name State1 to State14 with non-empty texts, and must contain
    // each ImportCameraPage key listed below.
    english.setLanguageFile(QStringLiteral(LUMERIS_DATA_FOLDER "Setup_EN.ini"));
    const QString missing = QStringLiteral("<missing>");
    for (int key = 1; key <= 14; ++key) {
        const QString text =
            english.LookupText(u"BatchResultPage", QStringLiteral("State%1").arg(key), missing);
        EXPECT_NE(text, missing) << key;
        EXPECT_FALSE(text.isEmpty()) << key;
    }
    for (const char* key :
         {"State1", "State2", "ProgressText1", "ProgressText2", "ProgressText3", "ProgressText4",
          "ProgressText5", "NoFirmwareImage", "NoDefaultFirmwareImage",
          "PlanProblem1", "PlanProblem2", "PlanProblem3", "PlanProblem4", "PlanProblem5",
          "PlanProblem6", "PlanProblem7"}) {
        EXPECT_NE(english.LookupText(u"ImportCameraPage", QString::fromLatin1(key), missing),
                  missing)
            << key;
    }
}

} // namespace
