#pragma once

#include "camera/CameraRecord.h"
#include "support/TestCertificate.h"

#include <map>
#include <microhttpd.h>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace http_test {

// An in-process web server on 127.0.0.1 with a few fixed pages:
//   /ok (200 "a=1\nb=2\n"), /basic (basic authentication admin/secret), /digest (digest
//   authentication admin/secret), /missing (404), /broken (500), /slow (answers after 3 s),
//   /big (200 KB), /echo (POST: "type=<content type>\nbody=<body>"), /endless?status=N (a
//   body that never ends, with status N, 200 by default), /trickle?bytes=N (N bytes, one
//   every 200 ms).
// Tests may add canned answers for further paths and read back the requests received.
class TestHttpServer final
{
public:
    // One request as it arrived.
    struct Received
    {
        QByteArray method;
        QByteArray uri; // path and query as sent
        QByteArray body;
        QByteArray user; // basic-authentication user of the answered request, if any
    };

    // Answers GET and POST requests for path (query ignored) with the status and body.
    void setAnswer(const QByteArray& path, const QByteArray& body, unsigned status = 200);
    // Canned answers then demand basic authentication with this login.
    void requireLogin(const QByteArray& user, const QByteArray& password);
    // Every request answered from a canned path so far (after a passed login), oldest first.
    QList<Received> received() const;
    void clearReceived();

    // Plain HTTP, or HTTPS with the certificate.
    explicit TestHttpServer(std::optional<testing_support::TestCertificate> tls = std::nullopt);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool isRunning() const { return m_daemon != nullptr; }
    QString url(const char* path) const;
    quint16 port() const { return m_port; }

    // Used by the request handler.
    struct Canned
    {
        unsigned status = 200;
        QByteArray body;
    };
    std::optional<Canned> canned(const QByteArray& path) const;
    std::optional<std::pair<QByteArray, QByteArray>> login() const;
    void record(Received request);

private:
    mutable std::mutex m_lock; // guards the three fields below
    std::map<QByteArray, Canned> m_canned;
    std::optional<std::pair<QByteArray, QByteArray>> m_login;
    QList<Received> m_received;
    std::optional<testing_support::TestCertificate> m_tls;
    MHD_Daemon* m_daemon = nullptr;
    quint16 m_port = 0;
};

// A camera record that reaches the server over HTTP with the given login.
discovery::CameraRecord cameraOn(const TestHttpServer& server, const char* user,
                                 const char* password);

} // namespace http_test
