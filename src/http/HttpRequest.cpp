#include "http/HttpRequest.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "http/MaskedUrl.h"
#include "http/ProgressThrottle.h"

#include <chrono>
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

// The kept part of a body: its first bytes. Once they are in, the transfer ends, so that a
// body that never ends (a video stream behind a CGI address) is not read forever.
struct KeptBody
{
    QByteArray bytes;
    bool full = false;
};

size_t keepBody(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<KeptBody*>(target);
    const qsizetype length = qsizetype(size * count);
    const qsizetype room = kMaxResponseBytes - body->bytes.size();
    body->bytes.append(data, std::min(length, room));
    if (length < room)
        return size * count;
    body->full = true;
    return 0; // ends the transfer
}

// Writes the request's log lines as its logging mode allows, passwords masked.
class RequestLog final
{
public:
    explicit RequestLog(const HttpRequest& request)
        : m_logging(request.logging),
          m_url(m_logging == HttpRequest::Logging::None ? QString() : maskedUrl(request.url))
    {
    }

    void start() const
    {
        if (m_logging != HttpRequest::Logging::None)
            base::DebugLog(1, "Start %s.\r\n", m_url);
    }
    // A line of the outcome; the URL stands for the format's first "%s".
    template <typename... Args> void outcome(const char* format, const Args&... args) const
    {
        if (m_logging == HttpRequest::Logging::Full)
            base::DebugLog(1, format, m_url, args...);
    }

private:
    HttpRequest::Logging m_logging;
    QString m_url;
};

// What libcurl's transfer callback works with: the caller's upload listener, if any.
struct TransferWatch
{
    const TransferProgressHandler& uploadProgress;
    ProgressThrottle throttle;
};

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Passes on how far the body has gone, and ends the transfer when the program is ending;
// libcurl asks about once a second even while nothing moves.
int watchTransfer(void* target, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    if (base::stopRequested())
        return 1;
    auto* watch = static_cast<TransferWatch*>(target);
    const TransferProgress progress{.sent = qint64(uploaded), .total = qint64(uploadTotal)};
    if (watch->uploadProgress && watch->throttle.admit(progress, steadyMs()))
        watch->uploadProgress(progress);
    return 0;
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
               KeptBody* body, TransferWatch* watch)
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
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.wholeLimitMs));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &watchTransfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, watch);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keepBody);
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

int resultOf(const RequestLog& log, CURLcode outcome, long status)
{
    using namespace base::result;
    if (outcome == CURLE_OPERATION_TIMEDOUT) {
        log.outcome("%s timeout(%d).\r\n", 12002);
        return CONNECTION_TIMEOUT;
    }
    if (outcome != CURLE_OK) {
        log.outcome("%s undefine exception error(%d).\r\n", int(outcome));
        return kPending;
    }
    if (status == kHttpOk)
        return CONNECTION_SUCCESS;
    const char* format = status == kHttpNotFound       ? "%s site doesn't exists(%d).\r\n"
                         : status == kHttpUnauthorized ? "%s username or password error(%d).\r\n"
                                                       : "%s undefine exception error(%d).\r\n";
    log.outcome(format, int(status));
    if (status == kHttpNotFound)
        return kCgiFileMissing;
    if (status == kHttpUnauthorized)
        return kWrongUserId;
    return kPending;
}

} // namespace

HttpRequest cgiRequest(HttpRequest::Method method, const QString& user, const QString& password,
                       const QString& url, int timeoutMs)
{
    HttpRequest request;
    request.method = method;
    request.user = user;
    request.password = password;
    request.url = url;
    request.timeoutMs = timeoutMs;
    request.wholeLimitMs = 2 * timeoutMs;
    return request;
}

HttpResponse perform(const HttpRequest& request)
{
    initialiseCurlOnce();
    const RequestLog log(request);
    log.start();

    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    const std::unique_ptr<curl_slist, HeaderListDeleter> headers(headerList(request));
    if (!curl || !headers) {
        log.outcome("%s undefine exception error.\r\n");
        return {};
    }
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    KeptBody body;
    TransferWatch watch{.uploadProgress = request.uploadProgress, .throttle = {}};
    configure(curl.get(), request, url, user, password, headers.get(), &body, &watch);
    CURLcode outcome = curl_easy_perform(curl.get());
    if (outcome == CURLE_WRITE_ERROR && body.full)
        outcome = CURLE_OK; // ended by keepBody: the kept part is the answer
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);

    HttpResponse response;
    response.result = resultOf(log, outcome, status);
    if (response.result == base::result::CONNECTION_SUCCESS) {
        response.text = QString::fromUtf8(body.bytes);
        log.outcome("%s success.\r\n");
    }
    return response;
}

} // namespace http
