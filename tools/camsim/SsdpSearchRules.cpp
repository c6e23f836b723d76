/*
 * Decides whether the UPnP device acts on an M-SEARCH and whether the search names it. refusal
 * checks the headers in a fixed order and returns the first reason. matches accepts the wildcard
 * targets and the UDN outright, and otherwise compares type and version split at the last colon.
 */
#include "SsdpSearchRules.h"

#include <QRegularExpression>

namespace camsim::ssdp {

namespace {

// "urn:schemas-upnp-org:device:Basic:1" -> ("urn:schemas-upnp-org:device:Basic", 1).
bool splitVersion(const QString& type, QString* stem, int* version)
{
    const int colon = type.lastIndexOf(QLatin1Char(':'));
    // colon <= 0 rejects a text with no colon and one that starts with its only or last colon.
    if (colon <= 0)
        return false;
    bool ok = false;
    *version = type.mid(colon + 1).toInt(&ok);
    *stem = type.left(colon);
    // toInt fails on an empty or non-numeric tail, so a type ending in ":" or ":x" gives false.
    return ok && *version >= 0;
}

} // namespace

QString refusal(const QString& st, const QString& man, const QString& mx)
{
    if (st.isEmpty())
        return QStringLiteral("no ST");
    if (man != QLatin1String("\"ssdp:discover\""))
        return QStringLiteral("MAN is not \"ssdp:discover\"");
    // atoi: leading blanks, a sign, digits; anything after them is ignored.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch number = leadingNumber.match(mx);
    // For example, MX " 3s" reads 3 and passes, while "0", "-2" and "abc" are refused.
    if (!number.hasMatch() || number.captured(1).toLongLong() <= 0)
        return QStringLiteral("no positive MX");
    return {};
}

bool matches(const QString& st, const QString& deviceType, const QString& udn)
{
    if (st == QLatin1String("ssdp:all") || st == QLatin1String("upnp:rootdevice") || st == udn)
        return true;
    QString wantedStem, ownStem;
    int wantedVersion = 0, ownVersion = 0;
    // For example, a search for version 1 finds a device of version 2, but a search for version 3
    // does not.
    return splitVersion(st, &wantedStem, &wantedVersion) &&
           splitVersion(deviceType, &ownStem, &ownVersion) && wantedStem == ownStem &&
           wantedVersion <= ownVersion;
}

} // namespace camsim::ssdp
