/*
 * Synchronous wrappers around perform. Each builds a CGI request with cgiRequest, sets the body
 * and logging mode where needed, runs it on the calling thread, copies the answer text and returns
 * the result code.
 */
#include "http/HttpFunctions.h"

#include "http/HttpRequest.h"

namespace http {
namespace {

int run(const HttpRequest& request, QString& response)
{
    const HttpResponse answer = perform(request);
    // Unlike CHttpBase::GetResult, response is overwritten whatever the outcome.
    response = answer.text;
    return answer.result;
}

} // namespace

int HttpGet(const QString& user, const QString& password, const QString& url, QString& response)
{
    return run(cgiRequest(HttpRequest::Method::Get, user, password, url), response);
}

int HttpGetTimed(const QString& user, const QString& password, const QString& url, int timeoutMs,
                 QString& response)
{
    // cgiRequest sets the whole-transfer limit to twice the time-out, so 5000 ms allows 10000 ms
    // in all.
    HttpRequest request = cgiRequest(HttpRequest::Method::Get, user, password, url, timeoutMs);
    request.logging = HttpRequest::Logging::None;
    return run(request, response);
}

int HttpPost(const QString& user, const QString& password, const QString& url, const QString& body,
             QString& response)
{
    HttpRequest request = cgiRequest(HttpRequest::Method::Post, user, password, url);
    request.body = body.toUtf8();
    request.logging = HttpRequest::Logging::StartOnly;
    return run(request, response);
}

} // namespace http
