#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace app {

// The largest bypass list stored, in bytes of UTF-8.
inline constexpr qsizetype kMaxProxyBypassListBytes = 12000;

// The camera subnet's bypass pattern: the IP's octet where the mask's octet is non-zero, "*"
// where it is 0 ("192.168.1.10" / "255.255.255.0" gives "192.168.1.*"). Nothing unless both
// texts are dotted quads.
std::optional<QString> proxyBypassPattern(const QString& ip, const QString& mask);

struct BypassListUpdate
{
    QString list;      // the "," separated list with the new entries in front
    QStringList added; // the entries that were not in the list yet
};

// Puts "http://PATTERN" and then "https://PATTERN" in front of the list, each unless the
// list already holds that entry (whole entries, case-insensitive, blanks around ignored).
BypassListUpdate withBypassEntries(const QString& list, const QString& pattern);

// The mask that makes AddProxyBypass cover one host.
inline const QString kSingleHostMask = QStringLiteral("255.255.255.255");

// Lets the browser reach the camera's subnet without the proxy: when a proxy is in use,
// adds the subnet's entries to the process's proxy bypass list and logs them. True when the
// entries are in the list afterwards; false for empty texts or texts longer than 16
// characters, texts that are not dotted quads, no proxy in use, or a list that would exceed
// kMaxProxyBypassListBytes or cannot be stored (the list is then left as it was).
bool AddProxyBypass(const QString& ip, const QString& mask);

} // namespace app
