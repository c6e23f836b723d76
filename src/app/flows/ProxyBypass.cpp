/*
 * Turns a camera's address and mask into a subnet pattern, merges its http and https entries into
 * the proxy bypass list, and stores the list only when it changed and still fits.
 */
#include "app/flows/ProxyBypass.h"

#include "base/DiagnosticLog.h"
#include "camera/Ipv4Text.h"
#include "platform/ProxySettings.h"

namespace app {

namespace {

constexpr qsizetype kMaxAddressLength = 16;
constexpr QChar kSeparator = u',';

bool holdsEntry(const QString& list, const QString& entry)
{
    const QStringList entries = list.split(kSeparator);
    for (const QString& held : entries) {
        if (held.trimmed().compare(entry, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> proxyBypassPattern(const QString& ip, const QString& mask)
{
    const auto address = discovery::parseDottedQuad(ip.toUtf8());
    const auto maskOctets = discovery::parseDottedQuad(mask.toUtf8());
    if (!address || !maskOctets)
        return std::nullopt;
    QStringList octets;
    for (std::size_t i = 0; i < address->size(); ++i)
        octets << ((*maskOctets)[i] != 0 ? QString::number((*address)[i]) : QStringLiteral("*"));
    return octets.join(u'.');
}

BypassListUpdate withBypassEntries(const QString& list, const QString& pattern)
{
    BypassListUpdate update{list, {}};
    for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        const QString entry = scheme + pattern;
        if (holdsEntry(update.list, entry))
            continue;
        update.list = update.list.isEmpty() ? entry : entry + kSeparator + update.list;
        update.added << entry;
    }
    return update;
}

bool AddProxyBypass(const QString& ip, const QString& mask)
{
    if (ip.isEmpty() || mask.isEmpty() || ip.size() > kMaxAddressLength ||
        mask.size() > kMaxAddressLength)
        return false;
    const platform::ProxySettings settings = platform::readProxySettings();
    if (!settings.directAndProxy)
        return false;
    const std::optional<QString> pattern = proxyBypassPattern(ip, mask);
    if (!pattern)
        return false;
    const BypassListUpdate update = withBypassEntries(settings.bypassList, *pattern);
    // Both entries are already present: nothing is written and the result is true.
    if (update.added.isEmpty())
        return true;
    // The limit is checked on the merged list's UTF-8 bytes before writing, so a list over the
    // limit is never stored.
    if (update.list.toUtf8().size() > kMaxProxyBypassListBytes) {
        base::DebugLog(2, "Lumeris::Proxy bypass list is full, %s not added.\r\n",
                       update.added.join(kSeparator));
        return false;
    }
    if (!platform::writeProxyBypassList(update.list))
        return false;
    for (const QString& entry : update.added)
        base::DebugLog(1, "Lumeris::Add %s to the proxy bypass list.\r\n", entry);
    return true;
}

} // namespace app
