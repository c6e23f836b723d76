#pragma once

#include <QString>

// Requests that run on the calling thread (for callers that are worker threads already).
// Each returns a result code (0, -1, -2, -101, -301) and writes the answer to response.
// Each is a CGI request (cgiRequest): its whole duration is bounded by twice its time-out.
namespace http {

// GET with 30 s time-outs; logs start, success and failure.
int HttpGet(const QString& user, const QString& password, const QString& url, QString& response);

// GET with the caller's time-out; logs nothing.
int HttpGetTimed(const QString& user, const QString& password, const QString& url, int timeoutMs,
                 QString& response);

// POST of the body (as UTF-8, like every request body) with 30 s time-outs; logs the
// start only.
int HttpPost(const QString& user, const QString& password, const QString& url, const QString& body,
             QString& response);

} // namespace http
