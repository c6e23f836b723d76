// The congratulation page's lines about the camera just set up: what it is called, where it
// is, and the web address Live View opens.
#include "app/rules/CongratulationSummary.h"

#include "base/TextLookup.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using discovery::CameraRecord;

namespace {

CameraRecord camera(const char* name, const char* model, bool https)
{
    return testing_support::CameraBuilder()
        .model(model)
        .name(name)
        .ip(QStringLiteral("192.168.1.57"))
        .http(8080, !https)
        .https(8443, https);
}

} // namespace

TEST(CongratulationSummaryTest, NamesTheCameraItsAddressAndTheLiveViewAddress)
{
    const base::TextLookup builtIn;
    const struct
    {
        CameraRecord camera;
        const char* summary;
    } cases[] = {
        {camera("Front door", "TRVXA-001", false),
         "Front door (TRVXA-001) is at 192.168.1.57.\nLive View opens http://192.168.1.57:8080"},
        {camera("", "TRVXA-001", true),
         "TRVXA-001 is at 192.168.1.57.\nLive View opens https://192.168.1.57:8443"},
        {camera("Gate", "", false),
         "Gate is at 192.168.1.57.\nLive View opens http://192.168.1.57:8080"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::congratulationSummary(&c.camera, builtIn), QString::fromUtf8(c.summary));
    EXPECT_EQ(app::congratulationSummary(nullptr, builtIn), QString())
        << "a camera that left the list is not named";
}

// A translation may put the address before the name; the values are never read as
// placeholders themselves.
TEST(CongratulationSummaryTest, TranslationsPlaceTheValuesWhereTheyWant)
{
    QTemporaryDir folder;
    base::TextLookup translated;
    translated.setLanguageFile(folder.filePath(QStringLiteral("Setup_XX.ini")));
    testing_support::writeFile(translated.languageFile(),
                               "[LumercCongratulationPage]\r\n"
                               "CameraAddressLabel=An %2 ist %1.\r\n"
                               "LiveViewAddressLabel=Web: %1 (100%)\r\n");
    const CameraRecord named = camera("Cam %1 %2", "M", false);
    EXPECT_EQ(app::congratulationSummary(&named, translated),
              u"An 192.168.1.57 ist Cam %1 %2 (M).\nWeb: http://192.168.1.57:8080 (100%)");
}
