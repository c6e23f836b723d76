/*
 * Worker-thread steps that set a camera record's result code through blocking HTTP or multicast
 * exchanges.
 */
#include "discovery/CameraLogin.h"

#include "app/ResultCodes.h"
#include "discovery/CameraRecord.h"
#include "discovery/MulticastTransaction.h"
#include "http/CgiTarget.h"
#include "http/NativeCgi.h"
#include "http/ParamCgi.h"

#include <chrono>
#include <thread>

namespace discovery {

void workerAuthenticate(CameraRecord& record)
{
    // The probe depends on the device: param.cgi models get a credentials probe, UPnP finds get
    // the system probe, and the rest use multicast.
    if (http::IsParamCgiDevice(record.modelName()))
        record.result = http::ParamCredentialsProbe(http::CgiTarget::of(record));
    else if (record.foundBy & CameraRecord::kByUpnp)
        record.result = http::SystemProbe(http::CgiTarget::of(record));
    else
        workerAuthenticateByMulticast(record);
}

void workerHttpInformQueryWithLoginCheck(CameraRecord& record)
{
    workerHttpInformQuery(record);
    if (record.result != app::result::CONNECTION_SUCCESS)
        return;
    // Only after the information query succeeds: wait 250 ms, then run the system probe, which is
    // tried once more on a timeout. Its result replaces the success.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    record.result = http::SystemProbe(http::CgiTarget::of(record));
    if (record.result == app::result::CONNECTION_TIMEOUT)
        record.result = http::SystemProbe(http::CgiTarget::of(record));
}

} // namespace discovery
