/*
 * Lends the listed record to a worker through a CameraLoan and pumps events every pollMs until the
 * worker finishes. It then returns the result of the record given back.
 */
#include "app/flows/CameraWorkerRun.h"

#include "base/ResultCodes.h"
#include "base/WorkerRun.h"
#include "camera/CameraList.h"
#include "camera/CameraLoan.h"

namespace app {

int runOnCopy(discovery::CameraList& cameras, const QString& mac,
              const std::function<void(discovery::CameraRecord&)>& operation, int pollMs)
{
    // An unlisted camera fails before any loan is started.
    if (!cameras.Contains(mac))
        return base::result::kPending;
    const std::unique_ptr<discovery::CameraLoan> loan =
        discovery::CameraLoan::start(cameras, mac, operation);
    if (!loan)
        return base::result::kBusy;
    base::waitWhilePumping([&loan] { return loan->finished(); }, pollMs);
    return loan->giveBack().result;
}

} // namespace app
