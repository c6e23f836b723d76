/*
 * hostAnswers runs the one-echo check on a worker thread, pumping the caller's events, and returns
 * what the worker wrote into answered.
 */
#include "app/flows/HostAnswers.h"

#include "base/WorkerRun.h"
#include "platform/ReachabilityProbe.h"

namespace app {

namespace {
constexpr int kPollMs = 10;
}

bool hostAnswersEcho(const QString& address)
{
    return platform::probeReachable(address, 1);
}

bool hostAnswers(const QString& address)
{
    bool answered = false;
    base::runWhilePumping([&] { answered = hostAnswersEcho(address); }, kPollMs);
    return answered;
}

} // namespace app
