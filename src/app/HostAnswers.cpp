/*
 * Asks whether one address answers, running the probe on a worker thread while this thread pumps
 * events every 10 ms.
 */
#include "app/HostAnswers.h"

#include "base/WorkerRun.h"
#include "platform/ReachabilityProbe.h"

namespace app {

namespace {
constexpr int kPollMs = 10;
}

bool hostAnswers(const QString& address)
{
    bool answered = false;
    base::runWhilePumping([&] { answered = platform::probeReachable(address, 1); }, kPollMs);
    return answered;
}

} // namespace app
