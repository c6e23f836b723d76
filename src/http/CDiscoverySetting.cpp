/*
 * Reads and writes the camera's discovery registration through Discovery.cgi. Query fetches the
 * answer and takes three required keys and two optional ones. It cuts each text to its field size
 * and remembers the connection only when all required keys were read. CheckName and ApplyDiscovery
 * send to the remembered target, and a successful apply updates the held name and refresh time
 * without reading the camera again.
 */
#include "http/CDiscoverySetting.h"

#include "base/ResultCodes.h"
#include "base/Utf8Text.h"
#include "http/CgiAnswer.h"
#include "http/NativeCgi.h"

namespace http {
namespace {

// An answer value of 256 bytes or more does not count as a match, so an overlong required key ends
// in -102.
constexpr qsizetype kAnswerCapacity = 256;

// The value cut to a field of size bytes (terminating zero included), at a character
// boundary.
QByteArray fitted(const QByteArray& value, qsizetype size)
{
    // Keeping size - 1 bytes leaves room for the terminating zero that the field sizes count; for
    // example, kWebUrlSize 32 keeps at most 31 bytes of a longer URL.
    return value.first(base::utf8PrefixLength(value, size - 1));
}

} // namespace

void CDiscoverySetting::SetConnection(const QString& scheme, const QString& host, int port)
{
    // Only the address changes, so target() pairs the new host with the login of the last
    // successful Query.
    SetAddress(scheme, host, port);
}

int CDiscoverySetting::Query(const QString& scheme, const QString& host, int port,
                             const QString& user, const QString& password)
{
    const CgiTarget connection{scheme, host, port, user, password};
    QByteArray answer;
    // QueryAnswer has already reset the object when the request failed, so its code is passed on
    // unchanged.
    if (const int result = QueryAnswer(connection, "Discovery.cgi", answer))
        return result;
    QByteArray enabled;
    QByteArray refreshTime;
    QByteArray userName;
    // A camera that has no name yet answers "username=": that is an empty name, not a
    // missing one, so that a first name can be registered.
    if (!GetResponseValue(answer, "enabled", enabled, kAnswerCapacity) ||
        !GetResponseValue(answer, "RefreshTime", refreshTime, kAnswerCapacity) ||
        !(GetResponseValue(answer, "username", userName, kAnswerCapacity) ||
          HasEmptyResponseValue(answer, "username"))) {
        Reset();
        return base::result::kParameterMissing;
    }
    // DecimalValue gives 0 for a text without leading digits, so "yes" reads as disabled.
    m_enabled = DecimalValue(enabled);
    m_refreshTime = fitted(refreshTime, kRefreshTimeSize);
    m_userName = fitted(userName, kUserNameSize);
    QByteArray value;
    // Neither optional key is cleared on this path, so when one is missing its earlier value
    // stays.
    if (GetResponseValue(answer, "update", value, kAnswerCapacity))
        m_update = DecimalValue(value);
    if (GetResponseValue(answer, "weburl", value, kAnswerCapacity))
        m_webUrl = fitted(value, kWebUrlSize);
    // Because this is the only place the connection is stored, a failed Query keeps the earlier
    // target for later checks and applies.
    RememberConnection(scheme, host, port, user, password);
    return 0;
}

void CDiscoverySetting::Reset()
{
    m_enabled = 0;
    m_update = 0;
    m_refreshTime.clear();
    m_userName.clear();
    m_webUrl.clear();
}

int CDiscoverySetting::CheckName(const QString& name)
{
    return DiscoveryCheck(target(), name);
}

int CDiscoverySetting::ApplyDiscovery(int enabled, const QString& name, int refreshTime)
{
    // On any failure code the held name and refresh time stay as they were.
    const int result = DiscoverySet(target(), enabled, name, refreshTime);
    if (result == 0) {
        // The name is cut like Query cuts it, to at most 63 bytes of whole characters.
        m_userName = base::utf8Truncated(name, kUserNameSize - 1);
        m_refreshTime = QByteArray::number(refreshTime);
    }
    return result;
}

} // namespace http
