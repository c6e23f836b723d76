/*
 * Builds one camera's JSON in the fleet file's key names by merging the fixed CameraConfig with
 * the live CameraData. Three helpers in the anonymous namespace turn string maps, address blocks
 * and services into nested objects, and cameraToJson calls them while it goes through each section
 * in turn. A few parts (the DHCP lease, networkType, refuseNetworkConfig) are written only when
 * set, so a missing key in the output means the value was unset. The function keeps no state
 * between calls.
 */
#include "CameraJsonWriter.h"

#include <QJsonArray>

namespace camsim {

namespace {

// Copies each pair into a QJsonObject, so Value must convert to a QJsonValue. QJsonObject keeps
// its keys sorted, so the output follows key order whatever the insertion order. Used for the
// channels, discovery values, paramTree, cameraSettings and the fault maps.
template <typename Value> QJsonObject jsonMap(const QMap<QString, Value>& map)
{
    QJsonObject o;
    for (auto it = map.begin(); it != map.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Shared by the live address and the DHCP lease. It leaves out "type", so the caller adds it only
// for the live address; the lease has none.
QJsonObject addressFields(const Ipv4Settings& a)
{
    return {{QStringLiteral("ip"), a.ip},
            {QStringLiteral("mask"), a.mask},
            {QStringLiteral("gateway"), a.gateway},
            {QStringLiteral("dns1"), a.dns1},
            {QStringLiteral("dns2"), a.dns2}};
}

QJsonObject service(const Service& s)
{
    return {{QStringLiteral("enabled"), s.enabled}, {QStringLiteral("port"), s.port}};
}

} // namespace

QJsonObject cameraToJson(const CameraConfig& config, const CameraData& d)
{
    QJsonObject o;
    const DeviceIdentity& id = d.identity;
    o.insert(QStringLiteral("name"), config.name);
    o.insert(QStringLiteral("segment"), config.segment);
    o.insert(QStringLiteral("mac"), id.mac);
    o.insert(QStringLiteral("model"), id.model);
    o.insert(QStringLiteral("cameraName"), id.cameraName);
    o.insert(QStringLiteral("firmware"), id.firmware);
    o.insert(QStringLiteral("manufacturer"), id.manufacturer);
    o.insert(QStringLiteral("broadcastName"), id.broadcastName);
    // Widened to qint64 so a value above INT_MAX, e.g. 4000000000, stays a positive JSON number
    // instead of going through a signed int.
    o.insert(QStringLiteral("nameBlockValue"), qint64(id.nameBlockValue));
    QJsonObject info;
    // JSON keys must be text, so each integer offset becomes its decimal string, e.g. 12 -> "12".
    // The object then sorts these as strings, so "100" comes before "12".
    for (auto it = id.deviceInfo.begin(); it != id.deviceInfo.end(); ++it)
        info.insert(QString::number(it.key()), it.value());
    o.insert(QStringLiteral("deviceInfo"), info);
    o.insert(QStringLiteral("echo"), config.echo);

    QJsonArray users;
    for (const User& u : d.users) {
        users.append(QJsonObject{{QStringLiteral("name"), u.name},
                                 {QStringLiteral("password"), u.password},
                                 {QStringLiteral("privilege"), u.privilege},
                                 {QStringLiteral("groups"), QJsonArray::fromStringList(u.groups)}});
    }
    o.insert(QStringLiteral("users"), users);

    QJsonObject address = addressFields(d.address);
    // The type is added after addressFields and is written as "dhcp" or "static".
    address.insert(QStringLiteral("type"), d.address.type == AddressType::Dhcp
                                               ? QStringLiteral("dhcp")
                                               : QStringLiteral("static"));
    o.insert(QStringLiteral("address"), address);
    QJsonObject dhcp{{QStringLiteral("server"), config.dhcp.server}};
    // Without a server the object is just {"server": false}, and no empty lease is written.
    if (config.dhcp.server)
        dhcp.insert(QStringLiteral("lease"), addressFields(config.dhcp.lease));
    o.insert(QStringLiteral("dhcp"), dhcp);
    o.insert(QStringLiteral("pppoe"), QJsonObject{{QStringLiteral("user"), d.pppoeUser},
                                                  {QStringLiteral("password"), d.pppoePassword}});
    o.insert(QStringLiteral("networkBlockValue"), qint64(d.networkBlockValue));
    // An empty networkType is left out entirely rather than written as "".
    if (!config.networkType.isEmpty())
        o.insert(QStringLiteral("networkType"), config.networkType);

    o.insert(QStringLiteral("http"), service(d.http));
    QJsonObject https = service(d.https);
    // The certificate kind sits inside the https object, next to enabled and port.
    https.insert(QStringLiteral("certificate"), d.certificate);
    o.insert(QStringLiteral("https"), https);
    o.insert(QStringLiteral("answers"),
             QJsonObject{{QStringLiteral("multicast"), d.answers.multicast},
                         {QStringLiteral("upnp"), d.answers.upnp},
                         {QStringLiteral("broadcast"), d.answers.broadcast}});
    o.insert(QStringLiteral("upnp"),
             QJsonObject{{QStringLiteral("deviceType"), d.upnp.deviceType},
                         {QStringLiteral("udn"), d.upnp.udn},
                         {QStringLiteral("friendlyName"), d.upnp.friendlyName},
                         {QStringLiteral("modelNumber"), d.upnp.modelNumber}});
    o.insert(QStringLiteral("featureList"),
             QJsonObject{{QStringLiteral("Orbisync"), d.features.orbisync},
                         {QStringLiteral("MSNSetting"), d.features.msnSetting}});
    // Always two entries; array position 0 and 1 match channels[0] and channels[1].
    o.insert(QStringLiteral("channels"),
             QJsonArray{jsonMap(d.channels[0]), jsonMap(d.channels[1])});

    // The free-form values sit at the top level of the discovery object. A value keyed
    // "takenNames" or "reachable" is overwritten by the two inserts below.
    QJsonObject discovery = jsonMap(d.discovery.values);
    discovery.insert(QStringLiteral("takenNames"),
                     QJsonArray::fromStringList(d.discovery.takenNames));
    discovery.insert(QStringLiteral("reachable"), d.discovery.reachable);
    o.insert(QStringLiteral("discovery"), discovery);

    QJsonArray buddies;
    // All five buddy slots are written, disabled ones too, so the array always has length 5.
    for (const MsnBuddy& b : d.msn.buddies)
        buddies.append(QJsonObject{{QStringLiteral("enabled"), b.enabled},
                                   {QStringLiteral("account"), b.account}});
    o.insert(QStringLiteral("msn"),
             QJsonObject{{QStringLiteral("account"), d.msn.account},
                         {QStringLiteral("passwd"), d.msn.passwd},
                         {QStringLiteral("friendlyName"), d.msn.friendlyName},
                         {QStringLiteral("buddies"), buddies}});
    o.insert(QStringLiteral("paramTree"), jsonMap(d.paramTree));
    o.insert(QStringLiteral("cameraSettings"), jsonMap(d.cameraSettings));
    o.insert(QStringLiteral("httpAuth"), config.httpAuth);

    const Faults& f = config.faults;
    QJsonObject faults{
        {QStringLiteral("dropAnswers"),
         QJsonObject{{QStringLiteral("first"), f.dropAnswers.first},
                     {QStringLiteral("probability"), f.dropAnswers.probability},
                     {QStringLiteral("seed"), qint64(f.dropAnswers.seed)}}},
        {QStringLiteral("delayMs"), f.delayMs},
        {QStringLiteral("descriptionDelayMs"), f.descriptionDelayMs},
        {QStringLiteral("rebootSeconds"), f.rebootSeconds},
        {QStringLiteral("firmwareAfterUpgrade"), f.firmwareAfterUpgrade},
        {QStringLiteral("upgradeAnswerStatus"), f.upgradeAnswerStatus},
    };
    // Written only when the optional holds a value, so unset stays distinct from false.
    if (f.refuseNetworkConfig)
        faults.insert(QStringLiteral("refuseNetworkConfig"), *f.refuseNetworkConfig);
    faults.insert(QStringLiteral("cgiErrors"), jsonMap(f.cgiErrors));
    faults.insert(QStringLiteral("dropCgiAnswers"), jsonMap(f.dropCgiAnswers));
    faults.insert(QStringLiteral("endlessAnswers"), QJsonArray::fromStringList(f.endlessAnswers));
    o.insert(QStringLiteral("faults"), faults);
    return o;
}

} // namespace camsim
