#pragma once

#include "base/FileReplace.h"
#include "recorder/SiteDocument.h"

#include <QString>

namespace recorder {

// The site file at path; a missing, unreadable or malformed file gives an empty document.
SiteDocument loadSiteDocument(const QString& path);

// Replaces the file at path with the document; on failure the previous file stays.
base::FileWriteOutcome saveSiteDocument(const SiteDocument& document, const QString& path);

struct SiteFileSaveResult
{
    QString path; // the chosen path with ".xml" appended when missing
    base::FileWriteOutcome file;
};

// "Save as" of the site file: the cameras' sites are merged into the file at the save-as
// path of chosenPath (its other sites stay). Nothing is written when a camera's password
// cannot be encrypted.
SiteFileSaveResult saveSitesAs(const QString& chosenPath,
                               const QList<discovery::CameraRecord>& cameras);

} // namespace recorder
