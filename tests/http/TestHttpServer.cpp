#include "http/TestHttpServer.h"

#include "support/CameraBuilder.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <thread>

namespace http_test {
namespace {

const char* const kRealm = "camera";
// Sent as the opaque value of every digest challenge.
const char* const kOpaque = "0123456789abcdef";

// One request: its raw URI and the body of a POST, gathered over the calls of one
// connection.
struct Upload
{
    std::string uri;
    std::string body;
    // Stays false until the first call of answer for a POST, which carries no body yet and only
    // needs MHD_YES back.
    bool started = false;
};

// Called by the daemon with the URI as sent, before it is parsed.
void* logUri(void*, const char* uri, MHD_Connection*)
{
    // The returned pointer is the state the daemon hands to answer in *state and later to
    // finished.
    auto* upload = new Upload;
    upload->uri = uri ? uri : "";
    return upload;
}

MHD_Result reply(MHD_Connection* connection, unsigned status, const std::string& body)
{
    // MUST_COPY makes the daemon copy the bytes, so body may be destroyed once this returns.
    MHD_Response* response = MHD_create_response_from_buffer(
        body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    // Drops only this function's reference; the queued response stays with the connection until it
    // is sent.
    MHD_destroy_response(response);
    return queued;
}

// Streams from the generator until it ends the body or the client goes away.
MHD_Result streamPage(MHD_Connection* connection, unsigned status,
                      MHD_ContentReaderCallback generator, void* state,
                      MHD_ContentReaderFreeCallback release)
{
    MHD_Response* response =
        MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, generator, state, release);
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

// A body that never ends: key=value lines as fast as the client reads them.
ssize_t endlessBody(void*, uint64_t position, char* buffer, size_t max)
{
    for (size_t i = 0; i < max; ++i)
        buffer[i] = "frame=0123456789\n"[(position + i) % 17];
    return ssize_t(max);
}

// One byte every 200 ms (fast enough for every no-progress rule) until the count is sent.
ssize_t trickleBody(void* remaining, uint64_t, char* buffer, size_t)
{
    // Points to the heap count made for /trickle, deleted by the release callback when the
    // response ends.
    auto* left = static_cast<int*>(remaining);
    if (*left <= 0)
        return MHD_CONTENT_READER_END_OF_STREAM;
    // Each call blocks this connection's thread and writes one byte whatever max is; the default
    // 10 bytes take about 2 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    --*left;
    buffer[0] = 't';
    return 1;
}

unsigned numberArgument(MHD_Connection* connection, const char* name, unsigned fallback)
{
    const char* value = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, name);
    // A value that does not parse gives 0, not the fallback.
    return value ? unsigned(std::strtoul(value, nullptr, 10)) : fallback;
}

MHD_Result basicPage(MHD_Connection* connection)
{
    char* password = nullptr;
    char* user = MHD_basic_auth_get_username_password(connection, &password);
    // A request without basic credentials leaves user or password null and fails here.
    const bool ok =
        user && password && std::strcmp(user, "admin") == 0 && std::strcmp(password, "secret") == 0;
    MHD_free(user);
    MHD_free(password);
    if (ok)
        return reply(connection, MHD_HTTP_OK, "auth=basic\n");
    // An empty body: the 401 and its challenge header are the whole answer.
    MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    const MHD_Result queued = MHD_queue_basic_auth_fail_response(connection, kRealm, response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result digestPage(MHD_Connection* connection)
{
    char* user = MHD_digest_auth_get_username(connection);
    const bool known = user && std::strcmp(user, "admin") == 0;
    MHD_free(user);
    // An unknown user skips the check and counts as MHD_NO; 300 is the nonce timeout in seconds.
    const int check =
        known ? MHD_digest_auth_check(connection, kRealm, "admin", "secret", 300) : MHD_NO;
    if (check == MHD_YES)
        return reply(connection, MHD_HTTP_OK, "auth=digest\n");
    MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    const MHD_Result queued = MHD_queue_auth_fail_response(
        connection, kRealm, kOpaque, response, check == MHD_INVALID_NONCE ? MHD_YES : MHD_NO);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result cannedPage(TestHttpServer& server, MHD_Connection* connection, const char* method,
                      const Upload& upload, const TestHttpServer::Canned& page)
{
    // user stays empty unless a login is required and the client sent a user name.
    TestHttpServer::Received request{
        method, QByteArray::fromStdString(upload.uri), QByteArray::fromStdString(upload.body), {}};
    if (const auto login = server.login()) {
        char* password = nullptr;
        char* user = MHD_basic_auth_get_username_password(connection, &password);
        // The user name is kept even when the login fails, but such a request is never recorded.
        const bool ok = user && password && login->first == user && login->second == password;
        if (user)
            request.user = user;
        MHD_free(user);
        MHD_free(password);
        if (!ok) {
            MHD_Response* response =
                MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
            const MHD_Result queued =
                MHD_queue_basic_auth_fail_response(connection, kRealm, response);
            MHD_destroy_response(response);
            return queued;
        }
    }
    // Only requests answered from a canned path reach the record.
    server.record(std::move(request));
    return reply(connection, page.status, page.body.toStdString());
}

MHD_Result answer(void* serverPointer, MHD_Connection* connection, const char* url,
                  const char* method, const char*, const char* uploadData, size_t* uploadSize,
                  void** state)
{
    auto& server = *static_cast<TestHttpServer*>(serverPointer);
    auto* upload = static_cast<Upload*>(*state);
    const bool post = std::strcmp(method, "POST") == 0;
    if (post) {
        if (!upload->started) {
            upload->started = true;
            return MHD_YES;
        }
        // Setting *uploadSize to 0 consumes the chunk; the later call with nothing left means the
        // body is complete.
        if (*uploadSize) {
            upload->body.append(uploadData, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
    }
    // Canned pages win over the fixed ones, so a test can replace /ok; url holds no query, so the
    // query plays no part.
    if (const auto page = server.canned(url))
        return cannedPage(server, connection, method, *upload, *page);
    // Any POST to a path without a canned answer echoes its content type and body.
    if (post) {
        const char* type =
            MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
        return reply(connection, MHD_HTTP_OK,
                     "type=" + std::string(type ? type : "") + "\nbody=" + upload->body);
    }
    const std::string path = url;
    if (path == "/ok")
        return reply(connection, MHD_HTTP_OK, "a=1\nb=2\n");
    if (path == "/basic")
        return basicPage(connection);
    if (path == "/digest")
        return digestPage(connection);
    if (path == "/missing")
        return reply(connection, MHD_HTTP_NOT_FOUND, "missing");
    if (path == "/broken")
        return reply(connection, MHD_HTTP_INTERNAL_SERVER_ERROR, "broken");
    if (path == "/slow") {
        // Only this connection's thread sleeps, because each connection has its own.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return reply(connection, MHD_HTTP_OK, "late=1\n");
    }
    if (path == "/big")
        return reply(connection, MHD_HTTP_OK, std::string(200 * 1024, 'x'));
    if (path == "/endless")
        return streamPage(connection, numberArgument(connection, "status", MHD_HTTP_OK),
                          &endlessBody, nullptr, nullptr);
    if (path == "/trickle") {
        return streamPage(connection, MHD_HTTP_OK, &trickleBody,
                          new int(int(numberArgument(connection, "bytes", 10))),
                          [](void* left) { delete static_cast<int*>(left); });
    }
    return reply(connection, MHD_HTTP_NOT_FOUND, "");
}

void finished(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
{
    // Runs however the request ended, so the Upload from logUri is freed on errors as well.
    delete static_cast<Upload*>(*state);
    *state = nullptr;
}

} // namespace

TestHttpServer::TestHttpServer(std::optional<testing_support::TestCertificate> tls)
    : m_tls(std::move(tls))
{
    // Port 0 leaves the choice to the system; the port actually bound is read back after the
    // start.
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD;
    if (m_tls)
        flags |= MHD_USE_TLS;
    // m_tls holds the PEM data the key and certificate pointers refer to.
    m_daemon =
        m_tls ? MHD_start_daemon(
                    flags, 0, nullptr, nullptr, &answer, this, MHD_OPTION_SOCK_ADDR, &loopback,
                    MHD_OPTION_NOTIFY_COMPLETED, &finished, nullptr, MHD_OPTION_URI_LOG_CALLBACK,
                    &logUri, nullptr, MHD_OPTION_HTTPS_MEM_KEY, m_tls->keyPem.constData(),
                    MHD_OPTION_HTTPS_MEM_CERT, m_tls->certificatePem.constData(), MHD_OPTION_END)
              : MHD_start_daemon(flags, 0, nullptr, nullptr, &answer, this, MHD_OPTION_SOCK_ADDR,
                                 &loopback, MHD_OPTION_NOTIFY_COMPLETED, &finished, nullptr,
                                 MHD_OPTION_URI_LOG_CALLBACK, &logUri, nullptr, MHD_OPTION_END);
    // If the start fails, m_daemon stays null, isRunning reports false and the port stays 0.
    if (m_daemon)
        m_port = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
}

TestHttpServer::~TestHttpServer()
{
    // Stopping the daemon waits for its threads, so no handler uses this object once it is
    // destroyed.
    if (m_daemon)
        MHD_stop_daemon(m_daemon);
}

void TestHttpServer::setAnswer(const QByteArray& path, const QByteArray& body, unsigned status)
{
    const std::lock_guard lock(m_lock);
    // A later call for the same path replaces the earlier answer.
    m_canned[path] = Canned{status, body};
}

void TestHttpServer::requireLogin(const QByteArray& user, const QByteArray& password)
{
    const std::lock_guard lock(m_lock);
    m_login = std::make_pair(user, password);
}

QList<TestHttpServer::Received> TestHttpServer::received() const
{
    const std::lock_guard lock(m_lock);
    // Returns a copy so the caller reads it without holding the lock.
    return m_received;
}

void TestHttpServer::clearReceived()
{
    const std::lock_guard lock(m_lock);
    m_received.clear();
}

std::optional<TestHttpServer::Canned> TestHttpServer::canned(const QByteArray& path) const
{
    const std::lock_guard lock(m_lock);
    const auto page = m_canned.find(path);
    if (page == m_canned.end())
        return std::nullopt;
    // A copy, so the handler replies without holding the lock.
    return page->second;
}

std::optional<std::pair<QByteArray, QByteArray>> TestHttpServer::login() const
{
    const std::lock_guard lock(m_lock);
    return m_login;
}

void TestHttpServer::record(Received request)
{
    const std::lock_guard lock(m_lock);
    m_received.append(std::move(request));
}

QString TestHttpServer::url(const char* path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port)
        .arg(QString::fromLatin1(path));
}

discovery::CameraRecord cameraOn(const TestHttpServer& server, const char* user,
                                 const char* password)
{
    // The record points at the loopback address and the server's port, so camera code under test
    // talks to this server.
    return testing_support::CameraBuilder()
        .currentIp(QStringLiteral("127.0.0.1"))
        .http(server.port())
        .login(QLatin1StringView(user), QLatin1StringView(password));
}

} // namespace http_test
