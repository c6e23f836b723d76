#pragma once

#include "http/CgiTarget.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace http {

// A group of camera settings kept between reading and writing them. Remembers how the
// camera was reached by the last successful Query, for the later writes.
class CSettingBase
{
public:
    virtual ~CSettingBase() = default;
    CSettingBase(const CSettingBase&) = delete;
    CSettingBase& operator=(const CSettingBase&) = delete;

    // Reads the settings from the camera; on success remembers the connection values.
    virtual int Query(const QString& scheme, const QString& host, int port, const QString& user,
                      const QString& password) = 0;
    // Clears every setting field.
    virtual void Reset() {}

    const QString& scheme() const { return m_scheme; }
    const QString& host() const { return m_host; }
    const QString& userName() const { return m_userName; }
    const QString& password() const { return m_password; }
    int port() const { return m_port; }

protected:
    CSettingBase() = default;

    void RememberConnection(const QString& scheme, const QString& host, int port,
                            const QString& user, const QString& password);
    void SetAddress(const QString& scheme, const QString& host, int port);
    // The remembered connection values.
    CgiTarget target() const;

    // Runs one request (POST when body is given) with the caller's events flowing; on
    // success answer holds the UTF-8 answer.
    static int Request(const CgiTarget& target, const QString& url, const QString* body,
                       QByteArray& answer);

    // GET of program with "action=get"; a failed request resets the object.
    int QueryAnswer(const CgiTarget& target, const char* program, QByteArray& answer);
    // Reads a key of an answer into value, which is empty when the key is missing.
    static bool GetResponseValue(QByteArrayView answer, QByteArrayView key, QByteArray& value,
                                 qsizetype capacity);

private:
    QString m_scheme;
    QString m_host;
    QString m_userName;
    QString m_password;
    int m_port = 0;
};

} // namespace http
