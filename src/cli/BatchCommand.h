#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// lumeris-cli batch configure FILE | batch upgrade FILE --firmware ...: runs a Mass
// Deployment job over the cameras of a camera settings file.
int runBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// lumeris-cli export-settings FILE: writes the camera settings file of the cameras found,
// with their current settings.
int runExportSettingsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace cli
