#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace http {

// One HTTP or HTTPS request to a camera and its outcome. Cameras are always reached
// directly (never through a proxy), their authentication challenge (basic or digest) is
// answered with the given credentials, and their certificates are accepted whatever
// their authority, name or dates.
struct HttpRequest
{
    enum class Method
    {
        Get,
        Post
    };
    enum class Logging
    {
        Full,
        StartOnly,
        None
    };

    Method method = Method::Get;
    QString user;
    QString password;
    QString url;
    QByteArray body;           // POST only: sent as it is, without a content type
    QList<QByteArray> headers; // extra header lines ("Name: value")
    int timeoutMs = 30'000;    // to connect, and without progress while sending or receiving
    Logging logging = Logging::Full;
};

struct HttpResponse
{
    int result = -1; // 0, -1, -2 (time-out), -101 (404), -301 (401)
    QString text;    // the body's first 102,400 bytes as UTF-8; empty on failure
};

// Performs the request on the calling thread (blocking up to the time-outs).
HttpResponse perform(const HttpRequest& request);

} // namespace http
