/*
 * Worker-thread checks of a camera's login, choosing the protocol by model and by how the camera
 * was found, and leaving the outcome in the record's result.
 */
#include "app/flows/CameraLogin.h"

#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/NativeCgi.h"
#include "http/ParamCgi.h"
#include "protocol/MulticastTransaction.h"

#include <chrono>

namespace app {

using discovery::CameraRecord;

void workerAuthenticate(CameraRecord& record)
{
    // The param.cgi model check comes first, so a video server found by UPnP still uses param.cgi.
    if (discovery::IsParamCgiDevice(record.modelName()))
        record.result = http::ParamCredentialsProbe(http::CgiTarget::of(record));
    else if (record.foundBy & CameraRecord::kByUpnp)
        record.result = http::SystemProbe(http::CgiTarget::of(record));
    else
        discovery::workerAuthenticateByMulticast(record);
}

void workerHttpInformQueryWithLoginCheck(CameraRecord& record)
{
    discovery::workerHttpInformQuery(record);
    if (record.result != base::result::CONNECTION_SUCCESS)
        return;
    // A 250 ms pause before the system.cgi check, cut short when a stop is requested.
    base::sleepUnlessStopped(std::chrono::milliseconds(250));
    record.result = http::SystemProbe(http::CgiTarget::of(record));
    // Only a timeout earns a second try; a refusal is final.
    if (record.result == base::result::CONNECTION_TIMEOUT)
        record.result = http::SystemProbe(http::CgiTarget::of(record));
}

} // namespace app
