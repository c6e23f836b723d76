#include "batch/WaitForCameraWorker.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "protocol/MulticastTransaction.h"

#include <chrono>
#include <QElapsedTimer>

namespace batch {
namespace {

using discovery::CameraRecord;
namespace result = base::result;

// Pause between two rounds of queries, so that a camera still waiting for its address is
// not flooded with requests.
constexpr qint64 kRoundPauseMs = 1000;

bool hasNoUsableAddress(const CameraRecord& camera)
{
    return camera.ipAddress() == QLatin1String("0.0.0.0") ||
           (camera.ipAddress() == QLatin1String("192.168.1.245") &&
            camera.network.addressType == discovery::NetworkBlock::kAddressTypeDhcp);
}

// One network query that waits at most the time left.
bool queryAnswered(CameraRecord& camera, qint64 leftMs)
{
    camera.timeLimitMs = qint32(std::max<qint64>(leftMs, 0));
    discovery::workerNetworkQuery(camera);
    return camera.result == base::result::CONNECTION_SUCCESS;
}

} // namespace

int WaitForCameraWorker(discovery::CameraRecord* camera)
{
    camera->errorDetail.clear();
    const qint64 limitMs = camera->timeLimitMs;
    QElapsedTimer elapsed;
    elapsed.start();
    int outcome = base::result::CONNECTION_TIMEOUT;
    while (elapsed.elapsed() < limitMs && !base::stopRequested()) {
        // The camera's block counts only once it has answered twice in a row. A query that
        // goes unanswered waits until the time is up, so the last answered round decides
        // (a round cut short at the deadline says nothing new about the camera).
        if (queryAnswered(*camera, limitMs - elapsed.elapsed()) &&
            queryAnswered(*camera, limitMs - elapsed.elapsed())) {
            outcome = hasNoUsableAddress(*camera) ? base::result::CONNECTION_ILLEGAL_IP
                                                  : base::result::CONNECTION_SUCCESS;
            if (outcome == base::result::CONNECTION_SUCCESS)
                break;
        }
        const qint64 pauseMs = std::min(kRoundPauseMs, limitMs - elapsed.elapsed());
        if (pauseMs > 0)
            base::sleepUnlessStopped(std::chrono::milliseconds(pauseMs));
    }
    camera->result = outcome;
    base::DebugLog(1, "Lumeris::WaitForCameraWorker %s result %d.\r\n", camera->macAddress(),
                  camera->result);
    return 0;
}

} // namespace batch
