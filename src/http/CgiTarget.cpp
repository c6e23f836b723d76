/*
 * Builds the scheme, host, port and login of a camera's CGI requests from its record, and formats
 * program URLs from them.
 */
#include "http/CgiTarget.h"

#include "camera/CameraRecord.h"

namespace http {

CgiTarget CgiTarget::of(const discovery::CameraRecord& camera)
{
    return CgiTarget{camera.cgiScheme(), camera.ipAddress(), camera.cgiPort(),
                     camera.credentials.userName.text(), camera.credentials.password.text()};
}

QString CgiTarget::url(const char* program, const QString& query) const
{
    QString text = QStringLiteral("%1://%2:%3/cgi-bin/%4")
                       .arg(scheme, host)
                       .arg(port)
                       .arg(QString::fromLatin1(program));
    if (!query.isEmpty())
        text += u'?' + query;
    return text;
}

} // namespace http
