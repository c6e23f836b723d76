#pragma once

#include <QByteArray>

namespace testing_support {

// A freshly generated RSA key and X.509 certificate (PEM) for a TLS test server.
struct TestCertificate
{
    QByteArray keyPem;
    QByteArray certificatePem;
};

// Self-signed for commonName, valid from validFromDays to validUntilDays relative to now
// (negative values lie in the past).
TestCertificate makeTestCertificate(const char* commonName, int validFromDays, int validUntilDays);

} // namespace testing_support
