#include "batch/ConfigureWorker.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "batch/ChannelsAnswer.h"
#include "batch/SetCallAnswer.h"
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/HttpFunctions.h"
#include "http/NativeCgi.h"

namespace batch {
namespace {

using discovery::CameraRecord;

// POSTs one set call; 0 when the camera accepted it, else failure with the camera's reason
// (if it gave one) in errorDetail.
int postSetCall(CameraRecord& camera, const char* program, const QString& body, int failure)
{
    QString response;
    if (http::PostCgi(http::CgiTarget::of(camera), program, body, response) != 0)
        return failure;
    const QByteArray reply = response.toUtf8();
    if (setCallStatus(reply) == SetCallStatus::Accepted)
        return base::result::CONNECTION_SUCCESS;
    camera.errorDetail = refusalDetail(reply);
    return failure;
}

// The set calls in their order; the first that fails ends the configuration.
int pushSettings(CameraRecord& camera)
{
    const discovery::BatchSettings& batch = camera.batch;
    if (batch.newCameraName != camera.cameraName()) {
        if (const int code =
                postSetCall(camera, "upnp.cgi", http::UpnpNameBody(batch.newCameraName),
                            base::result::kCameraNameSetFailed))
            return code;
        camera.setCameraName(batch.newCameraName); // the site records show the new name
    }
    if (const QString body = http::ChannelsMassUpdateBody(batch); !body.isEmpty()) {
        if (const int code =
                postSetCall(camera, "channels.cgi", body, base::result::kVideoSetFailed))
            return code;
    }
    if (const QString body = http::CameraOverlayBody(batch); !body.isEmpty()) {
        if (const int code =
                postSetCall(camera, "camera.cgi", body, base::result::kOverlaySetFailed))
            return code;
    }
    if (!batch.newPassword.isEmpty()) {
        const QString body =
            http::UsersUpdateBody(camera.credentials.userName.text(), batch.newPassword);
        if (const int code =
                postSetCall(camera, "users.cgi", body, base::result::kPasswordUpdateFailed))
            return code;
        camera.credentials.setPassword(batch.newPassword); // later requests need it
    }
    return base::result::CONNECTION_SUCCESS;
}

// Reads back the first enabled stream.
int readStreamDescription(CameraRecord& camera)
{
    const http::CgiTarget target = http::CgiTarget::of(camera);
    QString response;
    if (const int code =
            http::HttpGet(target.user, target.password,
                          target.url("channels.cgi", QStringLiteral("action=get")), response))
        return code;
    if (const auto description = enabledStreamDescription(response.toUtf8()))
        camera.streamDescription = *description;
    return base::result::CONNECTION_SUCCESS;
}

} // namespace

int ConfigureWorker(discovery::CameraRecord* camera)
{
    camera->errorDetail.clear();
    // A first look at the camera; the set calls below decide the result.
    http::SystemProbe(http::CgiTarget::of(*camera));
    camera->result = pushSettings(*camera);
    if (camera->result == base::result::CONNECTION_SUCCESS)
        camera->result = readStreamDescription(*camera);
    base::DebugLog(1, "Lumeris::ConfigureWorker %s result %d.\r\n", camera->macAddress(),
                  camera->result);
    return 0;
}

} // namespace batch
