#include "HostNetwork.h"

#include "Ipv4.h"

#include <QProcess>
#include <QStandardPaths>

namespace camsim {

HostNetwork::HostNetwork(QString interfaceName, bool enabled)
    : m_interface(std::move(interfaceName)), m_enabled(enabled)
{
    m_ip = QStandardPaths::findExecutable(QStringLiteral("ip"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

bool HostNetwork::run(const QStringList& arguments, QString* error) const
{
    if (m_ip.isEmpty()) {
        *error = QStringLiteral("iproute2 'ip' not found");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_ip, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("ip %1: %2")
                     .arg(arguments.join(QLatin1Char(' ')),
                          QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

bool HostNetwork::prepare(const QString& mac, QString* error)
{
    if (!m_enabled)
        return true;
    const bool unicast = (mac.left(2).toInt(nullptr, 16) & 1) == 0;
    if (unicast && !run({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("dev"),
                         m_interface, QStringLiteral("address"), mac.toLower()},
                        error))
        return false;
    return run({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("dev"), m_interface,
                QStringLiteral("up")},
               error);
}

bool HostNetwork::apply(const Ipv4Settings& a, QString* error)
{
    if (!m_enabled)
        return true;
    const auto ip = ipv4::parse(a.ip);
    const auto mask = ipv4::parse(a.mask);
    const auto length = mask ? ipv4::prefixLength(*mask) : std::nullopt;
    if (!ip || !length) {
        *error =
            QStringLiteral("not an address to put on %1: %2/%3").arg(m_interface, a.ip, a.mask);
        return false;
    }
    if (!run({QStringLiteral("-4"), QStringLiteral("addr"), QStringLiteral("flush"),
              QStringLiteral("dev"), m_interface},
             error))
        return false;
    QStringList add = {QStringLiteral("addr"),
                       QStringLiteral("add"),
                       QStringLiteral("%1/%2").arg(a.ip).arg(*length),
                       QStringLiteral("broadcast"),
                       QStringLiteral("+"),
                       QStringLiteral("dev"),
                       m_interface};
    if (a.type == AddressType::Dhcp)
        add << QStringLiteral("valid_lft") << QStringLiteral("86400")
            << QStringLiteral("preferred_lft") << QStringLiteral("86400");
    if (!run(add, error))
        return false;
    const auto gateway = ipv4::parse(a.gateway);
    if (gateway && *gateway != *ip && ipv4::sameSubnet(*gateway, *ip, *mask)) {
        return run({QStringLiteral("route"), QStringLiteral("replace"), QStringLiteral("default"),
                    QStringLiteral("via"), a.gateway, QStringLiteral("dev"), m_interface},
                   error);
    }
    return true;
}

} // namespace camsim
