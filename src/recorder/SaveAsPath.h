#pragma once

#include <QString>

namespace recorder {

// The file a "Save as" writes: the chosen name, with ".csv" (site list) or ".xml" (site
// file) appended when it does not already end with it (case-sensitive).
QString siteListSaveAsPath(const QString& chosenPath);
QString siteFileSaveAsPath(const QString& chosenPath);

} // namespace recorder
