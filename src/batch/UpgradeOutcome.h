#pragma once

#include <optional>
#include <QString>

namespace batch {

// What is known of one camera after its firmware upload and the search for it.
struct UpgradeEvidence
{
    int uploadResult = 0;   // the firmware worker's result: 0 the camera took the image
    QString firmwareBefore; // the version the camera reported before the upload
    // The version it reports since it was found again; nullopt: not found again.
    std::optional<QString> firmwareFound;
};

// The camera's result after an upgrade: 0 when it was found again and either took the
// image or now reports another firmware version (a camera may drop the connection while
// it reboots, so an upload without an answer can still have worked). Otherwise the
// upload's own failure, or -401 when the camera took the image and did not come back.
int upgradeResult(const UpgradeEvidence& evidence);

} // namespace batch
