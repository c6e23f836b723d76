#include "http/HttpFunctions.h"

#include "http/HttpRequest.h"

namespace http {
namespace {

int run(const HttpRequest& request, QString& response)
{
    const HttpResponse answer = perform(request);
    response = answer.text;
    return answer.result;
}

} // namespace

int HttpGet(const QString& user, const QString& password, const QString& url, QString& response)
{
    HttpRequest request;
    request.user = user;
    request.password = password;
    request.url = url;
    return run(request, response);
}

int HttpGetTimed(const QString& user, const QString& password, const QString& url, int timeoutMs,
                 QString& response)
{
    HttpRequest request;
    request.user = user;
    request.password = password;
    request.url = url;
    request.timeoutMs = timeoutMs;
    request.logging = HttpRequest::Logging::None;
    return run(request, response);
}

int HttpPost(const QString& user, const QString& password, const QString& url, const QString& body,
             QString& response)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.user = user;
    request.password = password;
    request.url = url;
    request.body = body.toLocal8Bit();
    request.logging = HttpRequest::Logging::StartOnly;
    return run(request, response);
}

} // namespace http
