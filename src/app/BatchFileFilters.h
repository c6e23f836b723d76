#pragma once

#include <QString>

namespace base {
class TextLookup;
}

namespace app {

// The filters of the Mass Deployment pages' file dialogs ("Name (*.ext)", ";;" between
// two) and the message when a chosen file could not be written, their texts from the
// current language file.

// The camera settings file that the import reads and the export writes.
QString cameraSettingsFileFilter(const base::TextLookup& texts);
// The recorder's site list (.csv) and site file (.xml) that the result page saves.
QString siteFileFilters(const base::TextLookup& texts);
// A firmware image for an upgrade (any file name).
QString firmwareImageFileFilter(const base::TextLookup& texts);

// The message when a file the user named could not be written, with the reason.
QString fileNotSavedText(const base::TextLookup& texts, const QString& reason);

} // namespace app
