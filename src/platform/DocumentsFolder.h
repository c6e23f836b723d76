#pragma once

#include <QString>

namespace platform {

// The user's documents folder (the shell's personal folder), without a trailing separator.
QString documentsFolder();

} // namespace platform
