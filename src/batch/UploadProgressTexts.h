#pragma once

#include <QString>

namespace base {
class TextLookup;
}

namespace batch {

// The State of a camera whose firmware is going out, from the language file's
// [ImportCameraPage] UploadingState: "Uploading 42%".
QString uploadingStateText(const base::TextLookup& texts, int percent);

// A run's progress text with the share of the uploads going on that has gone out, from
// [ImportCameraPage] UploadProgressText: "Upgrade firmware - 1/3 (42%)".
QString uploadProgressText(const base::TextLookup& texts, const QString& progressText, int percent);

} // namespace batch
