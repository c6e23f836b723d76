#pragma once

#include "support/TestCertificate.h"

#include <microhttpd.h>
#include <optional>
#include <QByteArray>
#include <QString>

namespace http_test {

// An in-process web server on 127.0.0.1 with a few fixed pages:
//   /ok (200 "a=1\nb=2\n"), /basic (basic authentication admin/secret), /digest (digest
//   authentication admin/secret), /missing (404), /broken (500), /slow (answers after 3 s),
//   /big (200 KB), /echo (POST: "type=<content type>\nbody=<body>").
class TestHttpServer final
{
public:
    // Plain HTTP, or HTTPS with the certificate.
    explicit TestHttpServer(std::optional<testing_support::TestCertificate> tls = std::nullopt);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool isRunning() const { return m_daemon != nullptr; }
    QString url(const char* path) const;

private:
    std::optional<testing_support::TestCertificate> m_tls;
    MHD_Daemon* m_daemon = nullptr;
    quint16 m_port = 0;
};

} // namespace http_test
