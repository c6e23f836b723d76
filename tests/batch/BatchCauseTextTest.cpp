/*
 * Tests batchCauseText, which turns a camera record's result code and error detail into a sentence
 * saying why its batch step failed. When a detail is present it is appended after a colon, and a
 * null record means no camera answered the search. The texts come from the BatchResultPage CauseN
 * keys of a TextLookup. Codes without a cause of their own use their popup message, whose closing
 * "!" gives way to the colon when a detail follows. With no language file, built-in English is
 * used.
 */
#include "batch/BatchCauseText.h"

#include "base/TextLookup.h"
#include "BatchSamples.h"
#include "support/CameraBuilder.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using batch_test::sampleCamera;

namespace {

// Copies the sample camera and sets its result code and detail through CameraBuilder.
discovery::CameraRecord camera(int result, const char* detail = "")
{
    return testing_support::CameraBuilder(sampleCamera()).result(result, detail);
}

struct CauseCase
{
    int result;
    const char* detail;
    const char* cause;
};

TEST(BatchCauseTextTest, EachFailureSaysWhyWithTheCamerasReason)
{
    // Result 0 gives an empty cause even when a detail is left over. Any other detail is joined
    // with ": ", so -401 with "address in use" reads as the cause, a colon and the detail.
    const CauseCase cases[] = {
        {0, "", ""},
        {0, "left over", ""},
        {-1, "", "The request to the camera failed"},
        {-2, "", "The camera did not answer in time"},
        {-5, "", "The camera came back without a usable address"},
        {-101, "", "The camera does not offer the request (HTTP 404)"},
        {-301, "", "The camera refused the file's user name or password"},
        {-303, "", "The file's user lacks the camera's administrator privilege"},
        {-401, "", "The camera refused its new address or was not found again"},
        {-401, "address in use",
         "The camera refused its new address or was not found again: "
         "address in use"},
        {-402, "name too long", "The camera refused the new name: name too long"},
        {-403, "streaming fram rate error",
         "The camera refused the stream settings: streaming fram rate error"},
        {-404, "", "The camera refused the new password"},
        {-405, "", "The camera refused the overlay settings"},
        {-406, "", "No firmware image for its model, or not found by UPnP"},
        {-407, "", "The video server refused the audio settings"},
        {-501, "", "The run ended before the camera's turn"},
        {-603, "Same new address as row 2", "Left out of the run: Same new address as row 2"},
        // Codes without a cause of their own read as their popup message, without its stop.
        {-4, "", "Fail to configure network. Please verify your IP settings."},
        {-999, "", "Config error!"},
        {-999, "odd", "Config error: odd"},
    };
    // A TextLookup with no language file set supplies the built-in texts.
    const base::TextLookup builtIn;
    for (const CauseCase& c : cases) {
        const discovery::CameraRecord record = camera(c.result, c.detail);
        EXPECT_EQ(batch::batchCauseText(&record, builtIn), QString::fromUtf8(c.cause))
            << c.result << " " << c.detail;
    }
    EXPECT_EQ(batch::batchCauseText(nullptr, builtIn),
              QStringLiteral("No camera with this MAC address answered the search"));
}

TEST(BatchCauseTextTest, TextsComeFromTheLanguageFile)
{
    QTemporaryDir folder;
    base::TextLookup texts;
    texts.setLanguageFile(folder.filePath(QStringLiteral("Setup_DE.ini")));
    // Cause2 replaces the text for -2 and Cause18 replaces the null-record text, while -999 takes
    // str31 from the popup section. The detail is still appended to a text read from the file.
    testing_support::writeFile(texts.languageFile(),
                               "[BatchResultPage]\r\nCause2=Keine Antwort\r\nCause18=Nicht da\r\n"
                               "[UI_PopupMessage]\r\nstr31=Fehler!\r\n");
    const discovery::CameraRecord silent = camera(-2, "spät");
    const discovery::CameraRecord odd = camera(-999);
    EXPECT_EQ(batch::batchCauseText(&silent, texts), QStringLiteral("Keine Antwort: spät"));
    EXPECT_EQ(batch::batchCauseText(&odd, texts), QStringLiteral("Fehler!"));
    EXPECT_EQ(batch::batchCauseText(nullptr, texts), QStringLiteral("Nicht da"));
}

TEST(BatchCauseTextTest, TheEnglishFileNamesEveryCause)
{
    base::TextLookup english;
    // LUMERIS_DATA_FOLDER is a macro string naming the data folder. Every key from Cause1 to
    // Cause18 must exist in the English file and be non-empty.
    english.setLanguageFile(QStringLiteral(LUMERIS_DATA_FOLDER "Setup_EN.ini"));
    const QString missing = QStringLiteral("<missing>");
    for (int key = 1; key <= 18; ++key) {
        const QString text =
            english.LookupText(u"BatchResultPage", QStringLiteral("Cause%1").arg(key), missing);
        EXPECT_NE(text, missing) << key;
        EXPECT_FALSE(text.isEmpty()) << key;
    }
}

} // namespace
