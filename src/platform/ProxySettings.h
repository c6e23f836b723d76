#pragma once

#include <QString>

namespace platform {

// The proxy options that the browser started for live view inherits: Linux has no
// system-wide proxy list, so the process environment stands in for them.
struct ProxySettings
{
    bool directAndProxy = false; // a proxy is in use (other hosts are reached directly)
    QString bypassList;          // hosts reached directly, entries separated by ","
};

// Proxy in use = one of http_proxy, https_proxy, HTTP_PROXY, HTTPS_PROXY, all_proxy,
// ALL_PROXY is set and not empty; the bypass list is no_proxy when that is not empty, else
// NO_PROXY.
ProxySettings readProxySettings();

// Stores the list as no_proxy and NO_PROXY of this process (started programs inherit it).
// False when it cannot, e.g. for a list with a NUL character.
bool writeProxyBypassList(const QString& list);

} // namespace platform
