#pragma once

#include "http/CSettingBase.h"

#include <QByteArray>

namespace http {

// The camera's internet-discovery (dynamic DNS) registration (Discovery.cgi).
class CDiscoverySetting final : public CSettingBase
{
public:
    // Field sizes, including the terminating zero; longer answer values are cut to fit.
    static constexpr qsizetype kRefreshTimeSize = 64;
    static constexpr qsizetype kUserNameSize = 64;
    static constexpr qsizetype kWebUrlSize = 32;

    CDiscoverySetting() = default;

    // The camera the checks and the apply go to (the login is the one of the last Query).
    void SetConnection(const QString& scheme, const QString& host, int port);

    // GET Discovery.cgi?action=get: "enabled", "RefreshTime" and "username" are required
    // (-102 and a reset object otherwise; "username" may be empty), "update" and "weburl"
    // are taken when present.
    int Query(const QString& scheme, const QString& host, int port, const QString& user,
              const QString& password) override;
    void Reset() override;

    // Asks whether the name is free: 0, -201 (not reachable from outside), -103, -102.
    int CheckName(const QString& name);
    // Registers the name: 0 (the name and refresh time are then held), -200 (name taken),
    // -201, -103, -102.
    int ApplyDiscovery(int enabled, const QString& name, int refreshTime);

    int enabled() const { return m_enabled; }
    int update() const { return m_update; }
    const QByteArray& refreshTime() const { return m_refreshTime; }
    const QByteArray& discoveryName() const { return m_userName; }
    const QByteArray& webUrl() const { return m_webUrl; }

private:
    int m_enabled = 0;
    int m_update = 0;
    QByteArray m_refreshTime;
    QByteArray m_userName;
    QByteArray m_webUrl;
};

} // namespace http
