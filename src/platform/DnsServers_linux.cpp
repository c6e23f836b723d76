/*
 * Finds an adapter's IPv4 DNS servers from text files: the per-link state file first, then the
 * upstream resolver list, then /etc/resolv.conf. Each parser keeps only entries that parse as
 * IPv4, so IPv6 servers and other text are dropped. An unreadable file reads as empty text and
 * yields no servers.
 */
#include "platform/DnsServers.h"

#include <QFile>
#include <QHostAddress>

namespace platform {
namespace {

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 64 KiB is read; a failed open gives empty text, which the parsers turn into an empty
    // list.
    return QString::fromUtf8(file.read(64 * 1024));
}

bool isIpv4(const QString& text)
{
    QHostAddress address;
    return address.setAddress(text) && address.protocol() == QHostAddress::IPv4Protocol;
}

QStringList ipv4Only(const QStringList& candidates)
{
    QStringList servers;
    for (const QString& candidate : candidates) {
        if (isIpv4(candidate))
            servers.append(candidate);
    }
    return servers;
}

} // namespace

QStringList nameserversFromResolvConf(const QString& text)
{
    QStringList candidates;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QList<QStringView> fields = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 2 && fields[0] == u"nameserver")
            candidates.append(fields[1].toString());
    }
    return ipv4Only(candidates);
}

QStringList dnsFromLinkState(const QString& text)
{
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.startsWith(u"DNS="))
            return ipv4Only(line.sliced(4).toString().split(u' ', Qt::SkipEmptyParts));
    }
    return {};
}

QStringList dnsServersOfLink(int linkIndex)
{
    const QStringList own =
        dnsFromLinkState(readText(QStringLiteral("/run/systemd/netif/links/%1").arg(linkIndex)));
    if (!own.isEmpty())
        return own;
    const QString upstream = readText(QStringLiteral("/run/systemd/resolve/resolv.conf"));
    // A non-empty upstream file is used even when it holds no IPv4 server; /etc/resolv.conf is
    // then not read.
    if (!upstream.isEmpty())
        return nameserversFromResolvConf(upstream);
    return nameserversFromResolvConf(readText(QStringLiteral("/etc/resolv.conf")));
}

} // namespace platform
