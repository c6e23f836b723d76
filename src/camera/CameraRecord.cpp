/*
 * Builds the camera's URLs from its current IP and its HTTP and HTTPS blocks; the web page prefers
 * HTTPS while CGI prefers HTTP, so with both enabled they differ.
 */
#include "camera/CameraRecord.h"

namespace discovery {

QString CameraRecord::webAddress() const
{
    if (https.isEnabled())
        return QStringLiteral("https://%1:%2").arg(currentIpAddress).arg(https.port);
    return QStringLiteral("http://%1:%2").arg(currentIpAddress).arg(http.port);
}

QString CameraRecord::cgiScheme() const
{
    return http.isEnabled() ? QStringLiteral("http") : QStringLiteral("https");
}

int CameraRecord::cgiPort() const
{
    return http.isEnabled() ? http.port : https.port;
}

} // namespace discovery
