#pragma once

#include <QString>

namespace platform {

// Product version of this build, as the version resource of the program carries it
// ("v" followed by the dotted version). Empty when the build carries none.
QString productVersion();

} // namespace platform
