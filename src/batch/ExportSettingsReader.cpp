/*
 * Fills a camera record with the settings it has now, for export. A model that IsParamCgiDevice
 * accepts is read by http::ReadParamPropertiesOnWorker; any other camera first gets its
 * addressing, over multicast when it was found that way and otherwise from basicNetwork.cgi, and
 * then its channel settings from channels.cgi. Each chain stops at the first code other than
 * success, and that code becomes the record's result.
 */
#include "batch/ExportSettingsReader.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "batch/ChannelsAnswer.h"
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/HttpFunctions.h"
#include "http/NativeCgi.h"
#include "http/ParamCgi.h"
#include "protocol/MulticastTransaction.h"

namespace batch {
namespace {

using discovery::CameraRecord;

// The GET carries action=get and the record's login. The response is stored as UTF-8 bytes
// whatever the code, so callers check the code before they use the answer.
int nativeGet(const CameraRecord& camera, const char* program, QByteArray& answer)
{
    const http::CgiTarget target = http::CgiTarget::of(camera);
    QString response;
    const int code = http::HttpGet(target.user, target.password,
                                   target.url(program, QStringLiteral("action=get")), response);
    answer = response.toUtf8();
    return code;
}

// Addressing and web services over the multicast protocol; a camera that does not answer
// keeps no login.
int readByMulticast(CameraRecord& camera)
{
    // The network query runs before the web-services query. The first exchange that leaves a
    // result other than success ends the loop, and the record's result is returned.
    for (void (*exchange)(CameraRecord&) :
         {&discovery::workerNetworkQuery, &discovery::workerHttpInformQuery}) {
        exchange(camera);
        if (camera.result != base::result::CONNECTION_SUCCESS) {
            camera.credentials.userName.clear();
            camera.credentials.password.clear();
            return camera.result;
        }
    }
    return base::result::CONNECTION_SUCCESS;
}

int readBasicNetwork(CameraRecord& camera)
{
    QByteArray answer;
    // A nonzero code from the request is returned as it is, so StoreBasicNetworkAnswer parses only
    // an answer that arrived.
    if (const int code = nativeGet(camera, "basicNetwork.cgi", answer))
        return code;
    return http::StoreBasicNetworkAnswer(answer, camera.network);
}

int readNativeCamera(CameraRecord& camera)
{
    const int addressing = camera.foundBy == CameraRecord::kByMulticast ? readByMulticast(camera)
                                                                        : readBasicNetwork(camera);
    if (addressing != base::result::CONNECTION_SUCCESS)
        return addressing;
    QByteArray answer;
    if (const int code = nativeGet(camera, "channels.cgi", answer))
        return code;
    // What storeChannelSettings makes of the answer is not checked: once channels.cgi has
    // answered, the camera counts as read.
    storeChannelSettings(answer, camera.batch);
    return base::result::CONNECTION_SUCCESS;
}

} // namespace

int ExportSettingsReader(discovery::CameraRecord* camera)
{
    camera->result = discovery::IsParamCgiDevice(camera->modelName())
                         ? http::ReadParamPropertiesOnWorker(*camera)
                         : readNativeCamera(*camera);
    base::DebugLog(1, "Lumeris::ExportSettingsReader %s result %d.\r\n", camera->macAddress(),
                  camera->result);
    return 0;
}

} // namespace batch
