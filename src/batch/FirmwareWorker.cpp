#include "batch/FirmwareWorker.h"

#include "base/ResultCodes.h"
#include "batch/FirmwareImageCopy.h"
#include "batch/FirmwareUploadBody.h"
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/HttpFunctions.h"
#include "http/HttpRequest.h"
#include "platform/DocumentsFolder.h"

#include <QFileInfo>
#include <utility>

namespace batch {
namespace {

int upgrade(const discovery::CameraRecord& camera, const http::TransferProgressHandler& onProgress)
{
    if (!QFileInfo(camera.firmwareImagePath).isFile())
        return base::result::kUpgradeNotPossible;

    // The camera must answer with these credentials before the image goes out.
    const http::CgiTarget target = http::CgiTarget::of(camera);
    QString answer;
    if (const int checked =
            http::HttpGet(target.user, target.password, target.url("system.cgi"), answer))
        return checked;

    const FirmwareImageCopy copy(camera.firmwareImagePath, platform::documentsFolder());
    if (!copy.isMade())
        return base::result::kPending;
    QByteArray body;
    { // the image is dropped once it is in the body
        const std::optional<QByteArray> image = copy.contents();
        if (!image)
            return base::result::kPending;
        body = firmwareUploadBody(copy.path(), *image);
    }

    // A request of its own: direct, certificates accepted as they are, 30 s to connect and
    // 30 s without progress (a long upload that moves is never cut). With certificate
    // checks off there is no certificate error to answer by sending the request again.
    http::HttpRequest request;
    request.method = http::HttpRequest::Method::Post;
    request.user = target.user;
    request.password = target.password;
    request.url = target.url("upgradeFirmware.cgi");
    request.body = std::move(body);
    request.headers = {QByteArray(kFirmwareUploadContentType)};
    request.uploadProgress = onProgress;
    return http::perform(request).result;
}

} // namespace

int FirmwareWorker(discovery::CameraRecord* camera, const http::TransferProgressHandler& onProgress)
{
    camera->result = upgrade(*camera, onProgress);
    return 0;
}

} // namespace batch
