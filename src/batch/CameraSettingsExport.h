#pragma once

#include "batch/CameraSettingsColumns.h"
#include "camera/CameraRecord.h"

namespace batch {

// The values a camera settings file holds for one camera: its identity, login,
// addressing and the batch settings it was imported with.
CameraSettingsRow cameraSettingsValues(const discovery::CameraRecord& camera);

} // namespace batch
