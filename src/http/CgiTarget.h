#pragma once

#include <QString>

namespace discovery {
struct CameraRecord;
}

namespace http {

// How a camera's CGI programs are reached: scheme, host and port of its URLs, and the
// login that goes to the HTTP layer (never into the URL).
struct CgiTarget
{
    QString scheme; // "http" or "https"
    QString host;
    int port = 0;
    QString user;
    QString password;

    // HTTP on its port when the camera's HTTP service is on, else HTTPS on its port; the
    // camera's IP address and credentials.
    static CgiTarget of(const discovery::CameraRecord& camera);

    // scheme "://" host ":" port "/cgi-bin/" program, then "?" and the query if any.
    QString url(const char* program, const QString& query = QString()) const;

    friend bool operator==(const CgiTarget&, const CgiTarget&) = default;
};

} // namespace http
