/*
 * Reads and writes the proxy environment variables of this process, which stand in for system
 * proxy settings.
 */
#include "platform/ProxySettings.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

ProxySettings readProxySettings()
{
    ProxySettings settings;
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            settings.directAndProxy = true;
    }
    // Lowercase no_proxy wins; when it is empty, NO_PROXY is read, which may be empty too.
    settings.bypassList =
        qEnvironmentVariable(qEnvironmentVariableIsEmpty("no_proxy") ? "NO_PROXY" : "no_proxy");
    return settings;
}

bool writeProxyBypassList(const QString& list)
{
    const QByteArray value = list.toUtf8();
    if (value.contains('\0'))
        return false;
    // Both spellings are set, so a started program sees the list whichever name it reads.
    return qputenv("no_proxy", value) && qputenv("NO_PROXY", value);
}

} // namespace platform
