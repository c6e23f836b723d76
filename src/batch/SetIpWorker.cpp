/*
 * Changes one camera's addressing along the path it was discovered by and records the outcome in
 * camera->result. Multicast-found cameras go through authentication, an inform query, then network
 * configuration, each exchange given the time limit the record had on entry. Other cameras first
 * have their web services read over HTTP, then get the address set with param.cgi or
 * basicNetwork.cgi. Each path stops at its first failure and, after a successful change, waits
 * kSettleTime unless a stop is requested. When the address type is neither DHCP nor static, the
 * reads still run but nothing is changed.
 */
#include "batch/SetIpWorker.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "batch/SetCallAnswer.h"
#include "camera/CameraRecord.h"
#include "http/CgiAnswer.h"
#include "http/CgiTarget.h"
#include "http/HttpFunctions.h"
#include "http/NativeCgi.h"
#include "http/ParamAnswer.h"
#include "http/ParamCgi.h"
#include "protocol/MulticastTransaction.h"

#include <chrono>

namespace batch {
namespace {

using discovery::CameraRecord;
using discovery::NetworkBlock;
namespace result = base::result;

// Time the camera gets to take its new address before anyone looks for it.
constexpr std::chrono::milliseconds kSettleTime{3000};
constexpr int kUpnpNameTimeoutMs = 10000;
constexpr int kAddressingTimeoutMs = 5000;

// Any other address type means the current addressing is kept.
bool changesAddressing(const CameraRecord& camera)
{
    return camera.network.addressType == NetworkBlock::kAddressTypeDhcp ||
           camera.network.addressType == NetworkBlock::kAddressTypeStatic;
}

// Every exchange of the worker waits as long as the camera's time limit allows (each
// multicast exchange resets the record's limit to the default).
void runWithLimit(CameraRecord& camera, qint32 limitMs, void (*exchange)(CameraRecord&))
{
    camera.timeLimitMs = limitMs;
    exchange(camera);
}

void setIpByMulticast(CameraRecord& camera)
{
    // The limit is read once up front so all three exchanges get the caller's limit, not the
    // default left by the previous exchange.
    const qint32 limitMs = camera.timeLimitMs;
    runWithLimit(camera, limitMs, &discovery::workerAuthenticateByMulticast);
    // These four results are kept as they are; anything else becomes CONFIG_ERROR, and only
    // success continues.
    const bool known = camera.result == base::result::CONNECTION_SUCCESS ||
                       camera.result == base::result::CONNECTION_TIMEOUT ||
                       camera.result == base::result::kWrongUserId ||
                       camera.result == base::result::kNotEnoughPrivilege;
    if (!known)
        camera.result = base::result::CONFIG_ERROR; // an unexpected authentication status
    if (camera.result != base::result::CONNECTION_SUCCESS)
        return;
    runWithLimit(camera, limitMs, &discovery::workerHttpInformQuery);
    if (camera.result != base::result::CONNECTION_SUCCESS || !changesAddressing(camera))
        return;
    runWithLimit(camera, limitMs, &discovery::workerNetworkConfigure);
    if (camera.result == base::result::CONNECTION_SUCCESS)
        base::sleepUnlessStopped(kSettleTime);
}

// Reads the camera's web services: HTTP on/off and port from http.cgi, or the ports of a
// video server (HTTP on, HTTPS off).
int readServices(CameraRecord& camera, bool videoServer)
{
    const http::CgiTarget target = http::CgiTarget::of(camera);
    const QString url =
        videoServer
            ? target.url("admin/param.cgi", QStringLiteral("action=list&group=Network&group=HTTPS"))
            : target.url("http.cgi", QStringLiteral("action=get"));
    QString response;
    // A nonzero HTTP code is returned unchanged and the record's service fields are left
    // untouched.
    if (const int code = http::HttpGet(target.user, target.password, url, response))
        return code;
    const QByteArray answer = response.toUtf8();
    // A key missing from the answer leaves the field's previous value.
    const auto number = [](const std::optional<QByteArray>& value, qint32& field) {
        if (value)
            field = http::DecimalValue(*value);
    };
    if (videoServer) {
        // For video servers, HTTP is set on and HTTPS off regardless of the answer; only the ports
        // are read.
        camera.http.enabled = 1;
        number(http::ParamValue(answer, "Network.Port"), camera.http.port);
        camera.https.enabled = 0;
        number(http::ParamValue(answer, "HTTPS.Port"), camera.https.port);
    } else {
        number(http::FindKeyValue(answer, "enabled"), camera.http.enabled);
        number(http::FindKeyValue(answer, "port"), camera.http.port);
    }
    return base::result::CONNECTION_SUCCESS;
}

// basicNetwork.cgi set; a reply that reports a statusCode other than 0 is a refusal.
int setNativeAddressing(CameraRecord& camera)
{
    const http::CgiTarget target = http::CgiTarget::of(camera);
    QString response;
    if (const int code =
            http::HttpPost(target.user, target.password,
                           target.url("basicNetwork.cgi", QStringLiteral("action=set")),
                           http::BasicNetworkSetBody(camera.network), response))
        return code;
    const QByteArray reply = response.toUtf8();
    // Only an explicit refusal fails; a reply without a statusCode counts as success. The camera's
    // statusString becomes errorDetail.
    if (setCallStatus(reply) == SetCallStatus::Refused) {
        camera.errorDetail = refusalDetail(reply);
        return base::result::CONFIG_ERROR;
    }
    return base::result::CONNECTION_SUCCESS;
}

void setIpByHttp(CameraRecord& camera)
{
    const bool videoServer = discovery::IsParamCgiDevice(camera.modelName());
    camera.result = readServices(camera, videoServer);
    if (camera.result != base::result::CONNECTION_SUCCESS || !changesAddressing(camera))
        return;
    const http::CgiTarget target = http::CgiTarget::of(camera);
    QString ignored;
    if (videoServer) {
        // The name is sent first, with a 10 s limit; if it fails, the addressing request is never
        // sent.
        camera.result = http::HttpGetTimed(
            target.user, target.password,
            target.url("admin/param.cgi", http::ParamUpnpNetworkQuery(camera.cameraName())),
            kUpnpNameTimeoutMs, ignored);
        if (camera.result != base::result::CONNECTION_SUCCESS)
            return;
        // The device moves to its new address while it answers: whatever this request
        // returns, the change is under way.
        http::HttpGetTimed(
            target.user, target.password,
            target.url("admin/param.cgi", http::ParamAddressingQuery(camera.network)),
            kAddressingTimeoutMs, ignored);
        camera.result = base::result::CONNECTION_SUCCESS;
    } else {
        camera.result = setNativeAddressing(camera);
        if (camera.result != base::result::CONNECTION_SUCCESS)
            return;
    }
    // Both branches reach this wait only after success, so the camera has time to move before
    // anyone looks for it.
    base::sleepUnlessStopped(kSettleTime);
}

} // namespace

int SetIpWorker(discovery::CameraRecord* camera)
{
    camera->errorDetail.clear();
    // Any foundBy other than kByMulticast takes the HTTP path.
    if (camera->foundBy == CameraRecord::kByMulticast)
        setIpByMulticast(*camera);
    else
        setIpByHttp(*camera);
    base::DebugLog(1, "Lumeris::SetIpWorker %s result %d.\r\n", camera->macAddress(),
                  camera->result);
    // The return value is always 0; callers read camera->result.
    return 0;
}

} // namespace batch
