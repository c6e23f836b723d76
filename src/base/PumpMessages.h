#pragma once

namespace base {

// Keeps the calling thread's events flowing (socket notifications, timers, repaints) for
// the given time instead of blocking, and returns early when the application is quitting or a stop was
// requested (base::requestStop).
// Returns false when it returned early.
bool PumpMessages(int milliseconds);

} // namespace base
