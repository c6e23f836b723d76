/*
 * Holds the connection shared by every setting group and the request path they use. QueryAnswer
 * builds a GET URL, and Request runs it through RunCgiRequest and converts the answer to UTF-8. A
 * failed query clears the derived object's fields through the virtual Reset.
 */
#include "http/CSettingBase.h"

#include "http/CgiAnswer.h"
#include "http/CHttpBase.h"

namespace http {

void CSettingBase::RememberConnection(const QString& scheme, const QString& host, int port,
                                      const QString& user, const QString& password)
{
    SetAddress(scheme, host, port);
    m_userName = user;
    m_password = password;
}

void CSettingBase::SetAddress(const QString& scheme, const QString& host, int port)
{
    m_scheme = scheme;
    m_host = host;
    m_port = port;
}

CgiTarget CSettingBase::target() const
{
    return CgiTarget{m_scheme, m_host, m_port, m_userName, m_password};
}

int CSettingBase::QueryAnswer(const CgiTarget& target, const char* program, QByteArray& answer)
{
    // The login travels beside the URL, never inside it, and Request hands it to RunCgiRequest.
    const int result =
        Request(target, target.url(program, QStringLiteral("action=get")), nullptr, answer);
    if (result != 0)
        Reset();
    return result;
}

int CSettingBase::Request(const CgiTarget& target, const QString& url, const QString* body,
                          QByteArray& answer)
{
    QString response;
    const int result = RunCgiRequest(url, body, target.user, target.password, response);
    // On failure answer keeps its earlier contents, so callers must check the code before reading
    // it.
    if (result == 0)
        answer = response.toUtf8();
    return result;
}

bool CSettingBase::GetResponseValue(QByteArrayView answer, QByteArrayView key, QByteArray& value,
                                    qsizetype capacity)
{
    return GetResponseValueCleared(answer, key, value, capacity);
}

} // namespace http
