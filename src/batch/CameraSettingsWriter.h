#pragma once

#include "base/FileReplace.h"
#include "base/TabSeparatedText.h"
#include "discovery/CameraRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace batch {

// The camera settings file for the cameras, in order: UTF-16LE with byte-order mark,
// the header line, then one line per camera; values separated by TAB, lines ended by
// CR LF. The format has no quoting, and readers turn TABs into commas before they split,
// so a value holding a TAB, CR, LF or comma is written empty and listed as refused.
base::TabSeparatedBytes encodeCameraSettingsFile(const QList<discovery::CameraRecord>& cameras);

struct CameraSettingsSaveResult
{
    base::FileWriteOutcome file;
    QList<base::RefusedValue> refused;
};

// Encodes the cameras and replaces the file at path with the result.
CameraSettingsSaveResult saveCameraSettingsFile(const QString& path,
                                                const QList<discovery::CameraRecord>& cameras);

} // namespace batch
