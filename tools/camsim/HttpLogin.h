#pragma once

#include <QByteArray>
#include <QString>

struct MHD_Connection;

namespace camsim {

struct CameraData;

// Who sent a request, checked against the camera's live users (names and passwords compare
// exactly, case included).
struct Login
{
    enum Result
    {
        Accepted,
        Refused,
        Stale, // digest: a nonce that has run out; the client retries with a fresh one
    } result = Refused;
    QString user; // the name tried, empty when none was sent
    int privilege = 0;
};

// Basic, or digest (MD5, qop=auth, nonces valid 300 s) as the camera's fleet entry says.
Login checkLogin(MHD_Connection* connection, const CameraData& camera, bool digest,
                 const QByteArray& realm);

// Queues 401 with the camera's challenge (WWW-Authenticate: Basic realm=..., or Digest with a
// fresh nonce and stale=true for a nonce that ran out). Returns the MHD_Result.
int refuseLogin(MHD_Connection* connection, const Login& login, bool digest,
                const QByteArray& realm, const QByteArray& body);

} // namespace camsim
