#include "http/HttpRequest.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace http {
namespace {

constexpr qsizetype kMaxResponseBytes = 102'400;
constexpr long kHttpOk = 200;
constexpr long kHttpUnauthorized = 401;
constexpr long kHttpNotFound = 404;

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps the first bytes of the body and reads (and drops) the rest, so that a long body
// still ends as a complete answer.
size_t collectBody(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<QByteArray*>(target);
    const qsizetype length = qsizetype(size * count);
    body->append(data, std::min(length, std::max<qsizetype>(0, kMaxResponseBytes - body->size())));
    return size * count;
}

// Ends a transfer when the program is ending; libcurl asks about once a second even while
// nothing moves.
int abortWhenStopping(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return base::stopRequested() ? 1 : 0;
}

struct CurlDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void configure(CURL* curl, const HttpRequest& request, const QByteArray& url,
               const QByteArray& user, const QByteArray& password, curl_slist* headers,
               QByteArray* body)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs));
    // No progress for the time-out ends the transfer; a long upload that moves is not cut.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, long(request.timeoutMs / 1000)));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, body);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
}

curl_slist* headerList(const HttpRequest& request)
{
    curl_slist* list = nullptr;
    // Bodies go out without a content type unless the caller names one, and at once.
    bool hasContentType = false;
    for (const QByteArray& header : request.headers) {
        hasContentType = hasContentType || header.toLower().startsWith("content-type:");
        list = curl_slist_append(list, header.constData());
    }
    if (!hasContentType)
        list = curl_slist_append(list, "Content-Type:");
    return curl_slist_append(list, "Expect:");
}

int resultOf(const HttpRequest& request, CURLcode outcome, long status)
{
    using namespace base::result;
    if (outcome == CURLE_OPERATION_TIMEDOUT) {
        if (request.logging == HttpRequest::Logging::Full)
            base::DebugLog(1, "%s timeout(%d).\r\n", request.url, 12002);
        return CONNECTION_TIMEOUT;
    }
    if (outcome != CURLE_OK) {
        if (request.logging == HttpRequest::Logging::Full)
            base::DebugLog(1, "%s undefine exception error(%d).\r\n", request.url, int(outcome));
        return kPending;
    }
    if (status == kHttpOk)
        return CONNECTION_SUCCESS;
    if (request.logging == HttpRequest::Logging::Full) {
        const char* format = status == kHttpNotFound ? "%s site doesn't exists(%d).\r\n"
                             : status == kHttpUnauthorized
                                 ? "%s username or password error(%d).\r\n"
                                 : "%s undefine exception error(%d).\r\n";
        base::DebugLog(1, format, request.url, int(status));
    }
    if (status == kHttpNotFound)
        return kCgiFileMissing;
    if (status == kHttpUnauthorized)
        return kWrongUserId;
    return kPending;
}

} // namespace

HttpResponse perform(const HttpRequest& request)
{
    initialiseCurlOnce();
    if (request.logging != HttpRequest::Logging::None)
        base::DebugLog(1, "Start %s.\r\n", request.url);

    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    const std::unique_ptr<curl_slist, HeaderListDeleter> headers(headerList(request));
    if (!curl || !headers) {
        if (request.logging == HttpRequest::Logging::Full)
            base::DebugLog(1, "%s undefine exception error.\r\n", request.url);
        return {};
    }
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    QByteArray body;
    configure(curl.get(), request, url, user, password, headers.get(), &body);
    const CURLcode outcome = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);

    HttpResponse response;
    response.result = resultOf(request, outcome, status);
    if (response.result == base::result::CONNECTION_SUCCESS) {
        response.text = QString::fromUtf8(body);
        if (request.logging == HttpRequest::Logging::Full)
            base::DebugLog(1, "%s success.\r\n", request.url);
    }
    return response;
}

} // namespace http
