#pragma once

#include "camera/CameraRecord.h"
#include "camera/StreamDescription.h"
#include "recorder/SiteRecord.h"

#include <optional>

namespace recorder {

// The site record of a camera for the site file ("Save as" and the export of all
// cameras): named after the camera, stream values from its stream description, the OSD
// and name synchronisation flags on, matched by ip. Nothing when the password cannot be
// encrypted.
std::optional<SiteRecord> siteRecordForCamera(const discovery::CameraRecord& camera);

// The site record of the single-camera export: match key "NEW SITE", the stream values
// the congratulation page chose, the OSD and synchronisation flags left unset, matched by
// ip. Nothing when the password cannot be encrypted.
std::optional<SiteRecord> singleCameraSiteRecord(const discovery::CameraRecord& camera,
                                                 const discovery::StreamDescription& stream);

} // namespace recorder
