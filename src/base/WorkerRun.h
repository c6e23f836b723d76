#pragma once

#include <functional>

namespace base {

// Runs blocking work (a socket wait, a probe, an HTTP request) on a worker thread while
// the calling thread keeps its events flowing, checking every pollMs whether the worker
// has finished. Returns when it has.
void runWhilePumping(const std::function<void()>& work, int pollMs);

} // namespace base
