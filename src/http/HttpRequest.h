#pragma once

#include "http/TransferProgress.h"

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
    static constexpr int kDefaultTimeoutMs = 30'000;

    Method method = Method::Get;
    QString user;
    QString password;
    QString url;
    QByteArray body;           // POST only: sent as it is, without a content type
    QList<QByteArray> headers; // extra header lines ("Name: value")
    // To connect, and without progress while sending or receiving.
    int timeoutMs = kDefaultTimeoutMs;
    // The whole request; 0 leaves it unbounded, so that an upload that moves is never cut.
    int wholeLimitMs = 0;
    Logging logging = Logging::Full;
    // POST only: told on the calling thread how far the body has gone, a few times a
    // second at most (see ProgressThrottle).
    TransferProgressHandler uploadProgress;
};

struct HttpResponse
{
    int result = -1; // 0, -1, -2 (time-out), -101 (404), -301 (401)
    QString text;    // the body's first 102,400 bytes as UTF-8; empty on failure
};

// A request of a CGI call, whose answer is a short text. Its whole duration is bounded by
// twice the time-out (one to connect, one to answer), so that an answer that trickles in
// without ever stalling cannot hold a flow either.
HttpRequest cgiRequest(HttpRequest::Method method, const QString& user, const QString& password,
                       const QString& url, int timeoutMs = HttpRequest::kDefaultTimeoutMs);

// Performs the request on the calling thread (blocking up to the time-outs). Reading ends
// once the kept 102,400 bytes of the body are in: they are the answer, and the status
// decides the result as for a complete body.
HttpResponse perform(const HttpRequest& request);

} // namespace http
