/*
 * Applies one camera record's batch settings to a param.cgi video server through a fixed series of
 * HTTP GETs and records the outcome in the record. configure runs the steps in order and stops at
 * the first nonzero code. Each update step lists the relevant parameter groups, then builds the
 * update query from that answer, and the update's own reply is not inspected. updateName and
 * updatePassword change the record on success, so the steps after them use the new name and login.
 * The last step stores the stream as the device now reports it, and ParamConfigureWorker puts the
 * final code in camera->result.
 */
#include "batch/ParamConfigureWorker.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "batch/ParamUpdateQuery.h"
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/HttpFunctions.h"
#include "http/ParamCgi.h"

namespace batch {
namespace {

using discovery::CameraRecord;

// GET of an admin CGI with the camera's current login; answer receives the reply.
int adminGet(const CameraRecord& camera, const char* program, const QString& query,
             QByteArray& answer)
{
    const http::CgiTarget target = http::CgiTarget::of(camera);
    QString response;
    const int code =
        http::HttpGet(target.user, target.password, target.url(program, query), response);
    // answer is overwritten whatever code HttpGet returns.
    answer = response.toUtf8();
    return code;
}

int paramGet(const CameraRecord& camera, const QString& query, QByteArray& answer)
{
    return adminGet(camera, "admin/param.cgi", query, answer);
}

int updateVideo(CameraRecord& camera)
{
    QByteArray answer;
    // The update query is built from the list answer before the same buffer receives the update
    // reply. Because || short-circuits, no update is sent when the list request fails, and either
    // failure gives kVideoSetFailed.
    if (paramGet(camera,
                 QStringLiteral("action=list&group=Properties.Image&group=Image.I0.Appearance"),
                 answer) != 0 ||
        paramGet(camera, paramVideoUpdateQuery(answer, camera.batch.stream1), answer) != 0)
        return base::result::kVideoSetFailed;
    return base::result::CONNECTION_SUCCESS;
}

int updateAudio(CameraRecord& camera)
{
    QByteArray answer;
    // Same list-then-update pattern for audio: a failed list request skips the update, and both
    // failures map to kVideoServerAudioSetFailed.
    if (paramGet(camera, QStringLiteral("action=list&group=Properties.Audio"), answer) != 0 ||
        paramGet(camera, paramAudioUpdateQuery(answer, camera.batch.stream1), answer) != 0)
        return base::result::kVideoServerAudioSetFailed;
    return base::result::CONNECTION_SUCCESS;
}

int updateName(CameraRecord& camera)
{
    QByteArray answer;
    const QString query =
        QStringLiteral("action=update") + http::ParamUpnpParameters(camera.batch.newCameraName);
    if (paramGet(camera, query, answer) != 0)
        return base::result::kCameraNameSetFailed;
    camera.setCameraName(camera.batch.newCameraName); // the site records show the new name
    return base::result::CONNECTION_SUCCESS;
}

// Gives the login user the new password. Whether another user than the administrator
// exists in the device's groups is read from pwdgrp.cgi's own list.
int updatePassword(CameraRecord& camera)
{
    const QString newPassword = camera.batch.newPassword;
    // An empty new password means no change is wanted, so the step succeeds without sending any
    // request.
    if (newPassword.isEmpty())
        return base::result::CONNECTION_SUCCESS;
    const QString user = camera.credentials.userName.text();
    QByteArray groups;
    // The group list is fetched only for a user other than "admin"; for "admin", groups stays
    // empty and is passed to PwdgrpPasswordQuery that way.
    if (user != QLatin1String("admin") &&
        adminGet(camera, "admin/pwdgrp.cgi", QStringLiteral("action=get"), groups) != 0)
        return base::result::kPasswordUpdateFailed;
    QByteArray answer;
    if (adminGet(camera, "admin/pwdgrp.cgi", http::PwdgrpPasswordQuery(user, newPassword, groups),
                 answer) != 0)
        return base::result::kPasswordUpdateFailed;
    camera.credentials.setPassword(newPassword); // later requests need it
    return base::result::CONNECTION_SUCCESS;
}

int readStreamDescription(CameraRecord& camera)
{
    QByteArray answer;
    if (paramGet(camera,
                 QStringLiteral("action=list&group=Properties.Image&group=Image.I0.Appearance"
                                "&group=Properties.Audio"),
                 answer) != 0)
        return base::result::kVideoSetFailed;
    // The description is replaced whole. Groups missing from the answer give empty lists, which
    // paramStreamDescription turns into defaults.
    camera.streamDescription = paramStreamDescription(answer);
    return base::result::CONNECTION_SUCCESS;
}

int configure(CameraRecord& camera)
{
    using Step = int (*)(CameraRecord&);
    // The order matters: the name and password steps change the name and login that the following
    // requests use, and the read-back runs last so it sees the applied settings. For example, if
    // updateAudio fails, the name, password and read-back steps are not attempted.
    for (const Step step :
         {&updateVideo, &updateAudio, &updateName, &updatePassword, &readStreamDescription}) {
        if (const int code = step(camera))
            return code;
    }
    return base::result::CONNECTION_SUCCESS;
}

} // namespace

int ParamConfigureWorker(discovery::CameraRecord* camera)
{
    // Nothing in the steps writes errorDetail, so clearing it keeps a detail from an earlier run
    // off this result.
    camera->errorDetail.clear();
    camera->result = configure(*camera);
    base::DebugLog(1, "Lumeris::ParamConfigureWorker %s result %d.\r\n", camera->macAddress(),
                  camera->result);
    // The return value is always 0; callers read the outcome from camera->result.
    return 0;
}

} // namespace batch
