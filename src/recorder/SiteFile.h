#pragma once

#include "batch/FileReplace.h"
#include "recorder/SiteDocument.h"

#include <QString>

namespace recorder {

// The site file at path; a missing, unreadable or malformed file gives an empty document.
SiteDocument loadSiteDocument(const QString& path);

// Replaces the file at path with the document; on failure the previous file stays.
batch::FileWriteOutcome saveSiteDocument(const SiteDocument& document, const QString& path);

} // namespace recorder
