#pragma once

#include "batch/MassDeploymentJob.h"

#include <optional>
#include <QString>

namespace base {
class TextLookup;
}

namespace app {

// The filters of the Mass Deployment pages' file dialogs ("Name (*.ext)", ";;" between
// two) and the messages when a chosen file could not be read or written, their texts from
// the current language file.

// The camera settings file that the import reads and the export writes.
QString cameraSettingsFileFilter(const base::TextLookup& texts);
// The recorder's site list (.csv) and site file (.xml) that the result page saves.
QString siteFileFilters(const base::TextLookup& texts);
// The file that the filter chosen among siteFileFilters stands for; nullopt for any other
// (a dialog that reported none).
std::optional<batch::MassDeploymentJob::SitesFormat>
sitesFormatOfFilter(const base::TextLookup& texts, const QString& chosenFilter);
// A firmware image for an upgrade (any file name).
QString firmwareImageFileFilter(const base::TextLookup& texts);

// The message when a file the user named could not be written, with the reason.
QString fileNotSavedText(const base::TextLookup& texts, const QString& reason);

// The message when a camera settings file could not be imported: the file, then the reason
// (the system's for a file that cannot be opened); empty when the import read it.
QString fileNotReadText(const base::TextLookup& texts, const QString& path,
                        const batch::MassDeploymentJob::ImportOutcome& outcome);

} // namespace app
