#pragma once

#include <QString>

namespace platform {

// Whether a running program holds the named local object (the stand-in for a named kernel
// event): a local socket server listening under that name. Never fails: anything other
// than a successful connection counts as not running.
bool isNamedInstanceRunning(const QString& name);

} // namespace platform
