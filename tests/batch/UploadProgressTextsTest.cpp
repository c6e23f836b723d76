#include "batch/UploadProgressTexts.h"

#include "base/TextLookup.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

struct TextCase
{
    const char* languageFile; // nullptr: no file, the built-in texts
    const char* progressText;
    int percent;
    const char* state;
    const char* overall;
};

// A translation may put the values in another order; a value that looks like a
// placeholder or a format stays as it is.
const TextCase kCases[] = {
    {nullptr, "Upgrade firmware - 1/3", 42, "Uploading 42%", "Upgrade firmware - 1/3 (42%)"},
    {nullptr, "Upgrade firmware - 2/2", 100, "Uploading 100%", "Upgrade firmware - 2/2 (100%)"},
    {"[ImportCameraPage]\r\nUploadingState=%1 % gesendet\r\n"
     "UploadProgressText=%2 % - %1\r\n",
     "Firmware - 1/3", 7, "7 % gesendet", "7 % - Firmware - 1/3"},
    {nullptr, "%2 %s %d/%d", 5, "Uploading 5%", "%2 %s %d/%d (5%)"},
};

TEST(UploadProgressTextsTest, ValuesTakeTheirPlacesInTheLanguageFilesTexts)
{
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.overall);
        QTemporaryDir folder;
        base::TextLookup texts;
        texts.setLanguageFile(folder.filePath(QStringLiteral("Setup_XX.ini")));
        if (c.languageFile)
            testing_support::writeFile(texts.languageFile(), QByteArray(c.languageFile));
        EXPECT_EQ(batch::uploadingStateText(texts, c.percent), QString::fromUtf8(c.state));
        EXPECT_EQ(batch::uploadProgressText(texts, QString::fromUtf8(c.progressText), c.percent),
                  QString::fromUtf8(c.overall));
    }
}

} // namespace
