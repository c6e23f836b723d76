// When a camera counts as upgraded after its firmware upload and the search for it.
#include "batch/UpgradeOutcome.h"

#include "base/ResultCodes.h"

#include <gtest/gtest.h>

using batch::UpgradeEvidence;
namespace result = base::result;

// Evidence is the upload's result code, the firmware version before, and the version reported when
// found again (nullopt if not found). An accepted upload (0) counts as success once the camera is
// back. A failed upload still counts if both versions are known and differ. An unchanged or
// unknown version keeps the upload's own code. A camera never found again gives CONFIG_ERROR after
// an accepted upload and the upload's code otherwise.
TEST(UpgradeOutcomeTest, FoundAgainCountsOnlyWithAnAcceptedUploadOrANewFirmware)
{
    const QString before = QStringLiteral("3.2.1");
    const QString newer = QStringLiteral("4.0.0");
    const struct
    {
        const char* name;
        UpgradeEvidence evidence;
        int expected;
    } cases[] = {
        {"accepted, same version reported", {0, before, before}, 0},
        {"accepted, new version", {0, before, newer}, 0},
        {"answered 500, same version", {result::kPending, before, before}, result::kPending},
        {"answered 500, new version", {result::kPending, before, newer}, 0},
        {"no answer while rebooting, new version", {result::CONNECTION_TIMEOUT, before, newer}, 0},
        {"no answer, same version",
         {result::CONNECTION_TIMEOUT, before, before},
         result::CONNECTION_TIMEOUT},
        {"login refused, nothing sent",
         {result::kWrongUserId, before, before},
         result::kWrongUserId},
        {"upload refused with 404",
         {result::kCgiFileMissing, before, before},
         result::kCgiFileMissing},
        {"failed, version unknown before", {result::kPending, QString(), newer}, result::kPending},
        {"failed, version unknown now", {result::kPending, before, QString()}, result::kPending},
        {"accepted, never came back", {0, before, std::nullopt}, result::CONFIG_ERROR},
        {"failed, never came back", {result::kPending, before, std::nullopt}, result::kPending},
    };
    // The case name is streamed so a failure shows which row broke.
    for (const auto& c : cases)
        EXPECT_EQ(batch::upgradeResult(c.evidence), c.expected) << c.name;
}
