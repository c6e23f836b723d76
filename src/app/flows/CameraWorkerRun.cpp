#include "app/flows/CameraWorkerRun.h"

#include "base/ResultCodes.h"
#include "base/WorkerRun.h"
#include "camera/CameraList.h"

namespace app {

int runOnCopy(discovery::CameraList& cameras, const QString& mac,
              const std::function<void(discovery::CameraRecord&)>& operation, int pollMs)
{
    if (!cameras.Contains(mac))
        return base::result::kPending;
    std::optional<discovery::CameraRecord> copy = cameras.lend(mac);
    if (!copy)
        return base::result::kBusy;
    base::runWhilePumping([&copy, &operation] { operation(*copy); }, pollMs);
    cameras.giveBack(*copy);
    return copy->result;
}

} // namespace app
