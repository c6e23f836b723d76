#pragma once

#include <QString>

namespace platform {

// Opens the file with its default application (the shell's "open" verb), started in
// workingFolder and detached from the wizard. False when the path is empty or nothing
// could be started; whether the application then succeeds is not known.
bool shellOpen(const QString& filePath, const QString& workingFolder);

} // namespace platform
