#pragma once

#include "base/FileReplace.h"
#include "base/TabSeparatedText.h"
#include "camera/CameraRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace recorder {

inline constexpr int kSiteListColumnCount = 18;

// The site list file for the cameras, in order: UTF-16LE with byte-order mark, the header
// line, then one line per camera; 18 values separated by TAB, lines ended by CR LF. The
// format has no quoting, so a value holding a TAB, CR or LF is written empty and listed
// as refused.
base::TabSeparatedBytes encodeSiteListFile(const QList<discovery::CameraRecord>& cameras);

struct SiteListSaveResult
{
    QString path; // the chosen path with ".csv" appended when missing
    base::FileWriteOutcome file;
    QList<base::RefusedValue> refused;
};

// Encodes the cameras and replaces the file at the "Save as" path of chosenPath.
SiteListSaveResult saveSiteListFile(const QString& chosenPath,
                                    const QList<discovery::CameraRecord>& cameras);

} // namespace recorder
