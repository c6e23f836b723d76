#pragma once

#include "base/FileReplace.h"
#include "base/TabSeparatedText.h"
#include "batch/CameraSettingsColumns.h"
#include "camera/CameraRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace batch {

// A camera settings file of rows: UTF-16LE with byte-order mark, the header line naming
// the given columns (in that order), then one line per row with those columns' values;
// values separated by TAB, lines ended by CR LF. The format has no quoting, and readers
// turn TABs into commas before they split, so a value holding a TAB, CR, LF or comma is
// written empty and listed as refused.
base::TabSeparatedBytes encodeCameraSettingsRows(const QList<int>& columns,
                                                 const QList<CameraSettingsRow>& rows);

// The camera settings file for the cameras, in order: all columns, one row per camera.
base::TabSeparatedBytes encodeCameraSettingsFile(const QList<discovery::CameraRecord>& cameras);

struct CameraSettingsSaveResult
{
    base::FileWriteOutcome file;
    QList<base::RefusedValue> refused;
};

// Encodes the cameras and replaces the file at path with the result.
CameraSettingsSaveResult saveCameraSettingsFile(const QString& path,
                                                const QList<discovery::CameraRecord>& cameras);

// Encodes the rows with the columns given and replaces the file at path with the result.
CameraSettingsSaveResult saveCameraSettingsRows(const QString& path, const QList<int>& columns,
                                                const QList<CameraSettingsRow>& rows);

} // namespace batch
