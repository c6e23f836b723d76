/*
 * Checks a request's credentials against the camera's users, by Basic or by MD5 digest, and queues
 * the 401 challenge when they fail. checkLogin picks the scheme from its flag, and the matching
 * helper walks camera.users to fill a Login. refuseLogin reads that Login back: a Stale result
 * sets the stale flag of the digest challenge. Names and passwords that libmicrohttpd hands out
 * are copied into QStrings and then released with MHD_free.
 */
#include "HttpLogin.h"

#include "CameraData.h"

#include <microhttpd.h>

namespace camsim {

namespace {

// A digest nonce older than this makes the check report MHD_INVALID_NONCE, which digestLogin turns
// into Login::Stale.
constexpr unsigned kNonceTimeoutSeconds = 300;
const char kOpaque[] = "5ccc069c403ebaf9f0171e9517f40e41";

Login basicLogin(MHD_Connection* connection, const CameraData& camera)
{
    // With no Authorization header user stays null and the Login is Refused with an empty user. A
    // missing password compares as an empty string.
    char* password = nullptr;
    char* user = MHD_basic_auth_get_username_password(connection, &password);
    Login login;
    if (user) {
        login.user = QString::fromUtf8(user);
        const QString given = QString::fromUtf8(password ? password : "");
        // The loop does not stop at the first match, so with two users of one name and password
        // the later one's privilege wins.
        for (const User& u : camera.users) {
            if (u.name == login.user && u.password == given) {
                login.result = Login::Accepted;
                login.privilege = u.privilege;
            }
        }
    }
    MHD_free(user);
    MHD_free(password);
    return login;
}

Login digestLogin(MHD_Connection* connection, const CameraData& camera, const QByteArray& realm)
{
    // Only the name is known before checking; the password is checked per user by the digest
    // computation below.
    char* user = MHD_digest_auth_get_username(connection);
    Login login;
    if (user) {
        login.user = QString::fromUtf8(user);
        for (const User& u : camera.users) {
            if (u.name != login.user)
                continue;
            // Each user with the sent name is tried with its own password.
            const int checked = MHD_digest_auth_check2(connection, realm.constData(), user,
                                                       u.password.toUtf8().constData(),
                                                       kNonceTimeoutSeconds, MHD_DIGEST_ALG_MD5);
            if (checked == MHD_YES) {
                login.result = Login::Accepted;
                login.privilege = u.privilege;
            } else if (checked == MHD_INVALID_NONCE && login.result != Login::Accepted) {
                login.result = Login::Stale;
            }
        }
    }
    MHD_free(user);
    return login;
}

} // namespace

Login checkLogin(MHD_Connection* connection, const CameraData& camera, bool digest,
                 const QByteArray& realm)
{
    return digest ? digestLogin(connection, camera, realm) : basicLogin(connection, camera);
}

int refuseLogin(MHD_Connection* connection, const Login& login, bool digest,
                const QByteArray& realm, const QByteArray& body)
{
    MHD_Response* response = MHD_create_response_from_buffer(
        size_t(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
    const MHD_Result result =
        digest ? MHD_queue_auth_fail_response2(connection, realm.constData(), kOpaque, response,
                                               login.result == Login::Stale ? MHD_YES : MHD_NO,
                                               MHD_DIGEST_ALG_MD5)
               : MHD_queue_basic_auth_fail_response(connection, realm.constData(), response);
    MHD_destroy_response(response);
    return result;
}

} // namespace camsim
