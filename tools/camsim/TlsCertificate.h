#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace camsim {

struct TlsCredentials
{
    QByteArray keyPem;
    QByteArray certificatePem;
};

// A certificate for the camera's HTTPS server, made at start with OpenSSL (an EC P-256 key,
// signed by itself), of the kind the fleet file asks for:
//   self-signed  issued for the camera's IP (subject CN and subjectAltName IP), valid now;
//   expired      the same names, valid from 395 to 30 days ago;
//   wrong-name   valid now, but issued for the DNS name `kWrongName` instead of the IP.
std::optional<TlsCredentials> makeTlsCredentials(const QString& kind, const QString& ip,
                                                 const QString& organisation, QString* error);

inline constexpr char kWrongName[] = "other-camera.invalid";

} // namespace camsim
