#pragma once

#include <QString>

namespace platform {

// The debugger output channel: one line per message, written as formatted, without prefix.
void writeDebugOutput(const QString& message);

} // namespace platform
