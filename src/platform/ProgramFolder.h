#pragma once

#include <QString>

namespace platform {

// Folder of the running program file, with a trailing separator, so that file names
// can be appended directly ("%sSetting.ini").
QString programFolder();

} // namespace platform
