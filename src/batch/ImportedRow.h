#pragma once

#include "batch/CameraSettingsColumns.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"

#include <QString>

namespace base {
class TextLookup;
}

namespace batch {

// Width and height of a stream whose resolution text holds no "x".
inline constexpr int kResolutionNotGiven = 9999999;

// What the import list shows for one row of a camera settings file.
struct ImportListRow
{
    QString number; // 1-based
    QString upnpName;
    QString macAddress;
    QString ipAddress; // the camera's current address when it is in the list
    QString firmware;
    QString state;
    bool active = false; // the camera is in the list and will be configured (unless the run's
                         // plan refuses the row)
    QString detail;      // the run's plan of the row: what it changes and its problems

    friend bool operator==(const ImportListRow&, const ImportListRow&) = default;
};

// Writes a row's login, addressing (only when its network type is "0" or "1"), stream,
// overlay, name and, when one is given, new password into the camera's record.
void applyCameraSettings(const CameraSettingsRow& row, discovery::CameraRecord& camera);

// Imports row number rowNumber (1-based): the camera with the row's MAC, when it is in
// the list, takes the row's settings and is listed as active; any other row is listed
// as inactive and changes nothing.
ImportListRow importCameraRow(const CameraSettingsRow& row, int rowNumber,
                              discovery::CameraList& cameras, const base::TextLookup& texts);

} // namespace batch
