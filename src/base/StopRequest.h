#pragma once

#include <chrono>

namespace base {

// The program is ending: every wait that checks this gives up at once, so that pumps
// return and workers end within about a second instead of running out their time-outs.
void requestStop();
bool stopRequested();
// Lets a new session run in the same process (tests).
void clearStopRequest();

// Sleeps in short steps; false when a stop was requested before the time was up.
bool sleepUnlessStopped(std::chrono::milliseconds duration);

} // namespace base
