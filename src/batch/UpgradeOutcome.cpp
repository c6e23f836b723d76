/*
 * Turns the evidence gathered after a firmware upload into one result code, counting an upload as
 * upgraded once the camera is found again.
 */
#include "batch/UpgradeOutcome.h"

#include "base/ResultCodes.h"

namespace batch {
namespace {

// An unknown version on either side proves nothing.
bool firmwareChanged(const QString& before, const QString& found)
{
    return !before.isEmpty() && !found.isEmpty() && before != found;
}

} // namespace

int upgradeResult(const UpgradeEvidence& evidence)
{
    const bool accepted = evidence.uploadResult == base::result::CONNECTION_SUCCESS;
    // A found camera that reports a different version wins even after a failed upload; an empty
    // version on either side needs the upload to have been accepted.
    if (evidence.firmwareFound &&
        (accepted || firmwareChanged(evidence.firmwareBefore, *evidence.firmwareFound)))
        return base::result::CONNECTION_SUCCESS;
    return accepted ? base::result::CONFIG_ERROR : evidence.uploadResult;
}

} // namespace batch
