#pragma once

#include <functional>

namespace base {

// Runs blocking work (a socket wait, a probe, an HTTP request) on a worker thread while
// the calling thread keeps its events flowing, checking every pollMs whether the worker
// has finished. Returns when it has. Once a stop is requested the pumps return at once
// and the work, which checks the stop request in its waits, ends within about a second;
// the caller then waits for it without pumping, since the work may use the caller's data.
void runWhilePumping(const std::function<void()>& work, int pollMs);

// Runs work(0) ... work(count - 1), each blocking, on at most `parallel` worker threads
// while the calling thread keeps its events flowing; returns once all have run. Once a
// stop is requested no further index is started.
void runEachWhilePumping(int count, int parallel, const std::function<void(int index)>& work,
                         int pollMs);

// Waits until done() holds, keeping events flowing in pollMs steps, or in short sleeps
// once the program is ending.
void waitWhilePumping(const std::function<bool()>& done, int pollMs);

} // namespace base
